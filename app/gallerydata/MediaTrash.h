#pragma once
// MediaTrash: this machine's own place for the files of deleted shots, from which a shot that comes back takes them,
// and the reading and copying of media files that another machine (or anyone who can write the synced folder) made.

#include "platform/core/FileSystem.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orv {

// A shot deleted on one machine comes back when another machine changed it later, so its files are never destroyed
// at once: they wait here, outside every synced folder, until they are old. All functions are safe from any thread.

/// "Deleted Media" in the program's library folder.
std::filesystem::path mediaTrashFolder();
/// Moves the file into the trash, dated now. A file trashed earlier under that name keeps it: this one takes the next
/// numbered name (trashedName()), up to mediaTrashCopiesOfAName of them. Nothing at the path is no error; a link or
/// anything else that is no plain file is removed, never followed.
pf::Result<void> moveToMediaTrash(const std::filesystem::path& file);
/// Moves the file first trashed under that name to the destination; false when the trash holds no such plain file or
/// the destination is taken.
bool restoreFromMediaTrash(const std::string& name, const std::filesystem::path& destination);
/// The name the `copy`th file trashed under `name` is kept as: the name itself for the first, then a number before
/// the extension ("1700000000.5_thumb (2).png").
std::string trashedName(const std::string& name, int copy);
/// How many files of one name the trash keeps.
inline constexpr int mediaTrashCopiesOfAName = 20;
/// Removes what was trashed longer ago than that; gives how many files went.
int emptyMediaTrash(double olderThanSeconds);
/// How long a deleted shot's files wait for it to come back.
inline constexpr double mediaTrashKeepsSeconds = 30 * 24 * 60 * 60;

/// Copies a plain file without following a link at either end: the source must be a plain file itself (a link, a
/// pipe or a device is refused) and the copy is written under a temporary name and renamed into place, so a reader
/// never sees half of it. Fails with alreadyExists when something is at the destination.
pf::Result<void> copyPlainFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// Whether a plain file (not a link to one) is at the path.
bool isPlainFile(const std::filesystem::path&);
/// How the gallery reads a media file (pf::readPlainFile): a link, a pipe, a device or a folder is refused with
/// Error{invalidArgument}, a missing file is Error{notFound}.
inline constexpr pf::PlainFileRules mediaFileRules { .refusal = pf::ErrorCode::invalidArgument };

}
