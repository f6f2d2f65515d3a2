// Whole-file reads and writes, replacing the target only once the new content is complete.

#include "platform/graphics/FileIO.h"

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
    auto temporary = path;
    temporary += ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return pf::Error { codeFor(errno), fmt::format("{}: {}", path.string(), std::strerror(errno)) };
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int err = errno;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::remove(temporary.c_str());
        return pf::Error { codeFor(err), fmt::format("{}: write failed: {}", path.string(), std::strerror(err)) };
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        err = errno;
        std::remove(temporary.c_str());
        return pf::Error { codeFor(err), fmt::format("{}: {}", path.string(), std::strerror(err)) };
    }
    return {};
}

}
