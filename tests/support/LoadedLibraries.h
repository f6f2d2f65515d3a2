#pragma once
// Whether the test process has a shared library loaded, asked by what the library is rather than by one release's
// file name, so a check that a library is not loaded yet cannot hold only because its version moved on.

#include "platform/core/ProcessFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// True when the process maps the library `name`: a library's name without its version ("libavcodec") matches
/// any release of it ("libavcodec.so.59"); a path (one holding a '/') matches that file alone.
inline bool libraryLoaded(std::string_view name)
{
    namespace fs = std::filesystem;
    const bool isPath = name.find('/') != std::string_view::npos;
    std::error_code ignored;
    const std::string wanted = isPath ? fs::weakly_canonical(fs::path(name), ignored).string() : std::string(name);
    // Unread, nothing would seem loaded and a check that a library is not would hold of nothing.
    auto maps = pf::readProcessFile("maps", std::uint64_t(64) << 20);
    if (maps.isError()) {
        ADD_FAILURE() << "the process's mappings cannot be read: " << maps.error();
        return false;
    }
    std::string_view rest = maps.value();
    while (!rest.empty()) {
        auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        auto slash = line.find('/');
        if (slash == std::string_view::npos)
            continue;
        std::string_view mapped = line.substr(slash);
        if (isPath) {
            if (mapped == wanted)
                return true;
            continue;
        }
        auto file = mapped.substr(mapped.rfind('/') + 1);
        if (file.size() > wanted.size() && file.substr(0, wanted.size()) == wanted
            && file.substr(wanted.size()).rfind(".so", 0) == 0)
            return true;
    }
    return false;
}

}
