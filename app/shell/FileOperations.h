#pragma once
// The paths of the program's folders and media files, and the small file operations the gallery, the recorder
// and the exports share. Each operation prints one console line on failure and also returns what happened.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// All functions are synchronous and thread-safe; two callers touching one file are not coordinated.
// The folders are read afresh at each call (the same answer all run long, and a test's home takes effect).

std::filesystem::path applicationDocumentsDirectory();
std::filesystem::path applicationLibraryDirectory();
std::filesystem::path getTempPath();
/// The scratch movie earlier versions recorded into: the temporary folder / "temp.m4v".
std::filesystem::path tempMovieUrl();
/// Where movies are written while they are recorded: the local media folder / ".takes". A take still there when
/// the program starts was cut off, and is settled into the gallery.
std::filesystem::path takesFolder();
/// The take of the movie at the path: the takes folder (created when missing) / the movie's file name.
std::filesystem::path takeUrlFor(const std::filesystem::path& movie);
/// The takes this process is writing now: the gallery settles none of them, since they are not cut off.
void setTakeBeingWritten(const std::filesystem::path& take, bool writing);
bool isTakeBeingWritten(const std::filesystem::path& take);

/// Documents / folder name; the folder is created (without intermediate folders) when missing. A failure prints
/// "didn't make folder" and the path is returned all the same.
std::filesystem::path getGeneralPath(std::string_view folderName);
/// The media folder in use / name.
std::filesystem::path fullPathForItem(std::string_view name);
/// The local media folder / name.
std::filesystem::path localPathForItem(std::string_view name);
std::filesystem::path fullPathForItem(std::string_view name, std::string_view folderName);
std::filesystem::path fullURLforTempItem(std::string_view name);
/// Documents / name + ".png".
std::filesystem::path localUrlForName(std::string_view name);

bool fileExists(const std::filesystem::path&);

/// Copies when nothing is at the destination. An occupied destination is left alone, silently, and reported as
/// alreadyExists; other failures print "Ooops! Something went wrong: " and the reason.
pf::Result<void> copyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
/// Removes the item. Nothing there is reported as notFound without a console line; a failed removal prints
/// "an error during a removing".
pf::Result<void> deletefile(const std::filesystem::path&);
/// Removes the local backup copy: deletefile of the local media folder / the file's name.
pf::Result<void> removeBackup(const std::filesystem::path&);
/// With the synced setting "saveBackupToLocal" on (default), removes the backup copy first; then always the file
/// itself. The result is the main removal's, except that a file already gone with its backup counts as removed.
pf::Result<void> removeOldFileIfExist(const std::filesystem::path&);
/// Removes the scratch movie when there is one, printing "file deleted"; a failure prints "file remove error, "
/// and the reason. Nothing there is notFound, silently.
pf::Result<void> deleteTmpFile();
/// Moves the item; a failure prints the reason.
pf::Result<void> renameFile(const std::filesystem::path& oldPath, const std::filesystem::path& newPath);
/// Writes the text as UTF-8 to Documents / name, replacing an earlier file. Prints nothing on failure.
pf::Result<void> saveStringToTextFile(std::string_view text, std::string_view name);
/// Marks an existing file as excluded from backups; false, with "Error excluding <name> from backup <reason>"
/// printed, when the mark cannot be set; false without a line when no file is there.
bool addSkipBackupAttributeToItem(const std::filesystem::path&);
std::optional<pf::Date> fileModificationDate(const std::filesystem::path&);
std::optional<pf::Date> fileCreationDate(const std::filesystem::path&);
/// Prints "app dir:" followed by the list of the Library folders.
void printAppDirectory();

}
