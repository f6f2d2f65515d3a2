/*
 * Settles which folder acts as this machine's cloud and installs it in two places, the cloud
 * environment and the synced key-value store. chooseCloudFolder checks a path and stores it, then
 * applyCloudFolder looks the choice up afresh, so a non-empty environment variable still wins over
 * the path just stored.
 */
#include "app/shell/CloudFolder.h"

#include "app/shell/GlobalSettings.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"
#include "platform/store/CloudEnvironment.h"

#include <cstdlib>

namespace shell {

namespace {

std::optional<std::filesystem::path> absoluteFolder(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::filesystem::path path(text);
    if (!path.is_absolute()) {
        pf::console("The cloud folder \"" + text + "\" is not an absolute path; the cloud stays off.");
        return std::nullopt;
    }
    // Normalised as text, without touching the disk: "/a/./b" and "/a/x/../b" both become "/a/b",
    // which lets applyCloudFolder compare folders by value.
    return path.lexically_normal();
}

}

std::optional<std::filesystem::path> chosenCloudFolder()
{
    // A variable that is set but empty counts as unset. A relative one gives none, and the setting
    // is not consulted.
    if (const char* variable = std::getenv(cloudFolderVariable); variable && *variable)
        return absoluteFolder(variable);
    return absoluteFolder(GlobalSettings::cloudFolder().get());
}

void applyCloudFolder()
{
    auto folder = chosenCloudFolder();
    // The cast gives null both for no environment and for one of another kind; once a folder is
    // chosen, either is replaced.
    auto installed = std::dynamic_pointer_cast<store::FolderCloudEnvironment>(store::CloudEnvironment::current());
    if (!folder) {
        // A folder this run installed goes; an environment installed by other means is left alone.
        if (installed)
            store::CloudEnvironment::setCurrent(nullptr);
        pf::KeyValueStore::setSyncedFolder(std::nullopt);
        return;
    }
    // An environment already on this folder is kept, so applying the same choice twice does not
    // swap it.
    if (!installed || installed->folder() != *folder)
        store::CloudEnvironment::setCurrent(std::make_shared<store::FolderCloudEnvironment>(*folder));
    pf::KeyValueStore::setSyncedFolder(*folder / syncedSettingsFolder);
    pf::KeyValueStore::defaultStore()->watchForChanges();
    if (!pf::isDirectory(*folder))
        pf::console("The cloud folder " + folder->string() + " is not there; the cloud is unavailable until it is.");
}

pf::Result<void> chooseCloudFolder(const std::string& path)
{
    // An empty path skips both checks, because it clears the choice.
    if (!path.empty()) {
        std::filesystem::path folder(path);
        if (!folder.is_absolute())
            return pf::Error { pf::ErrorCode::invalidArgument,
                "The cloud folder must be a full path, starting with /." };
        if (!pf::isDirectory(folder))
            return pf::Error { pf::ErrorCode::notFound, "There is no folder at " + path + "." };
    }
    GlobalSettings::cloudFolder().set(path);
    applyCloudFolder();
    return {};
}

}
