#include "app/shell/ProgramFolders.h"

#include <cstdlib>
#include <system_error>

namespace shell {

namespace {

std::filesystem::path programHome()
{
    if (const char* home = std::getenv("ORVANE_HOME"); home && *home)
        return home;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "orvane";
    if (const char* user = std::getenv("HOME"); user && *user)
        return std::filesystem::path(user) / ".local" / "share" / "orvane";
    std::error_code ignored;
    return std::filesystem::temp_directory_path(ignored) / "orvane";
}

}

std::filesystem::path programFolder(ProgramFolder folder)
{
    const char* name = folder == ProgramFolder::documents ? "Documents"
        : folder == ProgramFolder::library                ? "Library"
                                                          : "tmp";
    std::filesystem::path path = programHome() / name;
    // A folder that cannot be made is met, and reported, by the file operation that needs it.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

}
