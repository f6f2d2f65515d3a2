#pragma once
// GalleryCoreDataManager: the stack over the gallery's store "galleryData3" of shots, scenes, projects and the
// current-scene marker.

#include "app/cameradata/CoreDataManager.h"
#include "platform/core/NotificationCenter.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace orv {

/// "galleryData3": the base name of the gallery's store file.
inline constexpr const char* galleryDynamicStore = "galleryData3";
/// Posted on the main thread when the cloud the gallery mirrors to may be full.
inline constexpr const char* possibleFullIcloudNotification = "possibleFullIcloud";
/// Posted on the main thread when a mirrored store has something to tell of the other machines' changes (what it
/// refused, a clock far ahead); the texts wait in `GalleryCoreDataManager::takeSyncedFolderNotices`.
inline constexpr const char* syncedFolderNoticeNotification = "syncedFolderNotice";

/// The gallery's store; a file that cannot be opened at all is left untouched and the run works on an empty store in
/// memory (`isUsingFallbackStore`), so the user's shots are never overwritten. `onFirstSaveFailure` warns once that
/// shots are not being kept.
class GalleryCoreDataManager : public StoreManager {
public:
    /// The program's home's; made again when the home has changed since.
    static std::shared_ptr<GalleryCoreDataManager> sharedCoreDataManager();
    /// The environment's folders and cloud answers are the user store's kind.
    static std::shared_ptr<GalleryCoreDataManager> create(UserStoreEnvironment);

    /// Removes the current store's file, and the file of the previous generation ("galleryData2").
    void temporarilyDeleteOldSQlite();
    void deleteOldDatabase();

    /// Hears the mirror's events of every mirrored store of the process: a failure that points to a full cloud
    /// (internal error, partial failure, quota exceeded) posts `possibleFullIcloudNotification`; a notice is kept for
    /// `takeSyncedFolderNotices` and posts `syncedFolderNoticeNotification`. Called once, when the store is built.
    void addNotifications();
    /// The most notices kept waiting to be shown: the newest, each text once (one said again moves to the end).
    static constexpr std::size_t maximumPendingNotices = 8;
    /// The mirrors' notices not shown yet, oldest first; each is given once. When older ones gave way to newer, a
    /// first line says how many. Main thread.
    static std::vector<std::string> takeSyncedFolderNotices();
    /// Called at the start of every mirror event; does nothing.
    void silence() { }

protected:
    void storeOpened() override { addNotifications(); }

private:
    explicit GalleryCoreDataManager(UserStoreEnvironment);
    void removeStoreFile(const std::string& name);

    pf::ObserverToken m_mirrorEvents;
};

}
