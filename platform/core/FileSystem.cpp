/*
 * Wraps std::filesystem and POSIX calls so that a failure comes back as an Error, with errno
 * values translated by codeForErrno() and worded by fileError(). Reads open a descriptor, check
 * what it refers to with fstat(), and then share one bounded loop, readOpened(). Atomic writes go
 * to a randomly named sibling, are flushed, and are then renamed over the target, with the folder
 * synced last; that order is what makes them survive a crash. The cleanup functions recognise
 * leftover siblings by the same name pattern, so the code that builds the name and the code that
 * tests it must change together.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace pf {

namespace fsys = std::filesystem;

namespace {

// Codes not listed fall to `io`, among them EXDEV, which moveItem() therefore tests by its raw
// number.
ErrorCode codeForErrno(int value)
{
    switch (value) {
    case ENOENT:
    case ENOTDIR:
        return ErrorCode::notFound;
    case EEXIST:
    case ENOTEMPTY:
        return ErrorCode::alreadyExists;
    case EACCES:
    case EPERM:
        return ErrorCode::permissionDenied;
    case EROFS:
        return ErrorCode::readOnly;
    case ENOSPC:
    case EDQUOT:
        return ErrorCode::diskFull;
    case ENOTSUP:
        return ErrorCode::unsupported;
    case EINVAL:
    case ENAMETOOLONG:
        return ErrorCode::invalidArgument;
    default:
        return ErrorCode::io;
    }
}

// Reads errno, so it must run before any other call that may overwrite it.
std::error_code lastError()
{
    return std::error_code(errno, std::generic_category());
}

// Call it straight after the failing system call; cleanup such as unlink() comes later, because it
// may change errno.
Error errnoError(std::string_view operation, const fsys::path& path)
{
    return fileError(lastError(), operation, path);
}

// Closes its descriptor on every way out of a scope. A negative number is accepted and never
// closed, so the result of open() can be wrapped first and tested afterwards.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Hands ownership to the caller and leaves -1 behind, so the destructor does not close the
    // number a second time.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd { -1 };
};

// One write() may take only part of the data: if 60000 of 100000 bytes are taken, the next call
// starts at offset 60000 with 40000 left. On failure errno is left for the caller to report; an
// empty span succeeds without a write.
bool writeAll(int fd, std::span<const uint8_t> bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            // A signal interrupted the call before it wrote anything, so the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}

// For "a/notes.txt" this gives "a/.notes.txt.<16 hex digits>.tmp". Staying in the target's folder
// keeps the later rename within one directory. The suffix needs 1 + 16 + 4 characters and a
// terminator, 22 of the 24 bytes.
std::string temporarySibling(const fsys::path& target)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(randomUInt64()));
    fsys::path name = target.filename();
    name += suffix;
    return (target.parent_path() / ("." + name.string())).string();
}

bool isTemporarySibling(const std::string& name)
{
    // "." + target + "." + 16 hex digits + ".tmp"
    constexpr size_t suffix = 1 + 16 + 4;
    // The shortest match has a one-character target: 1 + 1 + 21 = 23 characters. This check also
    // keeps the subtraction below from wrapping.
    if (name.size() < 1 + 1 + suffix || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    // For a 23-character name the second dot is at index 2 and the digits fill 3 to 18.
    size_t dot = name.size() - suffix;
    if (name[dot] != '.')
        return false;
    // The cast matters: isxdigit() is undefined for a negative char, which a non-ASCII file name
    // can contain.
    for (size_t i = dot + 1; i < dot + 17; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Seconds 10 and 500000000 nanoseconds give 10.5. A double cannot keep every nanosecond of a
// present-day time.
std::optional<Date> dateOf(const struct statx_timestamp& stamp)
{
    return Date::fromSecondsSince1970(static_cast<double>(stamp.tv_sec) + stamp.tv_nsec / 1e9);
}

}

// Creates nothing on disk. Each call draws a new random number, so the caller must keep the name
// it got.
fsys::path temporarySiblingPath(const fsys::path& target)
{
    return temporarySibling(target);
}

Error fileError(const std::error_code& error, std::string_view operation, const fsys::path& path)
{
    ErrorCode code = ErrorCode::io;
    // Only in these two categories is the number an errno value; an error of another category
    // keeps `io`.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        code = codeForErrno(error.value());
    std::string message(operation);
    message += " ";
    message += path.string();
    message += ": ";
    message += error.message();
    return Error { code, std::move(message) };
}

// Errors are dropped, so a path whose status cannot be read, for instance under a folder without
// search permission, counts as missing.
bool fileExists(const fsys::path& path)
{
    std::error_code error;
    return fsys::exists(path, error);
}

bool isDirectory(const fsys::path& path)
{
    std::error_code error;
    return fsys::is_directory(path, error);
}

Result<void> createDirectories(const fsys::path& path)
{
    std::error_code error;
    fsys::create_directories(path, error);
    if (error)
        return fileError(error, "Could not create the folder", path);
    // Success depends on the outcome as well as the error code: a folder, or a link to one, must
    // stand at the path afterwards.
    if (!isDirectory(path))
        return Error { ErrorCode::alreadyExists, "Could not create the folder " + path.string() + ": a file is there" };
    return {};
}

Result<void> copyItem(const fsys::path& from, const fsys::path& to)
{
    std::error_code error;
    // Follows links, so a link to a folder is copied as a folder.
    auto status = fsys::status(from, error);
    if (error)
        return fileError(error, "Could not copy", from);
    // Looks at the link itself, so even a dangling link at the destination counts as an item in
    // the way.
    if (fsys::exists(fsys::symlink_status(to, error)))
        return Error { ErrorCode::alreadyExists, "Could not copy to " + to.string() + ": an item is already there" };
    // A free destination leaves its "not found" code in `error`, which must not be taken for a
    // failure of the copy.
    error.clear();
    if (fsys::is_directory(status))
        fsys::copy(from, to, fsys::copy_options::recursive, error);
    else
        fsys::copy_file(from, to, fsys::copy_options::none, error);
    if (error)
        return fileError(error, "Could not copy " + from.string() + " to", to);
    return {};
}

Result<void> moveItem(const fsys::path& from, const fsys::path& to)
{
    std::error_code error;
    // Tests the link and not its target, so a dangling link can be moved too.
    if (!fsys::exists(fsys::symlink_status(from, error)))
        return Error { ErrorCode::notFound, "Could not move " + from.string() + ": nothing is there" };
    if (fsys::exists(fsys::symlink_status(to, error)))
        return Error { ErrorCode::alreadyExists, "Could not move to " + to.string() + ": an item is already there" };
    error.clear();
    // Refuse, rather than replace, an item that appears at the destination after the check above.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // The kernel or the file system may not support the no-replace flag; a plain rename is then
    // used, with the check above as the only guard against replacing an item. Where EINVAL had
    // another cause, such as moving a folder into itself, the plain rename reports it.
    if (errno == EINVAL || errno == ENOSYS)
        fsys::rename(from, to, error);
    else
        error = lastError();
    // A rename cannot cross file systems. The source is removed only once the copy has succeeded,
    // so a failed copy leaves it in place.
    if (error && error.value() == EXDEV) {
        if (auto copied = copyItem(from, to); copied.isError())
            return copied;
        return removeItem(from);
    }
    if (error)
        return fileError(error, "Could not move " + from.string() + " to", to);
    return {};
}

Result<void> removeItem(const fsys::path& path)
{
    std::error_code error;
    // Checked first because remove_all() treats a missing path as success. A link is removed
    // itself, and its target stays.
    if (!fsys::exists(fsys::symlink_status(path, error)))
        return Error { ErrorCode::notFound, "Could not remove " + path.string() + ": nothing is there" };
    fsys::remove_all(path, error);
    if (error)
        return fileError(error, "Could not remove", path);
    return {};
}

Result<std::vector<std::string>> listDirectory(const fsys::path& path)
{
    std::error_code error;
    fsys::directory_iterator iterator(path, error);
    if (error)
        return fileError(error, "Could not list", path);
    std::vector<std::string> names;
    for (fsys::directory_iterator end; iterator != end; iterator.increment(error)) {
        if (error)
            return fileError(error, "Could not list", path);
        names.push_back(iterator->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops before its
    // own check; without this one a partial list would pass as complete.
    if (error)
        return fileError(error, "Could not list", path);
    // The order is by character value, not by language: "B" comes before "a", and "file10" before
    // "file2".
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

/// The rest of an open file, at most `limit` bytes of it.
Result<std::vector<uint8_t>> readOpened(int fd, const fsys::path& path, std::uint64_t sizeHint, std::uint64_t limit)
{
    std::vector<uint8_t> bytes;
    // The hint only saves reallocations. It is capped by the limit, and the loop decides how much
    // is really read.
    bytes.reserve(static_cast<size_t>(std::min(sizeHint, limit)));
    uint8_t buffer[65536];
    while (bytes.size() < limit) {
        // Never asks for more than the limit leaves: with a limit of 70000, the first read asks
        // for 65536 bytes and, if that is filled, the next for 4464.
        auto wanted = static_cast<size_t>(std::min<std::uint64_t>(sizeof buffer, limit - bytes.size()));
        ssize_t step = ::read(fd, buffer, wanted);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            return errnoError("Could not read", path);
        }
        if (step == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + step);
    }
    return bytes;
}

Error refused(const PlainFileRules& rules, const fsys::path& path, std::string_view why)
{
    return Error { rules.refusal, "Refused " + path.string() + ": " + std::string(why) };
}

}

Result<std::vector<uint8_t>> readFile(const fsys::path& path, std::uint64_t maxBytes)
{
    // O_NONBLOCK lets a FIFO without a writer open at once instead of waiting; reading a regular
    // file is not affected.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return errnoError("Could not read", path);
    // Asks the descriptor and not the path, so the checks hold for the very file that is read even
    // if the path is replaced meanwhile.
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return errnoError("Could not read", path);
    // A folder opens for reading without an error, so it has to be caught here.
    if (S_ISDIR(info.st_mode))
        return Error { ErrorCode::invalidArgument, "Could not read " + path.string() + ": it is a folder" };
    if (!S_ISREG(info.st_mode))
        return Error { ErrorCode::malformed, "Could not read " + path.string() + ": it is not a regular file" };
    auto tooLong = [&] {
        return Error { ErrorCode::malformed,
            "Could not read " + path.string() + ": it holds more than " + std::to_string(maxBytes) + " bytes" };
    };
    const auto size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (size > maxBytes)
        return tooLong();
    // One byte past the bound tells a file that grew while it was read (or a /proc file, which gives no size).
    auto bytes = readOpened(
        fd.get(), path, size, maxBytes == std::numeric_limits<std::uint64_t>::max() ? maxBytes : maxBytes + 1);
    // With a maxBytes of 100, up to 101 bytes are read and the 101st causes the refusal. The
    // largest 64-bit bound is passed unchanged above, since adding one would wrap it to 0.
    if (!bytes.isError() && bytes.value().size() > maxBytes)
        return tooLong();
    return bytes;
}

Result<int> openPlainFile(const fsys::path& path, int flags, const PlainFileRules& rules, unsigned mode)
{
    // O_NOFOLLOW concerns only the last part of the path; links among its parent folders are still
    // followed.
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        // ELOOP is how open() answers O_NOFOLLOW when the path ends in a link.
        if (errno == ELOOP)
            return refused(rules, path, "it is a symbolic link");
        // ENXIO comes from a socket, or from a FIFO opened for writing only while nobody reads it.
        if (errno == ENXIO)
            return refused(rules, path, "it is not a regular file");
        return errnoError("Could not open", path);
    }
    // Takes ownership before the checks, so each refusal below closes the descriptor.
    FileDescriptor opened(fd);
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return errnoError("Could not open", path);
    if (!S_ISREG(info.st_mode))
        return refused(rules, path, "it is not a regular file");
    if (rules.ownFile && info.st_uid != ::geteuid())
        return refused(rules, path, "it belongs to another user");
    // Mode 0664 is refused for its group write bit, while 0644 passes: being readable by others is
    // allowed here.
    if (rules.ownFile && (info.st_mode & (S_IWGRP | S_IWOTH)))
        return refused(rules, path, "other users may change it");
    return opened.release();
}

Result<std::vector<uint8_t>> readPlainFile(const fsys::path& path, const PlainFileRules& rules)
{
    auto opened = openPlainFile(path, O_RDONLY, rules);
    if (opened.isError())
        return opened.error();
    // openPlainFile() leaves closing to its caller, and this takes that over.
    FileDescriptor fd(opened.value());
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        return errnoError("Could not read", path);
    auto size = static_cast<std::uint64_t>(info.st_size);
    const auto limit = rules.maxBytes.value_or(defaultReadLimit);
    if (size > limit)
        return refused(rules, path, "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(limit));
    // With a cap of its own, the file is read only as far as its size when opened: one of 10 bytes
    // that grows meanwhile still gives its first 10.
    if (rules.maxBytes)
        return readOpened(fd.get(), path, size, size);
    // One byte past the bound tells a file that grew past it while it was read.
    auto bytes = readOpened(fd.get(), path, size, limit + 1);
    // The limit here is always defaultReadLimit, so the one added to it above cannot overflow.
    if (!bytes.isError() && bytes.value().size() > limit)
        return refused(rules, path, "it grew to more than " + std::to_string(limit) + " bytes while it was read");
    return bytes;
}

// The bytes are taken as they are: encoding is not checked, and line ends and null characters
// stay.
Result<std::string> readTextFile(const fsys::path& path, std::uint64_t maxBytes)
{
    auto bytes = readFile(path, maxBytes);
    if (bytes.isError())
        return bytes.error();
    return std::string(bytes.value().begin(), bytes.value().end());
}

namespace {

/// The bytes written whole under a temporary name beside `path`, flushed to disk first when `flush` says so; the
/// temporary's name, or the error with nothing left behind.
Result<std::string> writeTemporarySibling(
    const fsys::path& path, std::span<const uint8_t> bytes, mode_t mode, bool flush)
{
    std::string temporary = temporarySibling(path);
    // O_EXCL fails on a name already taken instead of writing into that file. The mode applies
    // from creation, so an ownerOnly file has no moment with wider permissions.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0)
        return errnoError("Could not write", path);
    // The order counts: write, flush, close, stopping at the first failure. The close is checked
    // because some file systems report a write error only there; if an earlier step fails, the
    // destructor closes the descriptor.
    if (!writeAll(fd.get(), bytes) || (flush && ::fsync(fd.get()) != 0) || ::close(fd.release()) != 0) {
        // Built before unlink(), which may change errno; it names the target, which the caller
        // knows, and not the temporary.
        Error error = errnoError("Could not write", path);
        ::unlink(temporary.c_str());
        return error;
    }
    return temporary;
}

// A bare "notes.txt" has an empty parent path, which open() would reject, so it becomes ".".
fsys::path folderOf(const fsys::path& path)
{
    return path.parent_path().empty() ? fsys::path(".") : path.parent_path();
}

/// Makes the renames into a folder durable; a folder that cannot be synced still holds the new files.
void syncFolder(const fsys::path& folder)
{
    // A file's new name is stored in its folder, so flushing the file alone does not make the
    // rename durable.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0)
        ::fsync(folderFd.get());
}

}

Result<void> writeFileAtomically(const fsys::path& path, std::span<const uint8_t> bytes, FileAccess access)
{
    // Flushed before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    auto temporary = writeTemporarySibling(path, bytes, access == FileAccess::ownerOnly ? 0600 : 0644, true);
    if (temporary.isError())
        return temporary.error();
    // Replaces the target in one step. The result is a new file, so it has the mode chosen above
    // and not the old target's, and a link at the path is itself replaced.
    if (::rename(temporary.value().c_str(), path.c_str()) != 0) {
        Error error = errnoError("Could not write", path);
        ::unlink(temporary.value().c_str());
        return error;
    }
    syncFolder(folderOf(path));
    return {};
}

Result<void> writeFilesAtomically(std::span<const FileWrite> files)
{
    std::vector<std::string> temporaries;
    temporaries.reserve(files.size());
    // Removes from the given index on, because temporaries already renamed no longer exist under
    // these names.
    auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i)
            ::unlink(temporaries[i].c_str());
    };
    // Every file's bytes first, none of them flushed on its own.
    for (const auto& file : files) {
        // Adds one name per file in the same order, so temporaries[i] belongs to files[i] in the
        // loops below.
        auto temporary = writeTemporarySibling(file.path, file.bytes, 0644, false);
        if (temporary.isError()) {
            removeTemporaries(0);
            return temporary.error();
        }
        temporaries.push_back(std::move(temporary.value()));
    }
    // Then each volume they lie on flushed once, before any of them takes its target's place.
    std::vector<dev_t> synced;
    std::vector<fsys::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        fsys::path folder = folderOf(files[i].path);
        // Must stay ahead of the `continue` below: a file on a volume already synced still has a
        // folder whose renames need syncing.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
        // The device number tells volumes apart: files on volumes A, A and B lead to two syncs,
        // not three.
        struct stat info { };
        if (::stat(temporaries[i].c_str(), &info) != 0
            || std::find(synced.begin(), synced.end(), info.st_dev) != synced.end())
            continue;
        FileDescriptor fd(::open(temporaries[i].c_str(), O_RDONLY | O_CLOEXEC));
        // syncfs() flushes the whole file system that holds the descriptor, so one temporary
        // stands for all those on its volume.
        if (fd.get() < 0 || ::syncfs(fd.get()) != 0) {
            Error error = errnoError("Could not write", files[i].path);
            removeTemporaries(0);
            return error;
        }
        synced.push_back(info.st_dev);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            Error error = errnoError("Could not write", files[i].path);
            // If the third of five renames fails, i is 2 and temporaries 2, 3 and 4 are removed;
            // the first two targets already have their new content.
            removeTemporaries(i);
            return error;
        }
    // The renames made durable, each folder once.
    for (const auto& folder : folders)
        syncFolder(folder);
    return {};
}

Result<void> writeFileAtomically(const fsys::path& path, std::string_view text, FileAccess access)
{
    return writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), access);
}

// O_TRUNC empties an existing file before the first new byte is written, so a failure can leave it
// short. The mode counts only when the file is created.
Result<void> writeFile(const fsys::path& path, std::span<const uint8_t> bytes)
{
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return errnoError("Could not write", path);
    if (!writeAll(fd.get(), bytes))
        return errnoError("Could not write", path);
    // Closed by hand because the destructor would ignore an error that close() reports.
    if (::close(fd.release()) != 0)
        return errnoError("Could not write", path);
    return {};
}

// Follows links, so a link gives the size of its target.
Result<uint64_t> fileSize(const fsys::path& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return errnoError("Could not read the attributes of", path);
    return static_cast<uint64_t>(info.st_size);
}

Result<FileDates> fileDates(const fsys::path& path)
{
    // statx() is used because plain stat() has no creation time on Linux.
    struct statx info { };
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_BTIME, &info) != 0)
        return errnoError("Could not read the attributes of", path);
    FileDates dates;
    // The mask tells which fields were really filled in; without this bit `created` stays empty
    // instead of showing 1970.
    if (info.stx_mask & STATX_BTIME)
        dates.created = dateOf(info.stx_btime);
    if (info.stx_mask & STATX_MTIME)
        dates.modified = dateOf(info.stx_mtime);
    return dates;
}

Result<DiskSpace> diskSpace(const fsys::path& path)
{
    struct statvfs info { };
    if (::statvfs(path.c_str(), &info) != 0)
        return errnoError("Could not read the volume of", path);
    DiskSpace space;
    // Block counts are in units of f_frsize: 1000 blocks of 4096 give 4096000 bytes. Both sides
    // are widened first so that the product is computed in 64 bits.
    space.totalBytes = static_cast<int64_t>(info.f_blocks) * static_cast<int64_t>(info.f_frsize);
    space.availableBytes = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
    return space;
}

Result<void> setExcludedFromBackup(const fsys::path& path, bool excluded)
{
    if (!fileExists(path))
        return Error { ErrorCode::notFound, "Could not mark " + path.string() + ": nothing is there" };
    if (excluded) {
        // Stores the single character without a terminator. Flags of 0 create or replace, so
        // marking an item twice succeeds.
        if (::setxattr(path.c_str(), excludedFromBackupAttribute, "1", 1, 0) != 0)
            return errnoError("Could not mark as excluded from backup", path);
        return {};
    }
    // ENODATA means there was no mark, so clearing an unmarked item succeeds.
    if (::removexattr(path.c_str(), excludedFromBackupAttribute) != 0 && errno != ENODATA)
        return errnoError("Could not clear the backup exclusion of", path);
    return {};
}

Result<bool> isExcludedFromBackup(const fsys::path& path)
{
    char value[8];
    ssize_t length = ::getxattr(path.c_str(), excludedFromBackupAttribute, value, sizeof value);
    // The length is tested first because an empty attribute leaves the buffer unset. "1" gives
    // true; "0" or an empty value gives false.
    if (length >= 0)
        return length >= 1 && value[0] == '1';
    // A file system without extended attributes cannot hold the mark, so the answer is false and
    // not an error.
    if (errno == ENODATA || errno == ENOTSUP)
        return false;
    return errnoError("Could not read the backup exclusion of", path);
}

int removeInterruptedWritesBelow(const fsys::path& folder)
{
    // The walk below yields only what lies inside the folder, so the folder itself is handled
    // first.
    int removed = removeInterruptedWrites(folder, 0);
    std::error_code error;
    // Folders only, and never through a link: a folder linked into the tree is someone else's.
    for (auto it = fsys::recursive_directory_iterator(folder, fsys::directory_options::none, error);
         !error && it != fsys::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code kind;
        // is_directory() follows links, so the link test is needed as well.
        if (it->is_directory(kind) && !it->is_symlink(kind))
            removed += removeInterruptedWrites(it->path(), 0);
    }
    return removed;
}

// An error that stops the listing ends the work quietly, and the count so far is returned.
int removeInterruptedWrites(const fsys::path& folder, double minimumAgeSeconds)
{
    std::error_code error;
    int removed = 0;
    auto now = fsys::file_time_type::clock::now();
    for (auto it = fsys::directory_iterator(folder, error); !error && it != fsys::directory_iterator();
         it.increment(error)) {
        const auto name = it->path().filename().string();
        // An error from a single entry does not end the loop: `continue` runs the increment first,
        // which resets `error` before it is tested.
        if (!isTemporarySibling(name) || !it->is_regular_file(error))
            continue;
        auto written = it->last_write_time(error);
        // A file written 10 seconds ago is kept under the default of 60, since its writer may
        // still be about to rename it.
        if (error || std::chrono::duration<double>(now - written).count() < minimumAgeSeconds)
            continue;
        // remove() gives false when the file is already gone, so only files this call deleted are
        // counted.
        if (fsys::remove(it->path(), error))
            ++removed;
    }
    return removed;
}

}
