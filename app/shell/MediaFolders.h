#pragma once
// Where media files go (the cloud container's Documents folder or the local "Current Images" folder), the rule
// for whether the cloud is used, and the program's container and app-group identifiers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

inline constexpr const char* orvaneProContainer = "iCloud.com.zentrova.OrvanePro";
inline constexpr const char* galleryContainer = "iCloud.com.zentrova.Gallery";
inline constexpr const char* tesselContainer = "iCloud.com.zentrova.Tessel";
inline constexpr const char* localDataContainer = "iCloud.com.zentrova.LocalData";
/// The app group whose shared container holds the user and gallery stores.
inline constexpr const char* groupFolder = "group.com.zentrova.OrvanePro";

// The container folders resolve once, at their first read (again only after other cloud answers are
// installed), and are the container's "Documents" folder; none when the container does not resolve.
// All functions here are thread-safe.
std::optional<std::filesystem::path> iCloudDocumentsURL();
std::optional<std::filesystem::path> ProDocumentsURL();
std::optional<std::filesystem::path> TesselDocumentsUrl();
std::optional<std::filesystem::path> localDataURL();

bool canAccessCloud();
/// The user's setting "useiCloud" (default true).
bool iCloudOn();
/// Account signed in, container resolved and the setting on, tested in that order; the setting is not read
/// when either of the first two fails.
bool isCloudEnabled();

/// "Current Images" in the program's Documents folder, created (without intermediate folders) when nothing is
/// there; a failure prints "didn't make folder" and the path is returned all the same.
std::filesystem::path localFolderPath();
/// The media folder in use: the cloud Documents folder while the cloud is used, else localFolderPath().
std::filesystem::path getCurrentFolderPath();
/// The gallery's older documents folder of this edition, else the media folder in use.
std::filesystem::path localDocumentsURL();
std::filesystem::path tempDirectory();

/// The names a file's delivery leaves beside it while it is not on this machine yet: the cloud drive's placeholder
/// ".<name>.icloud" and the sync engines' partial files (Syncthing's ".syncthing.<name>.tmp" and
/// "~syncthing~<name>.tmp").
std::vector<std::string> deliveryNames(const std::string& fileName);
/// Whether a name is one of those (of any file).
bool isDeliveryName(const std::string& name);
/// Whether a missing media file is on its way: one of its delivery names is beside it. Any thread.
bool isAwaitingDelivery(const std::filesystem::path& file);

/// How iCloudOn() reads the synced setting; the settings store installs this. Without it the setting's
/// default (on) is the answer.
void setUseiCloudReader(std::function<bool()>);

}
