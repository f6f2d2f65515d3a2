#pragma once
// Whether the test process has a shared library loaded, asked by what the library is rather than by one release's
// file name, so a check that a library is not loaded yet cannot hold only because its version moved on.

#include <filesystem>
#include <fstream>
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
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        std::string_view mapped = std::string_view(line).substr(slash);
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
