// Whole-file reads and writes, replacing the target only once the new content is complete.

#include "platform/graphics/FileIO.h"

#include "platform/core/FileSystem.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gfx {

namespace {

pf::ErrorCode codeFor(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return pf::ErrorCode::notFound;
    case EACCES:
    case EPERM:
        return pf::ErrorCode::permissionDenied;
    case EROFS:
        return pf::ErrorCode::readOnly;
    case ENOSPC:
        return pf::ErrorCode::diskFull;
    default:
        return pf::ErrorCode::io;
    }
}

}

pf::Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return pf::Error { codeFor(errno), fmt::format("{}: {}", path.string(), std::strerror(errno)) };
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(file);
    std::fclose(file);
    if (failed)
        return pf::Error { pf::ErrorCode::io, fmt::format("{}: read failed", path.string()) };
    return bytes;
}

pf::Result<void> writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    // Under a name of its own beside the target, then renamed: two writers of one file never share a half file.
    return pf::writeFileAtomically(path, bytes);
}

}
