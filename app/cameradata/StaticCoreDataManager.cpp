/*
 * Gives out a store context over a local copy of a shipped database file, set up on first use.
 * context asks urlForStorePath for the file, which is copied or built there when missing, then
 * opens it read-only. The container is kept, so later calls go straight to its context, and
 * saveContext works through the same one. Copy and build errors are printed rather than returned,
 * so context judges the outcome by whether the file exists and opens.
 */
#include "app/cameradata/StaticCoreDataManager.h"

#include "app/cameradata/ReferenceImporter.h"
#include "app/cameradata/ReferenceModel.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "platform/core/Console.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"

#include <fmt/core.h>

namespace orv {

std::string staticStore()
{
    // The version is part of the file name, so going from 10 to 11 would miss the old working copy
    // and cause a new one to be made.
    return fmt::format("CameraDataiCloudV{}", currentVersion);
}

std::shared_ptr<StaticCoreDataManager> StaticCoreDataManager::sharedCoreDataManager()
{
    static HomesManager<StaticCoreDataManager> shared;
    auto locations = StoreLocations::standard();
    return shared.forHome(locations, [&] { return create(locations); });
}

std::shared_ptr<StaticCoreDataManager> StaticCoreDataManager::create(StoreLocations locations)
{
    return std::shared_ptr<StaticCoreDataManager>(new StaticCoreDataManager(std::move(locations)));
}

StaticCoreDataManager::StaticCoreDataManager(StoreLocations locations)
    : m_locations(std::move(locations))
{
}

StaticCoreDataManager::~StaticCoreDataManager() = default;

std::filesystem::path StaticCoreDataManager::urlForStorePath(const std::string& name, bool documents)
{
    const auto& folder = documents ? m_locations.documentsFolder : m_locations.libraryFolder;
    auto url = folder / (name + ".sqlite");
    std::error_code error;
    // A file already in place is used as it is; the shipped store never overwrites it.
    if (!std::filesystem::exists(url, error)) {
        std::filesystem::create_directories(folder, error);
        auto shipped = m_locations.resourcesFolder / (name + ".sqlite");
        if (std::filesystem::exists(shipped, error)) {
            std::filesystem::copy_file(shipped, url, error);
            if (error) {
                pf::console(fmt::format("can't copy dataManager: {}", error.message()));
            } else {
                pf::console(fmt::format("copying static Store from bundle {}", name));
                // SQLite can keep committed changes in the -wal file until a checkpoint, so the
                // companions go along with the main file. One that wasn't shipped is skipped.
                for (const char* companion : { "-shm", "-wal" }) {
                    auto from = m_locations.resourcesFolder / (name + ".sqlite" + companion);
                    if (!std::filesystem::exists(from, error))
                        continue;
                    auto to = url;
                    to += companion;
                    std::filesystem::copy_file(from, to, error);
                    if (error) {
                        pf::console(fmt::format("can't copy dataManager: {}", error.message()));
                        break;
                    }
                }
            }
        } else if (name == staticStore() && !m_locations.referenceSourceFolder.empty()
            && std::filesystem::exists(m_locations.referenceSourceFolder / "Camera.json", error)) {
            // No built store ships with this build: build the working copy from the readable sources.
            auto built = buildReferenceStore(m_locations.referenceSourceFolder, url);
            if (built.isError())
                pf::console(fmt::format("can't copy dataManager: {}", built.error().message));
        }
    }
    // Set even when nothing could be copied or built, so a stored path doesn't prove that the file
    // exists.
    m_storePath = url;
    return url;
}

std::shared_ptr<store::Context> StaticCoreDataManager::context()
{
    if (!m_container) {
        auto url = urlForStorePath(staticStore(), false);
        std::error_code error;
        std::shared_ptr<store::Container> container;
        // Checked again because the path comes back whether or not a file was put there.
        if (std::filesystem::exists(url, error)) {
            auto opened = store::Container::open(makeReferenceModel(), url, { store::OpenMode::readOnly });
            if (opened.isError())
                logUnresolvedError(opened.error());
            else
                container = std::move(opened).value();
        }
        if (!container) {
            // Without a usable store every list is empty; an in-memory store keeps the program going.
            container = store::Container::open(makeReferenceModel(), ":memory:").value();
        }
        // Kept even when it is the in-memory store, so this manager doesn't try the file again
        // after a failure.
        m_container = std::move(container);
    }
    return m_container->viewContext();
}

pf::Result<void> StaticCoreDataManager::saveContext()
{
    auto context = managedObjectContext();
    // With nothing changed no save is attempted, and the call counts as a success.
    if (!context->hasChanges())
        return {};
    auto saved = context->save();
    if (saved.isError())
        logUnresolvedError(saved.error());
    return saved;
}

}
