/*
 * Finds the folders media is kept in, from the cloud containers or the local documents folder.
 * Container lookups are cached in one mutex-guarded state and dropped when the cloud environment's
 * generation changes. getCurrentFolderPath uses the cloud only when the identity token, the
 * container and the setting's reader all agree, and otherwise falls back to the local folder.
 */
#include "app/shell/MediaFolders.h"

#include "app/shell/GlobalFlags.h"
#include "app/shell/ProgramFolders.h"
#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/store/CloudEnvironment.h"

#include <array>
#include <system_error>

namespace shell {

namespace {

// The values index both the identifiers and the cached results, so their order must match the
// identifiers array and containerCount must stay last.
enum Container { orvaneProDocuments, galleryDocuments, tesselDocuments, localDataDocuments, containerCount };

// The done flag tells a container that was looked up and not found from one not yet asked for.
struct Resolved {
    bool done = false;
    std::optional<std::filesystem::path> documents;
};

struct FolderState {
    pf::Mutex mutex;
    unsigned generation ORV_GUARDED_BY(mutex) = ~0u;
    std::array<Resolved, containerCount> containers ORV_GUARDED_BY(mutex);
    std::function<bool()> useiCloud ORV_GUARDED_BY(mutex);
};

FolderState& folderState()
{
    static FolderState s_state;
    return s_state;
}

std::optional<std::filesystem::path> documentsOf(Container container)
{
    static const char* const identifiers[containerCount]
        = { orvaneProContainer, galleryContainer, tesselContainer, localDataContainer };
    auto& state = folderState();
    pf::MutexLocker lock(state.mutex);
    unsigned generation = store::CloudEnvironment::generation();
    // A new generation makes every cached answer stale, so all containers are cleared together,
    // not just the one asked for.
    if (state.generation != generation) {
        state.generation = generation;
        state.containers = {};
    }
    Resolved& resolved = state.containers[container];
    if (!resolved.done) {
        auto url = store::CloudEnvironment::current()->ubiquityContainer(identifiers[container]);
        resolved.documents = url ? std::optional(*url / "Documents") : std::nullopt;
        resolved.done = true;
    }
    return resolved.documents;
}

}

std::optional<std::filesystem::path> iCloudDocumentsURL()
{
    return documentsOf(orvaneProDocuments);
}

std::optional<std::filesystem::path> ProDocumentsURL()
{
    return documentsOf(galleryDocuments);
}

std::optional<std::filesystem::path> TesselDocumentsUrl()
{
    return documentsOf(tesselDocuments);
}

std::optional<std::filesystem::path> localDataURL()
{
    return documentsOf(localDataDocuments);
}

bool canAccessCloud()
{
    return iCloudDocumentsURL().has_value();
}

bool iCloudOn()
{
    std::function<bool()> reader;
    {
        auto& state = folderState();
        pf::MutexLocker lock(state.mutex);
        // Copied under the lock and called after it is released, so the reader never runs while
        // this mutex is held. With no reader set the answer is true.
        reader = state.useiCloud;
    }
    return reader ? reader() : true;
}

bool isCloudEnabled()
{
    bool token = store::CloudEnvironment::current()->ubiquityIdentityToken().has_value();
    bool container = canAccessCloud();
    return token && container && iCloudOn();
}

std::filesystem::path localFolderPath()
{
    std::filesystem::path path = programFolder(ProgramFolder::documents) / "Current Images";
    std::error_code error;
    // symlink_status does not follow links, so even a link whose target is absent counts as
    // existing and no directory is created over it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::filesystem::create_directory(path, error);
        if (error)
            pf::console("didn't make folder");
    }
    return path;
}

std::filesystem::path getCurrentFolderPath()
{
    if (isCloudEnabled()) {
        // The folder is tested again because this is a separate lookup, and the environment may
        // have changed since isCloudEnabled.
        if (auto documents = iCloudDocumentsURL())
            return *documents;
    }
    return localFolderPath();
}

std::filesystem::path localDocumentsURL()
{
    auto documents = orvanePro() ? ProDocumentsURL() : TesselDocumentsUrl();
    // Without the edition's own container this falls back to the current media folder, which may
    // itself be local.
    return documents ? *documents : getCurrentFolderPath();
}

std::filesystem::path tempDirectory()
{
    return programFolder(ProgramFolder::temporary);
}

std::vector<std::string> deliveryNames(const std::string& fileName)
{
    return { "." + fileName + ".icloud", ".syncthing." + fileName + ".tmp", "~syncthing~" + fileName + ".tmp" };
}

bool isDeliveryName(const std::string& name)
{
    return (name.starts_with(".") && name.ends_with(".icloud"))
        || (name.starts_with(".syncthing.") && name.ends_with(".tmp"))
        || (name.starts_with("~syncthing~") && name.ends_with(".tmp"));
}

bool isAwaitingDelivery(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return false;
    // Reached only when the file itself is not found; one placeholder beside it under any delivery
    // name is enough.
    for (const auto& name : deliveryNames(file.filename().string()))
        if (std::filesystem::exists(file.parent_path() / name, error))
            return true;
    return false;
}

void setUseiCloudReader(std::function<bool()> reader)
{
    auto& state = folderState();
    pf::MutexLocker lock(state.mutex);
    state.useiCloud = std::move(reader);
}

}
