/*
 * Opens the program's stores and saves them, opening each store only when it is first needed. A
 * manager works out the file's place, opens it through a chain of fallbacks, lets the derived
 * class act, then starts mirroring and listens for failed saves. Later calls return the same
 * container, and its view context is the one that readers and `saveContext` share. Opening and
 * saving are also free functions, so other stores can follow the same rules.
 */
#include "app/cameradata/CoreDataManager.h"

#include "app/cameradata/UserModel.h"
#include "app/foundation/FailureNotices.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"

#include <fmt/core.h>

namespace orv {

// The folders are fixed here, but the cloud rule and the group folder are functions, so they are
// asked when the store is opened and not when the environment is made.
UserStoreEnvironment UserStoreEnvironment::standard()
{
    UserStoreEnvironment environment;
    environment.locations = StoreLocations::standard();
    environment.isCloudEnabled = [] { return shell::isCloudEnabled(); };
    environment.appGroupContainer
        = [] { return store::CloudEnvironment::current()->appGroupContainer(shell::groupFolder); };
    return environment;
}

std::shared_ptr<CoreDataManager> CoreDataManager::sharedCoreDataManager()
{
    static HomesManager<CoreDataManager> shared;
    auto environment = UserStoreEnvironment::standard();
    // The lambda refers to the local `environment`, so it has to run within this call; `create`
    // receives a copy.
    return shared.forHome(environment.locations, [&] { return create(environment); });
}

std::shared_ptr<CoreDataManager> CoreDataManager::create(UserStoreEnvironment environment)
{
    // The constructor is private, which rules out make_shared. The manager must be owned by a
    // shared_ptr, because the save-failure handler finds it through `weak_from_this`.
    return std::shared_ptr<CoreDataManager>(new CoreDataManager(std::move(environment)));
}

CoreDataManager::CoreDataManager(UserStoreEnvironment environment)
    : StoreManager(std::move(environment), dynamicStore, shell::localDataContainer, makeUserModel)
{
}

// Opens nothing. Opening from here could not reach a derived class's `storeOpened`, as virtual
// calls in a base constructor stop at the base.
StoreManager::StoreManager(UserStoreEnvironment environment, std::string storeName, std::string cloudContainer,
    std::function<store::Model()> makeModel)
    : m_environment(std::move(environment))
    , m_storeName(std::move(storeName))
    , m_cloudContainer(std::move(cloudContainer))
    , m_makeModel(std::move(makeModel))
{
}

StoreManager::~StoreManager() = default;

// For "userData1" the file is userData1.sqlite. An environment without a cloud function counts as
// cloud off, and one without a group function as a group that does not resolve.
std::filesystem::path StoreManager::urlForStorePath(const std::string& name)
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
    // discard: a folder that cannot be made fails the store's open, which is told
    (void)pf::createDirectories(url.parent_path());
    auto shipped = m_environment.locations.resourcesFolder / fileName;
    // Copies only when no file is there, so a user's existing store is never overwritten. The
    // folder was made first because the copy needs it. A failed copy is only printed, and the path
    // is returned all the same.
    if (!pf::fileExists(url) && pf::fileExists(shipped)) {
        pf::console("copying static Store from bundle");
        auto copied = pf::copyItem(shipped, url);
        if (copied.isError())
            pf::console(fmt::format("can't copy dataManager: {}", copied.error().message));
    }
    pf::console(url.string());
    return url;
}

std::shared_ptr<store::Container> StoreManager::containter()
{
    if (m_container)
        return m_container;
    bool cloud = m_environment.isCloudEnabled && m_environment.isCloudEnabled();
    auto url = urlForStorePath(m_storeName);
    std::optional<store::CloudMirroring> mirroring;
    if (cloud)
        mirroring = store::CloudMirroring { m_cloudContainer, store::CloudDatabaseScope::privateScope };
    // The member is set before `storeOpened` runs, so an override may ask for the context without
    // opening the store a second time.
    m_container = openStoreWithFallback(m_makeModel, url, mirroring, m_usingFallback);
    storeOpened();
    // Another machine's records come in as its journal arrives in the synced folder, and what was held for a clock
    // ahead once it comes due. The folder is heard before it is first read, so nothing arrives unheard between them.
    if (m_container->isMirrored()) {
        m_container->watchMirroredChanges();
        m_container->importMirroredChanges();
    }
    // The handler is held by the context, which the manager keeps alive through its container. A
    // strong pointer to the manager would close a cycle and neither would be freed.
    m_container->viewContext()->onSaveFailure = [weak = weak_from_this()](const pf::Error& error) {
        auto manager = weak.lock();
        if (!manager)
            return;
        // A store whose owner has no words of its own tells its failures as the program tells any failure.
        if (!manager->onFirstSaveFailure) {
            tellFailure(FailureKind::changesNotSaved, error.message);
            return;
        }
        if (manager->m_warnedAboutSaving)
            return;
        // Set before the callback runs, so a save that fails inside it does not warn again.
        // Nothing resets it, so the warning comes once per manager.
        manager->m_warnedAboutSaving = true;
        if (manager->onFirstSaveFailure)
            manager->onFirstSaveFailure(error);
    };
    return m_container;
}

std::shared_ptr<store::Context> StoreManager::managedObjectContext()
{
    return containter()->viewContext();
}

// Does not open the store: before first use the answer is false, whatever the cloud setting.
bool StoreManager::isMirrored() const
{
    return m_container && m_container->isMirrored();
}

bool StoreManager::isFromNewerVersion()
{
    return containter()->newerVersion().has_value();
}

pf::Result<void> StoreManager::saveContext()
{
    return saveContextChanges(*managedObjectContext());
}

// Tries up to three opens, calling `makeModel` afresh for each. `usingFallback` is only ever set
// to true, so the caller must start it at false.
std::shared_ptr<store::Container> openStoreWithFallback(const std::function<store::Model()>& makeModel,
    const std::filesystem::path& url, const std::optional<store::CloudMirroring>& mirroring, bool& usingFallback)
{
    pf::Result<std::shared_ptr<store::Container>> opened = pf::Error { pf::ErrorCode::unknown, "not opened" };
    if (mirroring) {
        store::ContainerOptions mirrored;
        mirrored.mirroring = *mirroring;
        opened = store::Container::open(makeModel(), url, mirrored);
    }
    // Without mirroring, or when the mirrored load failed: the same file, unmirrored, for this run.
    if (!mirroring || opened.isError())
        opened = store::Container::open(makeModel(), url);
    // Only the unmirrored attempt's error reaches this point; it has replaced that of a mirrored
    // attempt.
    if (opened.isError()) {
        logUnresolvedError(opened.error());
        usingFallback = true;
        opened = store::Container::open(makeModel(), ":memory:");
    }
    return std::move(opened).value();
}

pf::Result<void> saveContextChanges(store::Context& context)
{
    if (!context.hasChanges())
        return {};
    auto saved = context.save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

void CoreDataManager::tidyStorePaths()
{
    // The digit is added to "userData1", giving userData11 to userData19, so the live
    // userData1.sqlite is never matched. The error_code overloads keep a file system failure from
    // throwing, and one file that cannot be removed does not stop the rest.
    for (int n = 1; n <= 9; ++n) {
        auto path = environment().locations.libraryFolder / fmt::format("{}{}.sqlite", dynamicStore, n);
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        std::filesystem::remove(path, error);
        if (error)
            pf::console(fmt::format("Ooops! Something went wrong: {}", error.message()));
    }
}

}
