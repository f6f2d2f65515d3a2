#include "platform/graphics/ExifFacts.h"

#include "platform/graphics/Exiv2ModuleInternal.h"

#include "platform/core/LoadedLibrary.h"

#include <algorithm>
#include <string_view>

namespace gfx {

namespace {

// Every form keeps its EXIF block near its start under one of these names (JPEG's APP1 "Exif", PNG's "eXIf",
// WebP's "EXIF", HEIF's "Exif" item): a picture without any of them in its first MiB has none, and does not load
// the module.
bool mayHoldExif(std::span<const std::uint8_t> bytes)
{
    std::string_view start(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1 << 20));
    return std::ranges::any_of(std::initializer_list<std::string_view> { "Exif", "eXIf", "EXIF" },
        [&](std::string_view name) { return start.find(name) != std::string_view::npos; });
}

}

void* exiv2ModuleSymbol(const char* name)
{
    // The module lies beside this library, in the build as where it is installed.
    static const char inThisLibrary = 0;
    return pf::loadedSymbol(pf::moduleBeside(&inThisLibrary, ORV_EXIV2_MODULE).c_str(), name,
        "pictures are not turned upright, nor their places and cameras read, and no picture is given its place and "
        "lens");
}

ExifFacts readExifFacts(std::span<const std::uint8_t> bytes)
{
    ExifFacts facts;
    if (bytes.empty() || !mayHoldExif(bytes))
        return facts;
    static auto* const read
        = reinterpret_cast<decltype(&orv_read_exif_facts)>(exiv2ModuleSymbol("orv_read_exif_facts"));
    if (read && !read(bytes.data(), bytes.size(), facts))
        facts = {};
    return facts;
}

}
