// The colour book as the user puts it beside the program's documents: every entry read is a named colour whose
// written form is its own.

#include "tests/fuzz/FuzzInput.h"

#include "app/looks/PantoneColors.h"

#include <cstdlib>
#include <fmt/core.h>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto entries = orv::PantoneColors::parseTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& entry : entries) {
        bool inRange
            = entry.r >= 0 && entry.r <= 255 && entry.g >= 0 && entry.g <= 255 && entry.b >= 0 && entry.b <= 255;
        if (entry.name.empty() || !inRange
            || entry.hex != fmt::format("#{:02X}{:02X}{:02X}", entry.r, entry.g, entry.b))
            std::abort();
    }
    return 0;
}
