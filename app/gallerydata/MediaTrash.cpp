#include "app/gallerydata/MediaTrash.h"

#include "app/shell/ProgramFolders.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace orv {

namespace {

pf::Error failure(int code, const std::string& what, const std::filesystem::path& path)
{
    auto kind = code == ENOENT ? pf::ErrorCode::notFound
        : code == EEXIST       ? pf::ErrorCode::alreadyExists
        : code == ENOSPC       ? pf::ErrorCode::diskFull
        : code == EROFS        ? pf::ErrorCode::readOnly
        : code == EACCES       ? pf::ErrorCode::permissionDenied
                               : pf::ErrorCode::io;
    return pf::Error { kind, what + " " + path.string() + ": " + std::strerror(code) };
}

struct Descriptor {
    int fd { -1 };
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        auto step = ::write(fd, bytes, size);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        bytes += step;
        size -= std::size_t(step);
    }
    return true;
}

}

std::filesystem::path mediaTrashFolder()
{
    return shell::programFolder(shell::ProgramFolder::library) / "Deleted Media";
}

bool isPlainFile(const std::filesystem::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

pf::Result<void> moveToMediaTrash(const std::filesystem::path& file)
{
    struct stat info { };
    if (::lstat(file.c_str(), &info) != 0)
        return errno == ENOENT ? pf::Result<void> {} : pf::Result<void> { failure(errno, "Could not trash", file) };
    if (!S_ISREG(info.st_mode)) {
        // No shot's file: whatever it points at is not this program's to keep.
        if (::unlink(file.c_str()) != 0)
            return failure(errno, "Could not remove", file);
        return {};
    }
    auto folder = mediaTrashFolder();
    if (auto made = pf::createDirectories(folder); made.isError())
        return made;
    auto target = folder / file.filename();
    // A second name of the file already trashed (a local copy kept as a link): renaming would leave it in place.
    if (struct stat trashed {};
        ::lstat(target.c_str(), &trashed) == 0 && trashed.st_dev == info.st_dev && trashed.st_ino == info.st_ino) {
        if (::unlink(file.c_str()) != 0)
            return failure(errno, "Could not remove", file);
        return {};
    }
    if (::rename(file.c_str(), target.c_str()) != 0) {
        if (errno != EXDEV)
            return failure(errno, "Could not trash", file);
        // Another volume: a copy first, and the file goes only once the copy is whole.
        // discard: a leftover that stays makes the copy below fail, and that failure is returned
        (void)::unlink(target.c_str());
        if (auto copied = copyPlainFile(file, target); copied.isError())
            return copied;
        if (::unlink(file.c_str()) != 0)
            return failure(errno, "Could not remove", file);
    }
    // Dated by its deletion, so that it is kept its full time from now.
    // discard: the trashed file is kept all the same, only dated by its own time
    (void)::utimensat(AT_FDCWD, target.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    return {};
}

bool restoreFromMediaTrash(const std::string& name, const std::filesystem::path& destination)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    auto source = mediaTrashFolder() / name;
    if (!isPlainFile(source))
        return false;
    struct stat taken { };
    if (::lstat(destination.c_str(), &taken) == 0)
        return false;
    if (::rename(source.c_str(), destination.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    if (copyPlainFile(source, destination).isError())
        return false;
    (void)::unlink(source.c_str()); // discard: the source that stays is a second copy; nothing is lost
    return true;
}

int emptyMediaTrash(double olderThanSeconds)
{
    auto folder = mediaTrashFolder();
    auto names = pf::listDirectory(folder);
    if (names.isError())
        return 0;
    // The files are dated by the file system, so by the machine's own clock.
    struct timespec clock { };
    ::clock_gettime(CLOCK_REALTIME, &clock);
    double now = double(clock.tv_sec) + double(clock.tv_nsec) * 1e-9;
    int removed = 0;
    for (const auto& name : names.value()) {
        auto path = folder / name;
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        double trashed = double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) * 1e-9;
        if (now - trashed > olderThanSeconds && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    if (removed > 0)
        pf::console("Removed " + std::to_string(removed) + " files of shots deleted long ago");
    return removed;
}

pf::Result<void> copyPlainFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    auto opened = pf::openPlainFile(from, O_RDONLY, mediaFileRules);
    if (opened.isError())
        return opened.error();
    Descriptor source { opened.value() };
    struct stat info { };
    if (::fstat(source.fd, &info) != 0)
        return failure(errno, "Could not read", from);
    struct stat taken { };
    if (::lstat(to.c_str(), &taken) == 0)
        return failure(EEXIST, "Could not copy to", to);
    auto partial = pf::temporarySiblingPath(to);
    Descriptor target { ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644) };
    if (target.fd < 0)
        return failure(errno, "Could not write", to);
    auto fail = [&](int code) {
        // discard: a partial copy left is a hidden temporary, removed with the interrupted writes
        (void)::unlink(partial.c_str());
        return failure(code, "Could not write", to);
    };
    char buffer[1 << 16];
    for (;;) {
        auto got = ::read(source.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0)
            break;
        if (!writeAll(target.fd, buffer, std::size_t(got)))
            return fail(errno ? errno : EIO);
    }
    // The copy keeps its original's time, as a sync engine tells versions apart by it.
    struct timespec times[2] = { info.st_atim, info.st_mtim };
    (void)::futimens(target.fd, times); // discard: a copy with a new time only shows as a newer version
    if (::fsync(target.fd) != 0)
        return fail(errno);
    // Linked into place, so a file that appeared meanwhile is never replaced; a volume without links is renamed.
    if (::link(partial.c_str(), to.c_str()) == 0) {
        // discard: a partial copy left is a hidden temporary, removed with the interrupted writes
        (void)::unlink(partial.c_str());
        return {};
    }
    if (errno == EEXIST)
        return fail(EEXIST);
    if (::lstat(to.c_str(), &taken) == 0)
        return fail(EEXIST);
    if (::rename(partial.c_str(), to.c_str()) != 0)
        return fail(errno);
    return {};
}

}
