#include "app/gallerydata/StemText.h"

#include <charconv>
#include <cmath>

namespace orv {

std::string stemText(double seconds)
{
    if (!std::isfinite(seconds))
        return "0.0";
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string stemOfPropertyListName(std::string_view fileName)
{
    auto at = fileName.find(".p");
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(0, at));
}

std::optional<double> stemValue(std::string_view stem)
{
    if (stem.empty())
        return std::nullopt;
    double value = 0;
    auto result = std::from_chars(stem.data(), stem.data() + stem.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != stem.data() + stem.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}
