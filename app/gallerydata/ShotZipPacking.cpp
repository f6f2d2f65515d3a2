// The module that packs and unpacks shot archives with libarchive; loaded by ShotZip.cpp on the first archive, so
// libarchive and the libraries it brings stay out of start-up.

#include "app/gallerydata/ShotZipPacking.h"

#include "app/gallerydata/FileDescriptor.h"
#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"

#include <fmt/core.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

pf::Error zipError(std::string message)
{
    // For failures while packing; the unpacking code builds its errors itself, because a damaged
    // or oversized archive is malformed rather than an input or output failure.
    return pf::Error { pf::ErrorCode::io, std::move(message) };
}

struct ReadArchiveFree {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
// Freeing a writer that is still open also closes it, which may write to its file. That is why the
// code below frees the writer before it removes or moves the file.
struct WriteArchiveFree {
    void operator()(archive* handle) const { archive_write_free(handle); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveFree>;
using WriteArchive = std::unique_ptr<archive, WriteArchiveFree>;

/// The folders and file an entry's name leads to below the folder unpacked into; none for a name that would leave
/// it (absolute, with "..", with a backslash) or names no file.
std::optional<std::vector<std::string>> safeEntryParts(const std::string& name)
{
    // A trailing slash names a folder, which has no file to write.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        // The last part has no slash after it, so the npos from find() is cut to the length. For
        // "a/b" the parts end at 1 and 3, and start then becomes 4, past the length, which ends
        // the loop.
        auto end = std::min(name.find('/', start), name.size());
        auto part = name.substr(start, end - start);
        // Refused anywhere in the name, even in "a/../b", which would end up inside. Whole parts
        // are compared, so a file called "..a" is accepted.
        if (part == "..")
            return std::nullopt;
        // Empty and "." parts lead nowhere and are dropped: "shots/.//a.png" yields "shots" and
        // "a.png".
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

/// The folder `parts` below the open folder `base`, made as needed, never reached through a link; -1 when something
/// other than a folder is in the way.
int openFolderBelow(int base, const std::vector<std::string>& parts)
{
    // Works on a duplicate, since the loop closes each folder it leaves and the caller's base must
    // stay open. With no parts the duplicate itself is returned, so the caller owns the result
    // either way.
    int folder = ::fcntl(base, F_DUPFD_CLOEXEC, 0);
    for (const auto& part : parts) {
        if (folder < 0)
            return -1;
        // Something already there is no failure yet; the open below decides whether it is a real
        // folder, as O_DIRECTORY refuses a file and O_NOFOLLOW a link.
        if (::mkdirat(folder, part.c_str(), 0755) != 0 && errno != EEXIST) {
            ::close(folder);
            return -1;
        }
        // Opened relative to the folder just reached, so names further up are not looked up again
        // and renaming them meanwhile cannot lead elsewhere.
        int next = ::openat(folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    return folder;
}

/// A new, empty plain file `name` in the open folder, replacing a file, link, FIFO or device there (never writing
/// through a link nor waiting on a FIFO); -1 when it cannot be made (a folder of that name, say).
int createPlainFile(int folder, const std::string& name)
{
    struct stat there { };
    // When nothing has the name the call fails and the open below makes the file. A link is
    // examined itself, not its target, and is unlinked here.
    if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode)) {
        if (S_ISDIR(there.st_mode) || ::unlinkat(folder, name.c_str(), 0) != 0)
            return -1;
    }
    // O_NOFOLLOW and O_NONBLOCK cover what may appear after the check above: a link makes the open
    // fail, and a FIFO without a reader fails at once instead of waiting.
    int file = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0)
        return -1;
    // Checks what was really opened, since a FIFO that has a reader would open without an error.
    struct stat opened { };
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

pf::Result<void> packFiles(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive, pf::Date modified)
{
    // The archive format's dates run from 1980 to 2107, in local time (which is how the writer stores them).
    auto calendar = pf::Calendar::gregorian();
    auto when = calendar.components(modified);
    if (when.year < 1980)
        modified = calendar.date(1980, 1, 1, 0, 0, 0);
    // Zip times advance in steps of two seconds, so 58 is the last second they can hold.
    if (when.year > 2107)
        modified = calendar.date(2107, 12, 31, 23, 59, 58);
    const auto stamp = static_cast<std::time_t>(std::floor(modified.secondsSince1970));
    // Only plain files go in: a link in the synced folder would pack whatever it points at.
    for (const auto& file : files) {
        // All files are checked before anything is created, so a refusal here leaves nothing on
        // disk. A status that cannot be read is not a regular file either and gets the second
        // error.
        std::error_code error;
        auto status = std::filesystem::symlink_status(file, error);
        if (status.type() == std::filesystem::file_type::not_found)
            return pf::Error { pf::ErrorCode::notFound, fmt::format("no file at {}", file.string()) };
        if (status.type() != std::filesystem::file_type::regular)
            return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("{} is no plain file", file.string()) };
    }
    // Beside the target, hence normally on the same file system, where the rename at the end
    // replaces an earlier archive in one step. A leftover of the same name is removed first.
    auto partial = archive;
    partial += ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    WriteArchive zip { archive_write_new() };
    if (!zip || archive_write_set_format_zip(zip.get()) != ARCHIVE_OK
        || archive_write_set_options(zip.get(), "zip:compression=deflate") != ARCHIVE_OK
        || archive_write_open_filename(zip.get(), partial.c_str()) != ARCHIVE_OK)
        return zipError(fmt::format("cannot create {}", partial.string()));
    // Frees the writer before removing the file, so that closing it cannot write after the
    // removal.
    auto fail = [&](std::string message) -> pf::Result<void> {
        zip.reset();
        std::filesystem::remove(partial, ignored);
        return zipError(std::move(message));
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        // Only the last part of the path is kept: "photos/a.png" goes in as "a.png".
        auto name = file.filename().string();
        // Opened without following a link, so one swapped in since the check above is refused too.
        auto opened = pf::openPlainFile(file, O_RDONLY);
        if (opened.isError())
            return fail(fmt::format("cannot read {} (no plain file)", file.string()));
        Descriptor input { opened.value() };
        struct stat facts { };
        // Asked of the open descriptor, so the size belongs to the very file that is read below.
        if (::fstat(input.fd, &facts) != 0)
            return fail(fmt::format("cannot read {}", file.string()));
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // The size is declared before the data, so the loop must deliver exactly this many bytes.
        // With 100 declared, an 80-byte read-through ends as "shrank" and a 101st byte as "grew".
        archive_entry_set_size(entry.get(), facts.st_size);
        archive_entry_set_mtime(entry.get(), stamp, 0);
        if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK)
            return fail(fmt::format("cannot add {}", name));
        std::int64_t written = 0;
        for (;;) {
            auto got = ::read(input.fd, buffer.data(), buffer.size());
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return fail(fmt::format("cannot read {}", file.string()));
            if (got == 0)
                break;
            // Tested before the write, because the entry takes no more than its declared size.
            if (written + got > facts.st_size)
                return fail(fmt::format("{} grew while it was packed", file.string()));
            if (archive_write_data(zip.get(), buffer.data(), std::size_t(got)) != got)
                return fail(fmt::format("cannot write {} (is the disk full?)", name));
            written += got;
        }
        if (written != facts.st_size)
            return fail(fmt::format("{} shrank while it was packed", file.string()));
        if (archive_write_finish_entry(zip.get()) != ARCHIVE_OK)
            return fail(fmt::format("cannot finish {}", name));
    }
    // Closing writes the central directory, without which the archive is incomplete. It is called
    // explicitly because the deleter ignores the result of freeing.
    if (archive_write_close(zip.get()) != ARCHIVE_OK) {
        zip.reset();
        std::filesystem::remove(partial, ignored);
        return zipError("cannot finish the archive (is the disk full?)");
    }
    zip.reset();
    // Unlike in the removals, the error code is read here, and a failed move leaves the earlier
    // archive in place.
    std::filesystem::rename(partial, archive, ignored);
    if (ignored) {
        std::filesystem::remove(partial, ignored);
        return zipError(fmt::format("cannot move the archive to {}", archive.string()));
    }
    return {};
}

pf::Result<void> unpackInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, UnzipLimits limits)
{
    auto noZip = pf::Error { pf::ErrorCode::malformed, fmt::format("{} is no zip archive", archive.string()) };
    // Only zip archives, read from their central directory; no other format and no compression filter around them.
    ReadArchive zip { archive_read_new() };
    if (!zip || archive_read_support_format_zip(zip.get()) != ARCHIVE_OK)
        return pf::Error { pf::ErrorCode::io, "cannot read zip archives" };
    auto opened = pf::openPlainFile(archive, O_RDONLY);
    if (opened.isError())
        return noZip;
    Descriptor input { opened.value() };
    struct stat facts { };
    if (::fstat(input.fd, &facts) != 0 || archive_read_open_fd(zip.get(), input.fd, 1 << 16) != ARCHIVE_OK)
        return noZip;
    archive_entry* entry = nullptr;
    // The first header is read before the folder is made, so a file that is no zip leaves no
    // trace. The end of the archive is accepted at once: an empty zip unpacks to nothing and
    // succeeds.
    int status = archive_read_next_header(zip.get(), &entry);
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN && status != ARCHIVE_EOF)
        return noZip;

