#pragma once
// StoreLocations: the folders the camera databases read from and write to.

#include <filesystem>

namespace orv {

/// Where a database stack finds its shipped files and keeps its working copies.
struct StoreLocations {
    std::filesystem::path libraryFolder;
    std::filesystem::path documentsFolder;
    /// The program's read-only resources (the bundle).
    std::filesystem::path resourcesFolder;
    /// The readable sources of the reference data; used to build the store when no built one ships.
    std::filesystem::path referenceSourceFolder;

    /// The program's own Library and Documents folders; resources from ORVANE_RESOURCES, else the bundle's
    /// (the installed program's or the build tree's), else the build's resource folder.
    static StoreLocations standard();

    bool operator==(const StoreLocations&) const = default;
};

}
