/*
 * Tries the plain name, then numbers from 2 between stem and last extension: a taken "a.tar.gz"
 * gives "a.tar 2.gz".
 */
#include "platform/ui/UniquePath.h"

#include "platform/core/FileSystem.h"

#include <fmt/format.h>

namespace ui {

std::filesystem::path firstFreePath(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    auto candidate = folder / name;
    auto stem = name.stem().string();
    auto extension = name.extension().string();
    for (int number = 2; pf::fileExists(candidate); ++number)
        candidate = folder / fmt::format("{} {}{}", stem, number, extension);
    return candidate;
}

}
