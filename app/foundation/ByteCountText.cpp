/*
 * Turns byte counts into short texts by dividing by a decimal unit, writing the quototient with a
 * fixed number of places and then dropping the zeros that carry nothing. The number formatting
 * goes through std::to_chars, which ignores the locale, so the decimal sign is a point everywhere.
 */
#include "app/foundation/ByteCountText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orv {

namespace {

std::string fixed(double value, int places)
{
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (written.ec != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    return std::string(buffer, written.ptr);
}

std::string trimmed(std::string text)
{
    // Without a point the zeros are part of the number: "100" must not shrink to "1".
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // A small negative value can round to zero and keep its sign: -40,000 bytes in megabytes give
    // "-0.0", then "-0", and finally "0".
    return text == "-0" ? "0" : text;
}

}

std::string fixedTwoDecimals(double value)
{
    return fixed(value, 2);
}

std::string decimalByteCountText(int64_t bytes)
{
    if (bytes == 0)
        return "Zero KB";
    // The magnitude is taken as a double, since negating the lowest int64_t would overflow. The
    // sign comes back later because the texts are made from the original count.
    double magnitude = std::fabs(static_cast<double>(bytes));
    if (magnitude < 1000)
        return std::to_string(bytes) + (magnitude == 1 ? " byte" : " bytes");
    struct Unit {
        double size;
        const char* name;
        int places;
    };
    static constexpr Unit units[] = {
        { 1e15, "PB", 2 },
        { 1e12, "TB", 2 },
        { 1e9, "GB", 2 },
        { 1e6, "MB", 1 },
        { 1e3, "KB", 0 },
    };
    // The units run from largest to smallest, so the first one reached is the right one. The
    // choice is made before rounding: 999,999 bytes stay in KB and read "1000 KB", while
    // 12,500,000,000 bytes become "12.50" and then "12.5 GB".
    for (const auto& unit : units) {
        if (magnitude >= unit.size) {
            std::string number = trimmed(fixed(static_cast<double>(bytes) / unit.size, unit.places));
            return number + " " + unit.name;
        }
    }
    return std::to_string(bytes) + " bytes";
}

std::string fileByteCountText(int64_t bytes)
{
    return decimalByteCountText(bytes);
}

std::string megabyteCountText(int64_t bytes)
{
    return trimmed(fixed(static_cast<double>(bytes) / 1e6, 1));
}

}
