#pragma once
// File and folder operations that report failure as a Result and never throw.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace pf {

/// Space on the volume that holds a path, in bytes.
struct DiskSpace {
    int64_t totalBytes { 0 };
    int64_t availableBytes { 0 }; // What an unprivileged program may still write.

    bool operator==(const DiskSpace&) const = default;
};

/// The dates the file system keeps for an item; either may be missing (not every file system records creation).
struct FileDates {
    std::optional<Date> created;
    std::optional<Date> modified;

    bool operator==(const FileDates&) const = default;
};

// All functions here are safe to call from any thread; two callers touching one file are not coordinated.

/// Turns an error_code from the file system into our error, naming the operation and the path.
Error fileError(const std::error_code&, std::string_view operation, const std::filesystem::path&);

/// True when a file, folder or other item exists at the path (a dangling link counts as missing).
bool fileExists(const std::filesystem::path&);
bool isDirectory(const std::filesystem::path&);

/// Creates the folder and every missing parent; succeeds when the folder already exists.
Result<void> createDirectories(const std::filesystem::path&);

/// Copies a file or a whole folder. Fails with alreadyExists when something is at the destination.
Result<void> copyItem(const std::filesystem::path& from, const std::filesystem::path& to);
/// Moves (renames) an item; across volumes it copies and then removes the source.
/// Fails with alreadyExists when something is at the destination.
Result<void> moveItem(const std::filesystem::path& from, const std::filesystem::path& to);
/// Removes a file or a folder with everything in it. Fails with notFound when nothing is there.
Result<void> removeItem(const std::filesystem::path&);

/// The names of the items in a folder, sorted.
Result<std::vector<std::string>> listDirectory(const std::filesystem::path&);

/// The most readFile() and readTextFile() read unless told otherwise.
inline constexpr std::uint64_t defaultReadLimit = std::uint64_t(256) << 20;
/// A whole file. One longer than `maxBytes` (however it grows while read) is refused with `malformed`, as is anything
/// but a regular file (a FIFO or device is not waited on); a folder is an `invalidArgument`.
Result<std::vector<uint8_t>> readFile(const std::filesystem::path&, std::uint64_t maxBytes = defaultReadLimit);
Result<std::string> readTextFile(const std::filesystem::path&, std::uint64_t maxBytes = defaultReadLimit);

/// What a file another program, user or machine may have put there must be for openPlainFile() and readPlainFile()
/// to take it. Whatever the rules, a symbolic link is not followed, a FIFO or device is not waited on, and anything
/// but a regular file is refused.
struct PlainFileRules {
    /// Only a file this user controls (a key, an identity): owned by this user and writable by nobody else, so that
    /// a file another user planted there is never taken as the program's own.
    bool ownFile { false };
    /// The largest file readPlainFile() reads, defaultReadLimit when none is given; a larger one is refused unread.
    /// openPlainFile() does not look at it.
    std::optional<std::uint64_t> maxBytes;
    /// The code a refusal carries, for callers that tell a refused file apart from one that is missing or unreadable.
    ErrorCode refusal { ErrorCode::malformed };
};
/// A file only this user controls (a key, an identity); one refused is permissionDenied.
inline constexpr PlainFileRules ownFileRules { .ownFile = true, .refusal = ErrorCode::permissionDenied };

/// Opens a file under those rules; a refused one fails with `rules.refusal`, saying why ("Refused <path>: it is a
/// symbolic link"). `flags` are open(2)'s (O_CREAT makes a missing file with `mode`). The caller closes the
/// descriptor.
Result<int> openPlainFile(const std::filesystem::path&, int flags, const PlainFileRules& = {}, unsigned mode = 0644);
/// The whole of such a file. One that grows while it is read is taken as far as its size when opened if it has a
/// size cap of its own, to its end otherwise, and refused once it grows past defaultReadLimit.
Result<std::vector<uint8_t>> readPlainFile(const std::filesystem::path&, const PlainFileRules& = {});
/// Who may read a file the program writes: everyone the folder lets in, or only this user (secrets).
enum class FileAccess { shared, ownerOnly };

/// Writes the whole file so that a crash leaves either the old or the new content: a temporary file in the same
/// folder, flushed to disk, then renamed over the target. An ownerOnly file is never readable by others, not even
/// for a moment.
Result<void> writeFileAtomically(
    const std::filesystem::path&, std::span<const uint8_t> bytes, FileAccess = FileAccess::shared);
Result<void> writeFileAtomically(const std::filesystem::path&, std::string_view text, FileAccess = FileAccess::shared);
/// One file of a batch that writeFilesAtomically() writes.
struct FileWrite {
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
};
/// Writes many files as writeFileAtomically() writes one, flushed to disk once for the whole batch rather than once
/// for each file: every temporary file written, each volume that holds them synced, then each renamed over its
/// target and each folder's renames made durable. A crash leaves every target with its old or its new content. A
/// failure (the error names its file) before the renames changes no target; a rename that fails leaves the targets
/// before it new and those after it old. No temporary file of the batch stays.
Result<void> writeFilesAtomically(std::span<const FileWrite>);
/// A hidden name beside the target (".<name>.<16 hex digits>.tmp"), the kind writeFileAtomically() writes under
/// before renaming over the target: a file written there and renamed into place is whole or absent, and one a kill
/// left behind is cleared by removeInterruptedWrites().
std::filesystem::path temporarySiblingPath(const std::filesystem::path& target);
/// Removes the temporary files writeFileAtomically() leaves when the program is killed mid-write (hidden
/// ".<name>.<16 hex digits>.tmp" siblings) from the folder, those older than the age given; gives how many.
int removeInterruptedWrites(const std::filesystem::path& folder, double minimumAgeSeconds = 60);
/// The same in the folder and every folder below it (not through links), whatever their age: for a program that
/// holds the folder alone, at its start, when any such file is what an earlier run left.
int removeInterruptedWritesBelow(const std::filesystem::path& folder);
/// Writes in place, replacing any earlier file (not crash-safe; for scratch files).
Result<void> writeFile(const std::filesystem::path&, std::span<const uint8_t> bytes);

Result<uint64_t> fileSize(const std::filesystem::path&);
Result<FileDates> fileDates(const std::filesystem::path&);

/// Total and available space of the volume that holds the path.
Result<DiskSpace> diskSpace(const std::filesystem::path&);

/// The extended attribute that marks an item as excluded from backups.
inline constexpr const char* excludedFromBackupAttribute = "user.orvane.excluded-from-backup";
Result<void> setExcludedFromBackup(const std::filesystem::path&, bool excluded);
Result<bool> isExcludedFromBackup(const std::filesystem::path&);

}
