#include "app/gallerydata/ShotZip.h"

#include "platform/core/Calendar.h"
#include "platform/core/FileSystem.h"

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace orv {

namespace {

pf::Error zipError(std::string message)
{
    return pf::Error { pf::ErrorCode::io, std::move(message) };
}

bool safeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..")
            return false;
    return true;
}

}

pf::Result<void> zipFiles(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive, pf::Date modified)
{
    // The archive format's dates run from 1980 to 2107, in local time.
    auto when = pf::Calendar::gregorian().components(modified);
    if (when.year < 1980)
        when = pf::DateComponents { .year = 1980, .month = 1, .day = 1 };
    if (when.year > 2107)
        when = pf::DateComponents { .year = 2107, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58 };
    // Only plain files go in: a link in the synced folder would pack whatever it points at.
    for (const auto& file : files) {
        std::error_code error;
        auto status = std::filesystem::symlink_status(file, error);
        if (status.type() == std::filesystem::file_type::not_found)
            return pf::Error { pf::ErrorCode::notFound, fmt::format("no file at {}", file.string()) };
        if (status.type() != std::filesystem::file_type::regular)
            return pf::Error { pf::ErrorCode::invalidArgument, fmt::format("{} is no plain file", file.string()) };
    }
    auto partial = archive;
    partial += ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    zipFile zip = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return zipError(fmt::format("cannot create {}", partial.string()));
    auto fail = [&](std::string message) -> pf::Result<void> {
        zipClose(zip, nullptr);
        std::filesystem::remove(partial, ignored);
        return zipError(std::move(message));
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        auto name = file.filename().string();
        zip_fileinfo info {};
        info.tmz_date.tm_year = uInt(when.year);
        info.tmz_date.tm_mon = uInt(when.month - 1);
        info.tmz_date.tm_mday = uInt(when.day);
        info.tmz_date.tm_hour = uInt(when.hour);
        info.tmz_date.tm_min = uInt(when.minute);
        info.tmz_date.tm_sec = uInt(when.second);
        if (zipOpenNewFileInZip64(
                zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1)
            != ZIP_OK)
            return fail(fmt::format("cannot add {}", name));
        // Opened without following a link, so one swapped in since the check above is refused too.
        auto opened = pf::openPlainFile(file, O_RDONLY);
        if (opened.isError())
            return fail(fmt::format("cannot read {} (no plain file)", file.string()));
        int input = opened.value();
        for (;;) {
            auto got = ::read(input, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                ::close(input);
                return fail(fmt::format("cannot read {}", file.string()));
            }
            if (got == 0)
                break;
            if (zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK) {
                ::close(input);
                return fail(fmt::format("cannot write {} (is the disk full?)", name));
            }
        }
        ::close(input);
        if (zipCloseFileInZip(zip) != ZIP_OK)
            return fail(fmt::format("cannot finish {}", name));
    }
    if (zipClose(zip, nullptr) != ZIP_OK) {
        std::filesystem::remove(partial, ignored);
        return zipError("cannot finish the archive (is the disk full?)");
    }
    std::filesystem::rename(partial, archive, ignored);
    if (ignored) {
        std::filesystem::remove(partial, ignored);
        return zipError(fmt::format("cannot move the archive to {}", archive.string()));
    }
    return {};
}

pf::Result<void> unzipInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, UnzipLimits limits)
{
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{} is no zip archive", archive.string()) };
    std::error_code sizeError;
    const auto archiveBytes = std::filesystem::file_size(archive, sizeError);
    std::uint64_t allowed = limits.maximumTotalBytes;
    if (!sizeError)
        allowed
            = std::min<std::uint64_t>(allowed, std::uint64_t(double(archiveBytes) * limits.maximumRatio) + (1u << 20));
    std::error_code spaceError;
    std::filesystem::create_directories(folder, spaceError);
    if (auto space = pf::diskSpace(folder); !space.isError())
        allowed = std::min<std::uint64_t>(
            allowed, std::uint64_t(std::max<std::int64_t>(0, space.value().availableBytes - (64 << 20))));
    std::uint64_t unpacked = 0;
    std::size_t entries = 0;
    auto tooLarge = [&](std::string why) {
        unzClose(zip);
        return pf::Error { pf::ErrorCode::malformed, "the archive is too large: " + why };
    };
    std::vector<char> buffer(1 << 16);
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info {};
        char nameBuffer[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzClose(zip);
            return pf::Error { pf::ErrorCode::malformed, "an entry of the archive cannot be read" };
        }
        std::string name(nameBuffer);
        bool isFolder = !name.empty() && name.back() == '/';
        if (safeEntryName(name) && !isFolder) {
            if (++entries > limits.maximumEntries)
                return tooLarge(fmt::format("more than {} files", limits.maximumEntries));
            auto target = folder / name;
            std::error_code error;
            std::filesystem::create_directories(target.parent_path(), error);
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                unzClose(zip);
                return pf::Error { pf::ErrorCode::malformed, fmt::format("cannot open the entry {}", name) };
            }
            // A link already at the entry's name is replaced, never written through.
            if (std::filesystem::is_symlink(target, error))
                std::filesystem::remove(target, error);
            std::ofstream output(target, std::ios::binary | std::ios::trunc);
            int got = 0;
            bool over = false;
            while ((got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
                unpacked += std::uint64_t(got);
                if (unpacked > allowed) {
                    over = true;
                    break;
                }
                output.write(buffer.data(), got);
            }
            if (over) {
                output.close();
                unzCloseCurrentFile(zip);
                std::filesystem::remove(target, error);
                return tooLarge(fmt::format("it unpacks to more than {} bytes", allowed));
            }
            output.close();
            int closed = unzCloseCurrentFile(zip);
            if (got < 0 || closed != UNZ_OK || !output) {
                unzClose(zip);
                std::filesystem::remove(target, error);
                return pf::Error { pf::ErrorCode::io,
                    fmt::format("cannot unpack {} (damaged archive or full disk)", name) };
            }
            if (onFile)
                onFile(name);
        }
        status = unzGoToNextFile(zip);
    }
    unzClose(zip);
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return pf::Error { pf::ErrorCode::malformed, "the archive is damaged" };
    return {};
}

}
