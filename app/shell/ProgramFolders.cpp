/*
 * Turns a folder case into a path by asking the platform layer afresh on each call, so nothing is
 * cached here.
 */
#include "app/shell/ProgramFolders.h"

#include "platform/core/Folders.h"

namespace shell {

std::filesystem::path programFolder(ProgramFolder folder)
{
    switch (folder) {
    case ProgramFolder::documents:
        return pf::documentsFolder();
    case ProgramFolder::library:
        return pf::libraryFolder();
    case ProgramFolder::temporary:
        return pf::temporaryFolder();
    }
    // Reached only by a value outside the enumeration, which gets the temporary folder.
    return pf::temporaryFolder();
}

}
