/*
 * Chooses the folders for the stores, taking resources from the first source that qualifies: the
 * environment variable, a bundle folder whose last part is "resources", or the compiled-in path.
 */
#include "app/cameradata/StoreLocations.h"

#include "app/shell/ProgramFolders.h"

#include "platform/core/Bundle.h"

#include <cstdlib>

namespace orv {

StoreLocations StoreLocations::standard()
{
    StoreLocations locations;
    locations.libraryFolder = shell::programFolder(shell::ProgramFolder::library);
    locations.documentsFolder = shell::programFolder(shell::ProgramFolder::documents);
    // A variable that is set but empty counts as unset, so the search moves on to the bundle.
    if (const char* resources = std::getenv("ORVANE_RESOURCES"); resources && *resources)
        locations.resourcesFolder = resources;
    else if (auto found = pf::Bundle::main()->resourcesFolder(); !found.empty() && found.filename() == "resources")
        locations.resourcesFolder = found; // The installed program's, or the build tree's.
    else
        locations.resourcesFolder = ORV_RESOURCE_DIR;
    locations.referenceSourceFolder = ORV_REFERENCE_SOURCE_DIR;
    return locations;
}

}
