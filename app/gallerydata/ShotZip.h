#pragma once
// Zip archives of shot files: packing files flat under their own names, and unpacking an archive into a folder.

#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv {

// Both functions are synchronous and safe from any thread; they touch only the files named.

/// Packs the files, deflated at the default level, each at the top level under its own name, in the given order,
/// every entry dated `modified` in the local time zone (the archive's dates carry no zone; before 1980, which they
/// cannot hold, reads as 1 January 1980). The archive is written beside its target and moved over it at the end,
/// so an earlier archive is replaced only by a complete one. A missing source file fails the whole archive.
pf::Result<void> zipFiles(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive, pf::Date modified);

/// What an archive from outside may unpack to; counted as the bytes come out, never from what the archive claims.
struct UnzipLimits {
    std::uint64_t maximumTotalBytes { std::uint64_t(2) << 30 };
    /// Entries of every kind, those left out included.
    std::size_t maximumEntries { 256 };
    /// Unpacked bytes per byte of archive (a shot's pictures hardly compress).
    double maximumRatio { 100 };
};

/// Unpacks every plain file entry into the folder (sub-folders as the archive names them), replacing files there,
/// and calls `onFile` with each entry's name right after writing it. An entry whose name would land outside the
/// folder (an absolute name or one with "..") is skipped, and so are links, devices and FIFOs: only plain files and
/// the folders they need are made. A link already at an entry's name is replaced, never written through; a folder
/// reached through a link fails the archive. A file that is no zip archive fails before anything is written.
/// An archive past a limit, or larger than the free space of the folder's disk, fails with Error{malformed} ("too
/// large") as soon as that is seen; the entry being unpacked is removed, the ones before it stay.
pf::Result<void> unzipInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, UnzipLimits = {});

}
