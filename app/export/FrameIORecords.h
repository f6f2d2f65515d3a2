#pragma once
// The review service's answer records, the client's request kinds and the sign-in callback word.

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// The path word of the sign-in callback address.
inline constexpr const char* FrameIOcallBackString = "Frame-IO-callback";

/// One account the signed-in user may act for.
struct FrameIOAccount {
    std::string _type;
    std::string display_name;
    std::string id;

    bool operator==(const FrameIOAccount&) const = default;
};

/// One project of an account.
struct FrameIOProject {
    std::string _type;
    std::string name;
    std::string id;

    bool operator==(const FrameIOProject&) const = default;
};

/// The answer to an asset creation: one absolute upload address per part, in part order.
struct FrameIOUploadURLs {
    std::vector<std::string> upload_urls;

    bool operator==(const FrameIOUploadURLs&) const = default;
};

// Each decoder takes an answer body; every listed key is required with its JSON type, other keys are ignored. A
// body that does not decode gives nothing and says why on the console, in two lines when the failure has a path
// ("Key 'id' not found: ..." then "codingPath: ...").
std::optional<std::vector<FrameIOAccount>> decodeFrameIOAccounts(const std::string& body);
std::optional<std::vector<FrameIOProject>> decodeFrameIOProjects(const std::string& body);
/// Says only "Could not parse upload results" when the body does not decode.
std::optional<FrameIOUploadURLs> decodeFrameIOUploadURLs(const std::string& body);

/// The common check of an answer's status: 200 to 299.
bool isSuccessfulStatus(long status);

}