    // Besides the ratio every archive gets a flat 1 MiB, so that a tiny one is not refused for
    // compressing well. With the default limits, 10,000 bytes may unpack to 1,000,000 + 1,048,576
    // = 2,048,576 bytes.
    std::uint64_t allowed = std::min<std::uint64_t>(
        limits.maximumTotalBytes, std::uint64_t(double(facts.st_size) * limits.maximumRatio) + (1u << 20));
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error of making the folders is not looked at, because this open fails if there is none.
    // The given folder may itself be a link; the ban on links applies to what lies below it.
    Descriptor top { ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
    if (top.fd < 0)
        return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack into {}", folder.string()) };
    // Keeps 64 MiB of the disk free: 100 MiB available allows 36 MiB. The floor of 0 keeps a
    // negative difference from turning into a huge unsigned number. If the space cannot be read,
    // the earlier limit stands.
    if (auto space = pf::diskSpace(folder); !space.isError())
        allowed = std::min<std::uint64_t>(
            allowed, std::uint64_t(std::max<std::int64_t>(0, space.value().availableBytes - (64 << 20))));
    std::uint64_t unpacked = 0;
    std::size_t entries = 0;
    auto tooLarge = [](std::string why) {
        return pf::Error { pf::ErrorCode::malformed, "the archive is too large: " + why };
    };
    std::vector<char> buffer(1 << 16);
    // The first pass uses the header read above. A warning still leaves a usable entry, and moving
    // to the next header passes over the data of a skipped one.
    for (; status == ARCHIVE_OK || status == ARCHIVE_WARN; status = archive_read_next_header(zip.get(), &entry)) {
        if (++entries > limits.maximumEntries)
            return tooLarge(fmt::format("more than {} entries", limits.maximumEntries));
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = utf8 ? utf8 : archive_entry_pathname(entry);
        if (!raw)
            continue;
        // Copied, because the pointer belongs to the entry, which the next header overwrites.
        std::string name(raw);
        // Plain files only: a folder is made when a file needs it; links, devices and FIFOs are never made.
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry))
            continue;
        auto parts = safeEntryParts(name);
        if (!parts)
            continue;
        // A copy, taken before pop_back() destroys the original. What remains are the folders,
        // none for a name like "a.png", which then goes straight into the top folder.
        auto leaf = parts->back();
        parts->pop_back();
        Descriptor parent { openFolderBelow(top.fd, *parts) };
        if (parent.fd < 0)
            return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack {}: its folder cannot be made", name) };
        Descriptor output { createPlainFile(parent.fd, leaf) };
        if (output.fd < 0)
            return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack {}: no file can be made there", name) };
        auto discard = [&] {
            output.reset();
            // discard: the refused entry's part is gone either way; a file that stays is replaced by the next import
            (void)::unlinkat(parent.fd, leaf.c_str(), 0);
        };
        for (;;) {
            auto got = archive_read_data(zip.get(), buffer.data(), buffer.size());
            if (got == 0)
                break;
            // Warnings are negative as well, so any doubt about an entry's data refuses the
            // archive.
            if (got < 0) {
                discard();
                return pf::Error { pf::ErrorCode::malformed, fmt::format("cannot unpack {} (damaged archive)", name) };
            }
            // Summed over all entries and tested before the write, so no byte beyond the limit
            // reaches the disk.
            unpacked += std::uint64_t(got);
            if (unpacked > allowed) {
                discard();
                return tooLarge(fmt::format("it unpacks to more than {} bytes", allowed));
            }
            if (!writeAll(output.fd, buffer.data(), std::size_t(got))) {
                discard();
                return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack {} (is the disk full?)", name) };
            }
        }
        // Some file systems report a failed write only on closing. The descriptor is set to -1
        // first, so that nothing later closes the same number again.
        if (::close(std::exchange(output.fd, -1)) != 0) {
            discard();
            return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack {} (is the disk full?)", name) };
        }
        // Called once the file is closed and complete, with the name as the archive spells it, "."
        // parts included.
        if (onFile)
            onFile(name);
    }
    // The loop also ends on a read error; files unpacked before it stay in the folder.
    if (status != ARCHIVE_EOF)
        return pf::Error { pf::ErrorCode::malformed, "the archive is damaged" };
    return {};
}

}

}

// ShotZip.cpp finds this function by its name as text, which C linkage keeps plain. Renaming it on
// one side only would show up at run time, as a missing module.
extern "C" void orv_zip_files(const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive,
    pf::Date modified, pf::Result<void>& result)
{
    result = orv::packFiles(files, archive, modified);
}

extern "C" void orv_unzip_into(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, orv::UnzipLimits limits, pf::Result<void>& result)
{
    // Overwrites the "module is missing" error that the caller put into the result beforehand.
    result = orv::unpackInto(archive, folder, onFile, limits);
}
