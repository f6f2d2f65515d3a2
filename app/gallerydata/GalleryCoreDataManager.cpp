#include "app/gallerydata/GalleryCoreDataManager.h"

#include "app/foundation/ManagedObjectHelpers.h"
#include "app/gallerydata/GalleryModel.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"

#include <fmt/core.h>

namespace orv {

namespace {

std::vector<std::string>& pendingNotices()
{
    static std::vector<std::string> notices;
    return notices;
}

}

std::vector<std::string> GalleryCoreDataManager::takeSyncedFolderNotices()
{
    return std::exchange(pendingNotices(), {});
}

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::sharedCoreDataManager()
{
    static HomesManager<GalleryCoreDataManager> shared;
    auto environment = UserStoreEnvironment::standard();
    return shared.forHome(environment.locations, [&] { return create(environment); });
}

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::create(UserStoreEnvironment environment)
{
    return std::shared_ptr<GalleryCoreDataManager>(new GalleryCoreDataManager(std::move(environment)));
}

GalleryCoreDataManager::GalleryCoreDataManager(UserStoreEnvironment environment)
    : StoreManager(std::move(environment), galleryDynamicStore, shell::galleryContainer, makeGalleryModel)
{
}

void GalleryCoreDataManager::addNotifications()
{
    if (m_mirrorEvents.isActive())
        return;
    std::weak_ptr<GalleryCoreDataManager> weak = std::static_pointer_cast<GalleryCoreDataManager>(shared_from_this());
    m_mirrorEvents = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [weak](const pf::Notification& notification) {
            if (auto manager = weak.lock())
                manager->silence();
            const auto* event = notification.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey);
            if (event && event->notice) {
                pendingNotices().push_back(*event->notice);
                pf::NotificationCenter::defaultCenter().post(syncedFolderNoticeNotification);
                return;
            }
            if (!event || !event->cloudErrorCode)
                return;
            int code = *event->cloudErrorCode;
            // A synced folder that is gone or read-only is no full cloud: the gallery says what it is, once.
            if (auto folder
                = std::dynamic_pointer_cast<store::FolderCloudEnvironment>(store::CloudEnvironment::current());
                folder && code != store::MirrorEvent::quotaExceeded
                && folder->state() != store::FolderCloudEnvironment::State::usable)
                return;
            if (code == store::MirrorEvent::internalError || code == store::MirrorEvent::partialFailure
                || code == store::MirrorEvent::quotaExceeded)
                pf::NotificationCenter::defaultCenter().post(possibleFullIcloudNotification);
        });
}

void GalleryCoreDataManager::removeStoreFile(const std::string& name)
{
    auto url = urlForStorePath(name);
    if (!pf::fileExists(url))
        return;
    auto removed = pf::removeItem(url);
    if (removed.isError())
        pf::console(fmt::format("Unable to delete file: {}", removed.error().message));
    else
        pf::console("found it");
}

void GalleryCoreDataManager::temporarilyDeleteOldSQlite()
{
    // The store in use keeps its file open; removing it under a live container would lose every later save.
    if (isOpen()) {
        pf::console("Unable to delete file: the gallery store is open");
        return;
    }
    removeStoreFile(galleryDynamicStore);
}

void GalleryCoreDataManager::deleteOldDatabase()
{
    removeStoreFile("galleryData2");
}

}
