#include "app/gallerydata/GalleryCoreDataManager.h"

#include "app/gallerydata/GalleryModel.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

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
    : StoreManager(std::move(environment), galleryDynamicStore, shell::galleryContainer, makeGalleryModel)
{
}

void GalleryCoreDataManager::addNotifications(MirrorEventSource& source)
{
    std::weak_ptr<GalleryCoreDataManager> weak = std::static_pointer_cast<GalleryCoreDataManager>(shared_from_this());
    listenToMirrorEvents(source, [weak] {
        if (auto manager = weak.lock())
            manager->silence();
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
