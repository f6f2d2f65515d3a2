/*
 * Turns a capture time into text for file names and back: one pair of functions writes the stem,
 * the other pair cuts a stem out of a file name and parses it strictly.
 */
#include "app/gallerydata/StemText.h"

#include "platform/core/Random.h"

#include <charconv>
#include <cmath>
#include <fmt/core.h>

namespace orv {

std::string stemText(double seconds)
{
    if (!std::isfinite(seconds))
        return "0.0";
    // A double in fixed notation needs at most some 330 characters, mostly zeros of very small
    // values, so 400 always suffice and the error code needs no check.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string newFileStem(double seconds)
{
    return fmt::format("{}-{:08x}", stemText(seconds), std::uint32_t(pf::randomUInt64()));
}

std::string stemOfPropertyListName(std::string_view fileName)
{
    // The decimal point is followed by a digit, so "1700000000.5-3f9a2c71.plist" is cut only
    // before ".plist".
    auto at = fileName.find(".p");
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(0, at));
}

std::optional<double> stemValue(std::string_view stem)
{
    constexpr std::size_t randomPart = 9;
    // A dash at position 0 is a minus sign and stays for the number parse.
    if (auto dash = stem.find('-'); dash != std::string_view::npos && dash > 0) {
        auto part = stem.substr(dash + 1);
        bool hex
            = part.size() == randomPart - 1 && part.find_first_not_of("0123456789abcdef") == std::string_view::npos;
        if (!hex || dash + randomPart != stem.size())
            return std::nullopt;
        stem = stem.substr(0, dash);
    }
    if (stem.empty())
        return std::nullopt;
    double value = 0;
    auto result = std::from_chars(stem.data(), stem.data() + stem.size(), value, std::chars_format::fixed);
    // Fixed format stops at an exponent, so "1e9" leaves text unread and is refused; "inf" parses
    // but fails the finite check.
    if (result.ec != std::errc() || result.ptr != stem.data() + stem.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}
