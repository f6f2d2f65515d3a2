#pragma once
// The cloud of this machine: a folder that a sync engine the crew already runs keeps in step between machines.

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

/// The environment variable that names the cloud folder for scripts; it wins over the setting.
inline constexpr const char* cloudFolderVariable = "ORVANE_CLOUD_FOLDER";
/// The subfolder of the cloud folder that holds the synced settings, one file per machine.
inline constexpr const char* syncedSettingsFolder = "KeyValueStore";

/// The folder named by `ORVANE_CLOUD_FOLDER`, else by the setting "cloudFolder"; none when neither names an
/// absolute path. Thread-safe.
std::optional<std::filesystem::path> chosenCloudFolder();

/// Makes the chosen folder this machine's cloud: its subfolders become the containers, its "KeyValueStore" folder
/// keeps the synced settings in step (watched for the other machines' changes from now on). Without a folder nothing is
/// installed and the cloud stays as it was. The stores opened later in the run see it; the ones already open keep what
/// they chose. Main thread.
void applyCloudFolder();

/// Keeps the folder in the setting (empty: none) and applies it. A path that is not absolute, or names something that
/// is not a folder, is refused with the reason and nothing changes. Main thread.
pf::Result<void> chooseCloudFolder(const std::string& path);

}
