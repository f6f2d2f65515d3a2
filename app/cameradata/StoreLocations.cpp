#include "app/cameradata/StoreLocations.h"

#include <cstdlib>

namespace orv {

// FIXME: the program's folders come from the foundation's folder helpers once they are in; this mirrors them.
static std::filesystem::path programHome()
{
    if (const char* home = std::getenv("ORVANE_HOME"); home && *home)
        return home;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "orvane";
    if (const char* user = std::getenv("HOME"); user && *user)
        return std::filesystem::path(user) / ".local" / "share" / "orvane";
    return std::filesystem::temp_directory_path() / "orvane";
}

StoreLocations StoreLocations::standard()
{
    StoreLocations locations;
    auto home = programHome();
    locations.libraryFolder = home / "Library";
    locations.documentsFolder = home / "Documents";
    if (const char* resources = std::getenv("ORVANE_RESOURCES"); resources && *resources)
        locations.resourcesFolder = resources;
    else
        locations.resourcesFolder = ORV_RESOURCE_DIR;
    locations.referenceSourceFolder = ORV_REFERENCE_SOURCE_DIR;
    return locations;
}

}
