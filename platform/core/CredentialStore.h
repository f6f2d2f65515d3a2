#pragma once
// CredentialStore: the program's secrets (sign-in tokens), kept apart from the settings in a file only this user
// may read.

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pf {

class PropertyListStore;

/// No system keyring is reachable from a headless program here, so the secrets live in
/// Library/Credentials/credentials.plist (folder 0700, file 0600), never in the user defaults, and are never
/// printed. Every change is written at once. Thread-safe.
class CredentialStore {
public:
    /// The store of the current program home; a new one is opened when ORVANE_HOME has moved since the last call.
    static std::shared_ptr<CredentialStore> standard();
    static std::shared_ptr<CredentialStore> create(std::filesystem::path file);
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    const std::filesystem::path& file() const { return m_file; }

    std::optional<std::string> secret(const std::string& name) const;
    /// Stores the secret, or deletes it when there is no value.
    Result<void> setSecret(const std::string& name, std::optional<std::string> value);

private:
    explicit CredentialStore(std::filesystem::path file);

    std::filesystem::path m_file;
    std::shared_ptr<PropertyListStore> m_store;
};

}
