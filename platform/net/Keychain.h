#pragma once
// Keychain: the credentials the program keeps apart from its settings: the desktop's secret store, or a folder only
// the user can open.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace net {

/// Named secrets, never in the settings and never printed. Where the desktop runs a Secret Service (found on the
/// session bus through libsecret), they are kept there, under the program's own schema and the home folder they
/// belong to; an entry left in the file from before moves into the service when first read. Without one (headless,
/// no session bus, the service refusing) they go to <Library>/Keychain/credentials.plist: the folder and the file are
/// the user's alone and the file is replaced atomically. Thread-safe.
class Keychain {
public:
    enum class Store { automatic, secretService, ownerOnlyFile };

    /// The keychain of the current program home; a new one is opened when ORVANE_HOME has moved.
    static std::shared_ptr<Keychain> standard();
    /// `automatic` takes the Secret Service when one answers, else the file.
    static std::shared_ptr<Keychain> create(std::filesystem::path folder, Store = Store::automatic);
    /// Where this keychain keeps its secrets: secretService or ownerOnlyFile.
    Store store() const { return m_store; }
    ~Keychain();
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

    /// The secret under the name; nothing when there is none or the file cannot be read.
    std::optional<std::string> password(const std::string& name) const;
    /// Stores the secret, or with no value deletes the entry.
    pf::Result<void> setPassword(const std::string& name, std::optional<std::string> value);

protected:
    Keychain(std::filesystem::path folder, Store);

private:
    std::filesystem::path file() const { return m_folder / "credentials.plist"; }

    std::optional<std::string> filePassword(const std::string& name) const;
    pf::Result<void> setFilePassword(const std::string& name, std::optional<std::string> value);

    std::filesystem::path m_folder;
    Store m_store;
    mutable pf::Mutex m_mutex;
};

}
