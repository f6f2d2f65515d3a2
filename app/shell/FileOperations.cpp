/*
 * Builds the paths of the program's folders and media files and wraps the basic file operations
 * with console lines and results. The path functions all start from programFolder or from the
 * media folder functions, and some create a folder on the way. The operations build on each other:
 * removeOldFileIfExist uses removeBackup, and both go through deletefile. The one state kept here
 * is the set of takes being written, shared between threads under its mutex.
 */
#include "app/shell/FileOperations.h"

#include "app/shell/MediaFolders.h"
#include "app/shell/ProgramFolders.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Mutex.h"

#include <set>
#include <system_error>

namespace shell {

namespace fsys = std::filesystem;

std::filesystem::path applicationDocumentsDirectory()
{
    return programFolder(ProgramFolder::documents);
}
std::filesystem::path applicationLibraryDirectory()
{
    return programFolder(ProgramFolder::library);
}
std::filesystem::path getTempPath()
{
    return programFolder(ProgramFolder::temporary);
}
std::filesystem::path tempMovieUrl()
{
    return getTempPath() / "temp.m4v";
}

std::filesystem::path takesFolder()
{
    return localFolderPath() / ".takes";
}

std::filesystem::path takeUrlFor(const std::filesystem::path& movie)
{
    auto folder = takesFolder();
    // discard: a folder that cannot be made fails the take's own write, which is told
    (void)pf::createDirectories(folder);
    // Only the file name is carried over: a movie at "/a/clip.mov" has its take at
    // ".takes/clip.mov" inside the local media folder.
    return folder / movie.filename();
}

namespace {

// Paths are compared as they are spelled, not resolved on disk: "a/./b" and "a/b" are two entries.
// Mark, unmark and ask with the path that takeUrlFor gave.
struct TakesBeingWritten {
    pf::Mutex mutex;
    std::set<std::filesystem::path> takes ORV_GUARDED_BY(mutex);
};

TakesBeingWritten& takesBeingWritten()
{
    // Built at the first call; the language makes that first construction safe between threads.
    static TakesBeingWritten writing;
    return writing;
}

}

// A set and not a count: marking a take twice is undone by one unmarking, and unmarking a take
// that is not in the set does nothing.
void setTakeBeingWritten(const std::filesystem::path& take, bool writing)
{
    auto& state = takesBeingWritten();
    pf::MutexLocker lock(state.mutex);
    if (writing)
        state.takes.insert(take);
    else
        state.takes.erase(take);
}

bool isTakeBeingWritten(const std::filesystem::path& take)
{
    auto& state = takesBeingWritten();
    pf::MutexLocker lock(state.mutex);
    return state.takes.contains(take);
}

std::filesystem::path getGeneralPath(std::string_view folderName)
{
    fsys::path folder = applicationDocumentsDirectory() / fsys::path(folderName);
    std::error_code error;
    // symlink_status looks at the link itself and does not follow it, so a link counts as existing
    // even when its target is gone, and no folder is made over it.
    if (!fsys::exists(fsys::symlink_status(folder, error))) {
        // This call overwrites the error code that the status check may have left for an absent
        // folder, so the test below sees only the outcome of the creation.
        fsys::create_directory(folder, error);
        if (error)
            pf::console("didn't make folder");
    }
    return folder;
}

std::filesystem::path fullPathForItem(std::string_view name)
{
    // The name has to be relative: joining an absolute path with "/" drops the folder in front of
    // it. The same holds for the other functions that join a name.
    return getCurrentFolderPath() / fsys::path(name);
}
std::filesystem::path localPathForItem(std::string_view name)
{
    return localFolderPath() / fsys::path(name);
}

std::filesystem::path fullPathForItem(std::string_view name, std::string_view folderName)
{
    return getGeneralPath(folderName) / fsys::path(name);
}

std::filesystem::path fullURLforTempItem(std::string_view name)
{
    return getTempPath() / fsys::path(name);
}

std::filesystem::path localUrlForName(std::string_view name)
{
    // The extension is appended, never replaced: "shot" gives "shot.png" and "shot.jpg" gives
    // "shot.jpg.png".
    return applicationDocumentsDirectory() / (std::string(name) + ".png");
}

bool fileExists(const std::filesystem::path& path)
{
    return pf::fileExists(path);
}

pf::Result<void> copyFile(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    if (pf::fileExists(destination))
        return pf::Error { pf::ErrorCode::alreadyExists, "Not copied: " + destination.string() + " already exists" };
    auto copied = pf::copyItem(source, destination);
    if (copied.isError())
        pf::console("Ooops! Something went wrong: " + copied.error().message);
    return copied;
}

pf::Result<void> deletefile(const std::filesystem::path& path)
{
    if (!pf::fileExists(path))
        return pf::Error { pf::ErrorCode::notFound, "Not removed: nothing is at " + path.string() };
    auto removed = pf::removeItem(path);
    if (removed.isError())
        pf::console("an error during a removing");
    return removed;
}

pf::Result<void> removeBackup(const std::filesystem::path& path)
{
    // The backup is found by file name alone, so the folder part of the path plays no role.
    return deletefile(localFolderPath() / path.filename());
}

pf::Result<void> removeOldFileIfExist(const std::filesystem::path& path)
{
    bool backupRemoved = false;
    // An unset setting counts as on. A failed backup removal does not stop the main one; it only
    // leaves backupRemoved false.
    if (pf::KeyValueStore::defaultStore()->boolean("saveBackupToLocal").value_or(true))
        backupRemoved = !removeBackup(path).isError();
    auto removed = deletefile(path);
    // With the file already gone, a removed backup makes this a success, while no backup either
    // gives notFound. Other failures of the main removal are returned even when the backup went.
    if (removed.isError() && removed.error().code == pf::ErrorCode::notFound && backupRemoved)
        return {};
    return removed;
}

pf::Result<void> deleteTmpFile()
{
    fsys::path movie = tempMovieUrl();
    if (!pf::fileExists(movie))
        return pf::Error { pf::ErrorCode::notFound, "No scratch movie to remove" };
    // Calls removeItem directly and not deletefile, whose failure line has other words and lacks
    // the reason.
    auto removed = pf::removeItem(movie);
    if (removed.isError()) {
        pf::console("file remove error, " + removed.error().message);
        return removed;
    }
    pf::console("file deleted");
    return {};
}

pf::Result<void> renameFile(const std::filesystem::path& oldPath, const std::filesystem::path& newPath)
{
    auto moved = pf::moveItem(oldPath, newPath);
    if (moved.isError())
        pf::console(moved.error().message);
    return moved;
}

pf::Result<void> saveStringToTextFile(std::string_view text, std::string_view name)
{
    fsys::path file = applicationDocumentsDirectory() / fsys::path(name);
    // The span views the text's own bytes without a copy; the length comes from size(), so zero
    // bytes inside the text are written too.
    return pf::writeFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool addSkipBackupAttributeToItem(const std::filesystem::path& path)
{
    // Tested first so that an absent file gives false without the console line below.
    if (!pf::fileExists(path))
        return false;
    auto marked = pf::setExcludedFromBackup(path, true);
    if (marked.isError()) {
        pf::console("Error excluding " + path.filename().string() + " from backup " + marked.error().message);
        return false;
    }
    return true;
}

std::optional<pf::Date> fileModificationDate(const std::filesystem::path& path)
{
    auto dates = pf::fileDates(path);
    // Dates that cannot be read give none, so a caller cannot tell a failed read from a date that
    // is not known.
    return dates.isError() ? std::nullopt : dates.value().modified;
}

std::optional<pf::Date> fileCreationDate(const std::filesystem::path& path)
{
    auto dates = pf::fileDates(path);
    return dates.isError() ? std::nullopt : dates.value().created;
}

void printAppDirectory()
{
    pf::console("app dir:[file://" + applicationLibraryDirectory().string() + "/]");
}

}
