#pragma once
// KeyValueStore: the settings meant to follow the user between machines, kept in the synced settings file
// and, when a synced folder is given, in step with the other machines that share that folder.

#include "platform/core/PropertyListStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace pf {

class FolderWatch;

/// Without a synced folder the values stay on this machine. With one, each machine writes only its own file in the
/// folder ("<machine>.plist", every key with its value, or its removal, and the stamp of that change), so a sync
/// engine never has two writers of one file; reading merges every machine's file, the newest change of each key
/// winning (the machine identifiers break ties). The merged values are kept in the local file too, so the machine
/// still has them when the folder goes; while the folder's own folder is not there (an unmounted share), changes
/// wait in the store and the local copy, and the write says why. Thread-safe, like every PropertyListStore.
class KeyValueStore final : public PropertyListStore {
public:
    enum class AccountStatus { available, noAccount };

    /// Posted on the main queue when values another machine wrote arrive; the user info holds the changed keys
    /// under `changedKeysKey` (a std::vector<std::string>) and the reason under `changeReasonKey` (an int, 0: the
    /// server changed them).
    static constexpr const char* didChangeExternallyNotification = "KeyValueStoreDidChangeExternally";
    static constexpr const char* changedKeysKey = "changedKeys";
    static constexpr const char* changeReasonKey = "changeReason";

    /// The store of the current program home; a new one is opened when ORVANE_HOME or the synced folder has moved
    /// since the last call.
    static std::shared_ptr<KeyValueStore> defaultStore();
    /// The folder that the default store keeps in step through (a folder the crew's sync engine shares); none keeps
    /// the values on this machine. Thread-safe.
    static void setSyncedFolder(std::optional<std::filesystem::path>);
    static std::optional<std::filesystem::path> syncedFolder();

    /// A store over `localFile`, kept in step through `folder` under this machine's `machine` name (tests give
    /// each side its own). Watching starts with `watchForChanges`.
    static std::shared_ptr<KeyValueStore> open(
        std::filesystem::path localFile, std::optional<std::filesystem::path> folder, std::string machine);
    ~KeyValueStore() override;

    /// True when the synced folder is there and may be written.
    bool isCloudAvailable() const;
    AccountStatus accountStatus() const
    {
        return isCloudAvailable() ? AccountStatus::available : AccountStatus::noAccount;
    }
    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

    /// Starts hearing the other machines' files (main thread): each change is read and, when it changed values,
    /// posted as `didChangeExternallyNotification` on the main queue.
    void watchForChanges();
    /// Reads the other machines' files now and posts the notification (on this thread) when values changed; what
    /// the watch does for each file. Returns the changed keys.
    std::vector<std::string> checkForExternalChanges();

protected:
    Result<PropertyList::Dictionary> readStoredLocked() ORV_REQUIRES(m_mutex) override;
    Result<void> writeStoredLocked(const PropertyList::Dictionary& values, const Changes& changes)
        ORV_REQUIRES(m_mutex) override;
    /// Each change is stamped in this machine's file of the synced folder, so that it wins over older ones.
    bool writesChangesThatChangeNothing() const override { return m_folder.has_value(); }

private:
    KeyValueStore(std::filesystem::path localFile, std::optional<std::filesystem::path> folder, std::string machine);
    std::filesystem::path machineFile() const;
    /// Whether the folder the synced one lies in (the cloud folder) is there; the synced folder itself is made
    /// in it when missing, but the cloud folder never is.
    bool folderReachable() const;

    std::optional<std::filesystem::path> m_folder;
    std::string m_machine;
    std::weak_ptr<KeyValueStore> m_self;
    std::unique_ptr<FolderWatch> m_watch; // Main thread only.
    // Machine and key of each change passed over and said so.
    std::set<std::string> m_told ORV_GUARDED_BY(m_mutex);
};

}
