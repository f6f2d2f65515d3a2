#pragma once
// Keychain: the credentials the program keeps apart from its settings, in a folder only the user can open.

#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace net {

/// Named secrets in <Library>/Keychain/credentials.plist, never in the settings. No system keyring is reachable from
/// a headless program here, so the folder and the file are the user's alone, the file is replaced atomically, and no
/// value is ever printed. Thread-safe.
class Keychain {
public:
    /// The keychain of the current program home; a new one is opened when ORVANE_HOME has moved.
    static std::shared_ptr<Keychain> standard();
    static std::shared_ptr<Keychain> create(std::filesystem::path folder);
    ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

    /// The secret under the name; nothing when there is none or the file cannot be read.
    std::optional<std::string> password(const std::string& name) const;
    /// Stores the secret, or with no value deletes the entry.
    pf::Result<void> setPassword(const std::string& name, std::optional<std::string> value);

protected:
    explicit Keychain(std::filesystem::path folder);

private:
    std::filesystem::path file() const { return m_folder / "credentials.plist"; }

    std::filesystem::path m_folder;
    mutable std::mutex m_mutex;
};

}
