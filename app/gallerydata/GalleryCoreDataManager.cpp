#include "app/gallerydata/GalleryCoreDataManager.h"

#include "app/gallerydata/GalleryModel.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"

#include <fmt/core.h>

namespace orv {

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::sharedCoreDataManager()
{
    static const std::shared_ptr<GalleryCoreDataManager> shared = create(UserStoreEnvironment::standard());
    return shared;
}

std::shared_ptr<GalleryCoreDataManager> GalleryCoreDataManager::create(UserStoreEnvironment environment)
{
    return std::shared_ptr<GalleryCoreDataManager>(new GalleryCoreDataManager(std::move(environment)));
}

GalleryCoreDataManager::GalleryCoreDataManager(UserStoreEnvironment environment)
    : m_environment(std::move(environment))
{
}

GalleryCoreDataManager::~GalleryCoreDataManager() = default;

std::filesystem::path GalleryCoreDataManager::urlForStorePath(const std::string& name)
{
    auto fileName = name + ".sqlite";
    auto url = m_environment.locations.documentsFolder / fileName;
    if (m_environment.isCloudEnabled && m_environment.isCloudEnabled()) {
        auto group = m_environment.appGroupContainer ? m_environment.appGroupContainer() : std::nullopt;
        if (group)
            url = *group / fileName;
    }
    (void)pf::createDirectories(url.parent_path());
    auto shipped = m_environment.locations.resourcesFolder / fileName;
    if (!pf::fileExists(url) && pf::fileExists(shipped)) {
        auto copied = pf::copyItem(shipped, url);
        if (copied.isError())
            pf::console(fmt::format("can't copy dataManager: {}", copied.error().message));
    }
    pf::console(url.string());
    return url;
}

std::shared_ptr<store::Container> GalleryCoreDataManager::containter()
{
    if (m_container)
        return m_container;
    bool cloud = m_environment.isCloudEnabled && m_environment.isCloudEnabled();
    auto url = urlForStorePath(galleryDynamicStore);
    std::optional<store::CloudMirroring> mirroring;
    if (cloud)
        mirroring = store::CloudMirroring { shell::galleryContainer, store::CloudDatabaseScope::privateScope };
    m_container = openStoreWithFallback(makeGalleryModel, url, mirroring, m_usingFallback);
    addNotifications();
    // Another machine's records come in as its journal arrives in the synced folder.
    if (m_container->isMirrored()) {
        m_container->importMirroredChanges();
        m_container->watchMirroredChanges();
    }
    m_container->viewContext()->onSaveFailure = [weak = weak_from_this()](const pf::Error& error) {
        auto manager = weak.lock();
        if (!manager || manager->m_warnedAboutSaving)
            return;
        manager->m_warnedAboutSaving = true;
        if (manager->onFirstSaveFailure)
            manager->onFirstSaveFailure(error);
    };
    return m_container;
}

std::shared_ptr<store::Context> GalleryCoreDataManager::managedObjectContext()
{
    return containter()->viewContext();
}

void GalleryCoreDataManager::addNotifications()
{
    if (m_mirrorEvents.isActive())
        return;
    m_mirrorEvents = pf::NotificationCenter::defaultCenter().addObserver(store::MirrorEvent::notification,
        [weak = weak_from_this()](const pf::Notification& notification) {
            if (auto manager = weak.lock())
                manager->silence();
            const auto* event = notification.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey);
            if (!event || !event->cloudErrorCode)
                return;
            int code = *event->cloudErrorCode;
            if (code == store::MirrorEvent::internalError || code == store::MirrorEvent::partialFailure
                || code == store::MirrorEvent::quotaExceeded)
                pf::NotificationCenter::defaultCenter().post(possibleFullIcloudNotification);
        });
}

bool GalleryCoreDataManager::isMirrored() const
{
    return m_container && m_container->isMirrored();
}

pf::Result<void> GalleryCoreDataManager::saveContext()
{
    return saveContextChanges(*managedObjectContext());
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
    if (m_container) {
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
