#pragma once
// The answers the user gave to the camera, photo-library and microphone access questions, kept on the device.

#include "app/shell/RawValue.h"

namespace shell {

/// The platform's authorisation states, with their raw values.
enum class AuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3, limited = 4 };
template <> struct RawValueRange<AuthorizationStatus> {
    static constexpr int count = 5;
};

enum class Permission { camera, photoLibrary, microphone };

// There is no system prompt here: the first-run walkthrough records the user's answer, and until then every
// permission is "not determined". A stored value that names no state reads as not determined. Thread-safe.
AuthorizationStatus authorizationStatus(Permission);
void setAuthorizationStatus(Permission, AuthorizationStatus);

/// Exactly "authorised"; limited photo-library access does not count.
bool isAuthorized(Permission);

}
