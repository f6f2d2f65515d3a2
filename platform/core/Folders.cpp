#include "platform/core/Folders.h"

#include "platform/core/Console.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace pf {

namespace {

std::filesystem::path environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    return std::filesystem::path(value);
}

std::filesystem::path ensuredSubfolder(const char* name)
{
    std::filesystem::path folder = programHomeFolder() / name;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error)
            console("Could not create the folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

}

std::filesystem::path programHomeFolder()
{
    if (auto home = environmentPath("ORVANE_HOME"); !home.empty())
        return home;
    if (auto data = environmentPath("XDG_DATA_HOME"); !data.empty() && data.is_absolute())
        return data / "orvane";
    if (auto user = environmentPath("HOME"); !user.empty())
        return user / ".local" / "share" / "orvane";
    return std::filesystem::temp_directory_path() / "orvane";
}

std::filesystem::path documentsFolder()
{
    return ensuredSubfolder("Documents");
}
std::filesystem::path libraryFolder()
{
    return ensuredSubfolder("Library");
}
std::filesystem::path temporaryFolder()
{
    return ensuredSubfolder("tmp");
}

}
