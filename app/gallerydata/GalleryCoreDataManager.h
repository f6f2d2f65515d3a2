#pragma once
// GalleryCoreDataManager: the stack over the gallery's store "galleryData3" of shots, scenes, projects and the
// current-scene marker.

#include "app/cameradata/CoreDataManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace store {
class Container;
class Context;
}

namespace orv {

/// "galleryData3": the base name of the gallery's store file.
inline constexpr const char* galleryDynamicStore = "galleryData3";
/// Posted on the main thread when the cloud the gallery mirrors to may be full.
inline constexpr const char* possibleFullIcloudNotification = "possibleFullIcloud";

/// Builds the store on first use, in the app group's folder while the cloud is used and in Documents otherwise,
/// mirroring it when it can and opening it unmirrored when mirroring fails. A file that cannot be opened at all is
/// left untouched and the run works on an empty store in memory (`isUsingFallbackStore`), so the user's shots are
/// never overwritten. Main thread only.
class GalleryCoreDataManager : public std::enable_shared_from_this<GalleryCoreDataManager> {
public:
    static std::shared_ptr<GalleryCoreDataManager> sharedCoreDataManager();
    /// The environment's folders and cloud answers are the user store's kind.
    static std::shared_ptr<GalleryCoreDataManager> create(UserStoreEnvironment);
    ~GalleryCoreDataManager();
    GalleryCoreDataManager(const GalleryCoreDataManager&) = delete;
    GalleryCoreDataManager& operator=(const GalleryCoreDataManager&) = delete;

    /// The main-thread context; the first read builds the store. The same object on every read.
    std::shared_ptr<store::Context> managedObjectContext();
    std::shared_ptr<store::Context> context() { return managedObjectContext(); }
    std::shared_ptr<store::Container> containter();

    pf::Result<void> saveContext();
    /// The store file of that base name; a shipped starting store of that name is copied there when none exists.
    std::filesystem::path urlForStorePath(const std::string& name);
    /// Removes the current store's file, and the file of the previous generation ("galleryData2").
    void temporarilyDeleteOldSQlite();
    void deleteOldDatabase();

    bool isMirrored() const;
    /// Hears the mirror's events of every mirrored store of the process: a failure that points to a full cloud
    /// (internal error, partial failure, quota exceeded) posts `possibleFullIcloudNotification`. Called once, when
    /// the store is built.
    void addNotifications();
    /// Called at the start of every mirror event; does nothing.
    void silence() { }
    bool isUsingFallbackStore() const { return m_usingFallback; }
    /// Called on the first failed save of the run, so the user is warned once that shots are not being kept.
    std::function<void(const pf::Error&)> onFirstSaveFailure;

private:
    explicit GalleryCoreDataManager(UserStoreEnvironment);
    void removeStoreFile(const std::string& name);

    UserStoreEnvironment m_environment;
    std::shared_ptr<store::Container> m_container;
    pf::ObserverToken m_mirrorEvents;
    bool m_usingFallback { false };
    bool m_warnedAboutSaving { false };
};

}
