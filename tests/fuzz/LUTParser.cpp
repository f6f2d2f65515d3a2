// ".cube" colour tables as the user imports them from other grading programs: read, and when read, applied to a
// few colours as the look does to each pixel. A table that reads must have a size it can be applied at.

#include "tests/fuzz/FuzzInput.h"

#include "app/cameradata/LUTParser.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto table = orv::LUTParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.isError())
        return 0;
    if (table.value().size() < 2 || table.value().size() > orv::LUTParser::maximumSize)
        std::abort();
    for (double value : { 0.0, 0.3, 0.5, 1.0, -4.0, 7.0 }) {
        double red = value, green = 1 - value, blue = value / 2;
        table.value().apply(red, green, blue);
    }
    return 0;
}
