#pragma once
// The calls into the module that keeps credentials in the desktop's Secret Service with libsecret (SecretStore.cpp),
// for Keychain.cpp alone. Each entry is known by the home folder it belongs to and its name.

#include <string>

/// Whether a Secret Service answers on the session bus: it is reached and a lookup of nothing gets an answer.
extern "C" bool orv_secret_service_answers();

/// What a lookup found.
enum class OrvSecretLookup : int { found = 0, none = 1, failed = 2 };

/// The secret of the entry into `value`; `why` says the service's failure.
extern "C" OrvSecretLookup orv_secret_lookup(const char* home, const char* name, std::string& value, std::string& why);

/// Keeps `value` under the entry, labelled `label` as the desktop lists it; false, with `why`, when the service
/// refused it.
extern "C" bool orv_secret_store(
    const char* home, const char* name, const char* label, const char* value, std::string& why);

/// Removes the entry (none is no failure); false, with `why`, when the service refused.
extern "C" bool orv_secret_clear(const char* home, const char* name, std::string& why);
