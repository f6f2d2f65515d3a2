/*
 * Works out from the environment where the program keeps its files, and moves old settings and
 * caches to their present places. Paths are worked out afresh on every call and nothing is cached.
 * Except for programHomeFolder, the functions that return a path go through ensured, so asking for
 * one may create a folder. moveSettingsAndCachesOutOfHome gives pairs of paths to moveEntry, which
 * recurses through folders and tallies the outcome in a MoveCount, from which the returned lines
 * are written.
 */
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
    // A variable set to an empty text counts as unset, so callers need to test only for an empty
    // path.
    if (!value || !*value)
        return {};
    return std::filesystem::path(value);
}

std::filesystem::path ensured(std::filesystem::path folder)
{
    // A failure to make the folder is printed, not thrown, and the path is returned all the same,
    // so a caller cannot take its existence for granted.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error)
            console("Could not create the folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

std::filesystem::path ensuredSubfolder(const char* name)
{
    return ensured(programHomeFolder() / name);
}

/// $<variable>/orvane when the variable names an absolute folder, else ~/<fallback>/orvane.
std::filesystem::path desktopFolder(const char* variable, const char* fallback)
{
    if (auto named = environmentPath(variable); !named.empty() && named.is_absolute())
        return named / "orvane";
    if (auto user = environmentPath("HOME"); !user.empty())
        return user / fallback / "orvane";
    return std::filesystem::temp_directory_path() / "orvane" / fallback;
}

// The tally of one move, summed over the recursion: a folder renamed whole counts once however
// much it holds, and failure keeps the last one met.
struct MoveCount {
    int moved { 0 };
    int kept { 0 };
    std::string failure;
};

/// Moves `from` to `to`; into a folder already there, entry by entry. What is at `to` already is never replaced.
void moveEntry(const std::filesystem::path& from, const std::filesystem::path& to, MoveCount& count)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status looks at a link itself, so a link is moved as a link and a dangling one still
    // counts as present.
    auto source = fs::symlink_status(from, error);
    if (!fs::exists(source))
        return;
    if (fs::exists(fs::symlink_status(to, error))) {
        if (fs::is_directory(source) && fs::is_directory(fs::symlink_status(to, error))) {
            // Listed in full first, because moving entries out during the iteration could upset
            // it.
            std::vector<fs::path> children;
            for (const auto& entry : fs::directory_iterator(from, error))
                children.push_back(entry.path());
            // With files a and b here and a file b there already, a moves and b stays: moved 1,
            // kept 1.
            for (const auto& child : children)
                moveEntry(child, to / child.filename(), count);
            fs::remove(from, error); // Only when everything went: a folder still holding something stays.
            return;
        }
        ++count.kept;
        return;
    }
    fs::create_directories(to.parent_path(), error);
    fs::rename(from, to, error);
    if (!error) {
        ++count.moved;
        return;
    }
    if (error != std::errc::cross_device_link) {
        count.failure = from.string() + ": " + error.message();
        return;
    }
    // Another file system: copied whole under a hidden name, renamed into place, and only then removed here.
    auto staging = to.parent_path() / ("." + to.filename().string() + ".moving");
    // A copy cut short in an earlier run may still lie here; it goes first so that its files
    // cannot mix with the new ones.
    fs::remove_all(staging, error);
    fs::copy(from, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
        fs::rename(staging, to, error);
    if (error) {
        count.failure = from.string() + ": " + error.message();
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return;
    }
    fs::remove_all(from, error);
    ++count.moved;
}

}

std::filesystem::path programHomeFolder()
{
    if (auto home = environmentPath("ORVANE_HOME"); !home.empty())
        return home;
    // A relative path is passed over here, as the XDG rules ask, while ORVANE_HOME is taken as it
    // stands.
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

bool keepsEverythingInHome()
{
    return !environmentPath("ORVANE_HOME").empty();
}

std::filesystem::path settingsFolder()
{
    if (keepsEverythingInHome())
        return ensured(programHomeFolder() / "Library" / "Preferences");
    return ensured(desktopFolder("XDG_CONFIG_HOME", ".config"));
}

std::filesystem::path syncedSettingsFile()
{
    return (keepsEverythingInHome() ? libraryFolder() : settingsFolder()) / "SyncedKeyValueStore.plist";
}

std::filesystem::path cachesFolder()
{
    if (keepsEverythingInHome())
        return ensured(programHomeFolder() / "Library" / "Caches");
    return ensured(desktopFolder("XDG_CACHE_HOME", ".cache"));
}

std::vector<std::string> moveSettingsAndCachesOutOfHome()
{
    std::vector<std::string> lines;
    // Under ORVANE_HOME the old and new places are the same paths.
    if (keepsEverythingInHome())
        return lines;
    // Built by hand, since libraryFolder() would create the folder that the check below looks for.
    auto library = programHomeFolder() / "Library";
    std::error_code error;
    if (!std::filesystem::is_directory(library, error))
        return lines;
    struct Move {
        const char* what;
        std::filesystem::path from;
        std::filesystem::path to;
    };
    // settingsFolder() and cachesFolder() create their targets here, so those two moves merge
    // entry by entry, while the synced settings file is renamed as one.
    const Move moves[] = {
        { "settings", library / "Preferences", settingsFolder() },
        { "synced settings", library / "SyncedKeyValueStore.plist", syncedSettingsFile() },
        { "caches", library / "Caches", cachesFolder() },
    };
    for (const auto& move : moves) {
        if (!std::filesystem::exists(std::filesystem::symlink_status(move.from, error)))
            continue;
        MoveCount count;
        moveEntry(move.from, move.to, count);
        if (count.moved > 0)
            lines.push_back("Moved the " + std::string(move.what) + " from " + move.from.string() + " to "
                + move.to.string() + ".");
        if (count.kept > 0)
            lines.push_back("Kept " + std::to_string(count.kept) + " of the " + move.what + " at " + move.from.string()
                + ": the same names are at " + move.to.string() + " already.");
        if (!count.failure.empty())
            lines.push_back("Could not move the " + std::string(move.what) + " to " + move.to.string() + " ("
                + count.failure + "); they stay at " + move.from.string() + ".");
    }
    return lines;
}

}
