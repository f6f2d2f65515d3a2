/*
 * Packs files into a zip archive and unpacks one into a folder, copying through a 64 KiB buffer so
 * that no file is held whole in memory. Packing writes a ".partial" sibling and renames it once it
 * is complete, so a failed run leaves no half-written archive under the final name. Unpacking
 * walks the entries in the archive's order and stops at the first failure; files unpacked before
 * it stay. Failures of the zip library come back as `pf::Error`.
 */
#include "app/gallery/ShotZip.h"

#include "platform/core/FileSystem.h"

#include <fmt/core.h>
#include <fstream>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace orv {

namespace {

pf::Error zipError(std::string message)
{
    return pf::Error { pf::ErrorCode::io, std::move(message) };
}

// An absolute name would replace the folder it is joined to, and ".." would climb out of it. Whole
// path parts are compared, so "a/../b" is refused while "a..b" passes.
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

pf::Result<void> zipFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive)
{
    // All files are checked before anything is created, so a missing one leaves an earlier archive
    // untouched.
    for (const auto& file : files)
        if (!std::filesystem::is_regular_file(file))
            return pf::Error { pf::ErrorCode::notFound, fmt::format("no file at {}", file.string()) };
    auto partial = archive;
    partial += ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    zipFile zip = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return zipError(fmt::format("cannot create {}", partial.string()));
    // Closes the archive before removing it, so it may be used only while `zip` is open. The
    // failure of the final `zipClose` below therefore does its own tidying.
    auto fail = [&](std::string message) -> pf::Result<void> {
        zipClose(zip, nullptr);
        std::filesystem::remove(partial, ignored);
        return zipError(std::move(message));
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        // Entries carry the bare file name: "a/1.mov" and "b/1.mov" would both be stored as
        // "1.mov".
        auto name = file.filename().string();
        zip_fileinfo info {};
        // The last argument turns on zip64 for the entry, which large files need.
        if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                Z_DEFAULT_COMPRESSION, 1)
            != ZIP_OK)
            return fail(fmt::format("cannot add {}", name));
        std::ifstream input(file, std::ios::binary);
        while (input) {
            input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read is usually short and fails the stream, yet its bytes count: 150000
            // bytes come as 65536, 65536 and 18928. So they are written before the stream is
            // tested again.
            auto got = input.gcount();
            if (got > 0 && zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got)) != ZIP_OK)
                return fail(fmt::format("cannot write {} (is the disk full?)", name));
        }
        // Reaching the end sets the fail bit as well, so the test is for the bad bit, which a read
        // error sets.
        if (input.bad())
            return fail(fmt::format("cannot read {}", file.string()));
        if (zipCloseFileInZip(zip) != ZIP_OK)
            return fail(fmt::format("cannot finish {}", name));
    }
    // Closing writes the archive's central directory, without which it can't be read, so a failure
    // here counts like a failed write.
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
    const std::function<void(const std::string& entryName)>& onFile)
{
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return pf::Error { pf::ErrorCode::malformed, fmt::format("{} is no zip archive", archive.string()) };
    std::vector<char> buffer(1 << 16);
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        unz_file_info64 info {};
        char nameBuffer[1024] = {};
        // One byte of the zeroed buffer is held back, so that a name that fills the rest still
        // ends in a zero.
        if (unzGetCurrentFileInfo64(zip, &info, nameBuffer, sizeof nameBuffer - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzClose(zip);
            return pf::Error { pf::ErrorCode::malformed, "an entry of the archive cannot be read" };
        }
        std::string name(nameBuffer);
        bool isFolder = !name.empty() && name.back() == '/';
        // Folder entries and refused names are passed over without an error or a call of `onFile`.
        // Folders arise from the paths of their files, so an empty one isn't created.
        if (safeEntryName(name) && !isFolder) {
            auto target = folder / name;
            std::error_code error;
            // The error isn't tested here: without the folder the output can't open, and the check
            // after the copy reports it.
            std::filesystem::create_directories(target.parent_path(), error);
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                unzClose(zip);
                return pf::Error { pf::ErrorCode::malformed, fmt::format("cannot open the entry {}", name) };
            }
            std::ofstream output(target, std::ios::binary | std::ios::trunc);
            int got = 0;
            while ((got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
                output.write(buffer.data(), got);
            // Closed before the check, so that a failure to flush the last bytes shows in the
            // stream's state.
            output.close();
            // Closing an entry that was read to its end compares its checksum, so damaged data can
            // show up only here.
            int closed = unzCloseCurrentFile(zip);
            if (got < 0 || closed != UNZ_OK || !output) {
                unzClose(zip);
                std::filesystem::remove(target, error);
                return pf::Error { pf::ErrorCode::io, fmt::format("cannot unpack {} (damaged archive or full disk)", name) };
            }
            if (onFile)
                onFile(name);
        }
        status = unzGoToNextFile(zip);
    }
    unzClose(zip);
    // The loop ends on any status but OK; only the end of the list means that all entries were
    // seen.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return pf::Error { pf::ErrorCode::malformed, "the archive is damaged" };
    return {};
}

}
