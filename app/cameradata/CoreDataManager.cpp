#include "app/cameradata/CoreDataManager.h"

#include "app/cameradata/UserModel.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"

#include <fmt/core.h>

namespace orv {

UserStoreEnvironment UserStoreEnvironment::standard()
{
    UserStoreEnvironment environment;
    environment.locations = StoreLocations::standard();
    environment.isCloudEnabled = [] { return shell::isCloudEnabled(); };
    environment.appGroupContainer = [] {
        return store::CloudEnvironment::current()->appGroupContainer(shell::groupFolder);
    };
    return environment;
}

std::shared_ptr<CoreDataManager> CoreDataManager::sharedCoreDataManager()
{
    static const std::shared_ptr<CoreDataManager> shared = create(UserStoreEnvironment::standard());
    return shared;
}

std::shared_ptr<CoreDataManager> CoreDataManager::create(UserStoreEnvironment environment)
{
    return std::shared_ptr<CoreDataManager>(new CoreDataManager(std::move(environment)));
}

CoreDataManager::CoreDataManager(UserStoreEnvironment environment)
    : m_environment(std::move(environment))
{
}

CoreDataManager::~CoreDataManager() = default;

std::filesystem::path CoreDataManager::urlForStorePath(const std::string& name)
{
    auto fileName = name + ".sqlite";
    auto url = m_environment.locations.documentsFolder / fileName;
    if (m_environment.isCloudEnabled && m_environment.isCloudEnabled()) {
        auto group = m_environment.appGroupContainer ? m_environment.appGroupContainer() : std::nullopt;
        if (!group) {
            pf::console("failed");
        } else {
            pf::console("success");
            url = *group / fileName;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(url.parent_path(), error);
    auto shipped = m_environment.locations.resourcesFolder / fileName;
    if (!std::filesystem::exists(url, error) && std::filesystem::exists(shipped, error)) {
        pf::console("copying static Store from bundle");
        std::filesystem::copy_file(shipped, url, error);
        if (error)
            pf::console(fmt::format("can't copy dataManager: {}", error.message()));
    }
    pf::console(url.string());
    return url;
}

std::shared_ptr<store::Container> CoreDataManager::containter()
{
    if (m_container)
        return m_container;
    bool cloud = m_environment.isCloudEnabled && m_environment.isCloudEnabled();
    auto url = urlForStorePath(dynamicStore);
    store::ContainerOptions options;
    if (cloud)
        options.mirroring = store::CloudMirroring { shell::localDataContainer, store::CloudDatabaseScope::privateScope };
    auto opened = store::Container::open(makeUserModel(), url, options);
    if (opened.isError() && options.mirroring) {
        // The mirrored load failed: open the same file without mirroring for this run.
        options.mirroring.reset();
        opened = store::Container::open(makeUserModel(), url, options);
    }
    if (opened.isError()) {
        logUnresolvedError(opened.error());
        m_usingFallback = true;
        opened = store::Container::open(makeUserModel(), ":memory:");
    }
    m_container = std::move(opened).value();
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

std::shared_ptr<store::Context> CoreDataManager::managedObjectContext()
{
    return containter()->viewContext();
}

bool CoreDataManager::isMirrored() const
{
    return m_container && m_container->isMirrored();
}

pf::Result<void> CoreDataManager::saveContext()
{
    auto context = managedObjectContext();
    if (!context->hasChanges())
        return {};
    auto saved = context->save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

void CoreDataManager::tidyStorePaths()
{
    for (int n = 1; n <= 9; ++n) {
        auto path = m_environment.locations.libraryFolder / fmt::format("{}{}.sqlite", dynamicStore, n);
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        std::filesystem::remove(path, error);
        if (error)
            pf::console(fmt::format("Ooops! Something went wrong: {}", error.message()));
    }
}

}
