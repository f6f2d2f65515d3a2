#pragma once
// The keys and tokens of the outside services: settings of this installation with empty defaults, never built
// into the program and never printed.

#include <string>

namespace shell {

enum class OutsideService {
    /// The maps and places service, registered on every reachability change.
    maps,
    /// The file-sharing sign-in's app key.
    signIn,
    /// The feedback-report service's access token.
    feedback,
    /// The three-word-address service.
    threeWordAddress,
    /// The review service's client identifier.
    reviewService,
};

// A key is kept in the credential store under its setting name; when none is kept there, the environment variable of
// the service gives it; else it is empty, and the service reports itself as not configured. Thread-safe.

/// The credential store entry: "mapsServiceKey", "signInAppKey", "feedbackToken", "what3WordsKey",
/// "reviewServiceClientID".
const char* serviceKeySettingName(OutsideService);
/// ORVANE_MAPS_KEY, ORVANE_SIGN_IN_APP_KEY, ORVANE_FEEDBACK_TOKEN, ORVANE_WHAT3WORDS_KEY,
/// ORVANE_REVIEW_SERVICE_CLIENT_ID.
const char* serviceKeyEnvironmentVariable(OutsideService);
std::string serviceKey(OutsideService);
/// Keeps the key in the credential store; the empty text removes it.
void setServiceKey(OutsideService, const std::string& key);

}
