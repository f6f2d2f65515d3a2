#pragma once
// GalleryCoreDataManager: the stack over the gallery's store "galleryData3" of shots, scenes, projects and the
// current-scene marker.

#include "app/cameradata/CoreDataManager.h"
#include "app/gallerydata/MirrorEvents.h"

#include <memory>
#include <string>

namespace orv {

/// "galleryData3": the base name of the gallery's store file.
inline constexpr const char* galleryDynamicStore = "galleryData3";

/// The gallery's store; a file that cannot be opened at all is left untouched and the run works on an empty store in
/// memory (`isUsingFallbackStore`), so the user's shots are never overwritten. `onFirstSaveFailure` warns once that
/// shots are not being kept.
class GalleryCoreDataManager : public StoreManager {
public:
    static std::shared_ptr<GalleryCoreDataManager> sharedCoreDataManager();
    /// The environment's folders and cloud answers are the user store's kind.
    static std::shared_ptr<GalleryCoreDataManager> create(UserStoreEnvironment);

    /// Starts listening to the mirror's events (`listenToMirrorEvents`), holding this manager weakly; the cloud folder
    /// calls it once with its source when the gallery's store is mirrored.
    void addNotifications(MirrorEventSource&);
    /// Runs at the start of every mirror event; it has nothing to do.
    void silence() { }

    /// Removes the current store's file, and the file of the previous generation ("galleryData2").
    void temporarilyDeleteOldSQlite();
    void deleteOldDatabase();

private:
    explicit GalleryCoreDataManager(UserStoreEnvironment);
    void removeStoreFile(const std::string& name);
};

}
