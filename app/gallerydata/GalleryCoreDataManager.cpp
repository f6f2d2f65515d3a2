/*
 * Sets up the gallery's store and turns cloud mirror events into notices and warnings for the rest
 * of the program. Once the store opens, an observer sorts each event: a notice's text is queued
 * and announced, while certain error codes post the warning of a full cloud. A listener then
 * collects the texts with takeSyncedFolderNotices, which empties the queue. The queue has no lock,
 * so filling and taking must both stay on the main thread.
 */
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

// What waits to be shown: the newest notices, each once, and how many older ones gave way to them.
struct PendingNotices {
    std::vector<std::string> texts;
    std::size_t dropped { 0 };
};

// One queue for the whole process, shared by all managers: when two of them hear the same event,
// keepNotice still holds its text once.
PendingNotices& pendingNotices()
{
    static PendingNotices notices;
    return notices;
}

void keepNotice(const std::string& text)
{
    auto& pending = pendingNotices();
    // A notice said again before it was shown moves to the end, once.
    std::erase(pending.texts, text);
    pending.texts.push_back(text);
    // Texts arrive one at a time, so dropping the oldest is enough to return to the limit: a ninth
    // distinct text pushes out the first and makes `dropped` 1.
    if (pending.texts.size() > GalleryCoreDataManager::maximumPendingNotices) {
        pending.texts.erase(pending.texts.begin());
        ++pending.dropped;
    }
}

}

std::vector<std::string> GalleryCoreDataManager::takeSyncedFolderNotices()
{
    // Resets the count along with the texts, so the first line speaks only of notices lost since
    // the last take.
    auto taken = std::exchange(pendingNotices(), {});
    if (taken.dropped > 0)
        taken.texts.insert(taken.texts.begin(),
            fmt::format("{} earlier {} of the synced folder gave way to the newer ones.", taken.dropped,
                taken.dropped == 1 ? "notice" : "notices"));
    return std::move(taken.texts);
}

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::sharedCoreDataManager()
{
    static HomesManager<GalleryCoreDataManager> shared;
    auto environment = UserStoreEnvironment::standard();
    return shared.forHome(environment.locations, [&] { return create(environment); });
}

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::create(UserStoreEnvironment environment)
{
    // std::make_shared cannot reach the private constructor, hence the plain new.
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
    // The manager owns the observer's token, so a strong pointer in the handler could keep the
    // manager alive through itself. shared_from_this also needs a shared owner, which rules out
    // calling this from the constructor.
    std::weak_ptr<GalleryCoreDataManager> weak = std::static_pointer_cast<GalleryCoreDataManager>(shared_from_this());
    m_mirrorEvents = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [weak](const pf::Notification& notification) {
            if (auto manager = weak.lock())
                manager->silence();
            const auto* event = notification.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey);
            // A notice ends the handling: an error code in the same event is not looked at.
            if (event && event->notice) {
                keepNotice(*event->notice);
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

// A missing file counts as done, and a failed removal is only logged; callers get no result.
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
    // Needs no check for an open store, since this manager opens galleryDynamicStore, a different
    // name.
    removeStoreFile("galleryData2");
}

}
