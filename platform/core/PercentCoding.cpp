#include "platform/core/PercentCoding.h"

#include <glib.h>

#include <memory>
#include <utility>

namespace pf {

namespace {

// GLib's coders stop at a NUL whatever length they are given, so a text is coded a run between NULs at a time.
template <typename Code> bool eachRunBetweenNuls(std::string_view text, Code&& code)
{
    while (true) {
        auto nul = text.find('\0');
        if (!code(text.substr(0, nul)))
            return false;
        if (nul == std::string_view::npos)
            return true;
        text.remove_prefix(nul + 1);
    }
}

}

std::string percentEncoded(std::string_view text, std::string_view kept)
{
    // A kept NUL, like any NUL, is written "%00".
    std::string allowed(kept.substr(0, kept.find('\0')));
    std::string result;
    result.reserve(text.size());
    bool first = true;
    eachRunBetweenNuls(text, [&](std::string_view run) {
        if (!std::exchange(first, false))
            result += "%00";
        if (run.empty())
            return true;
        std::unique_ptr<char, decltype(&g_free)> encoded(
            g_uri_escape_bytes(reinterpret_cast<const guint8*>(run.data()), run.size(), allowed.c_str()), g_free);
        if (encoded)
            result += encoded.get();
        return true;
    });
    return result;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string result;
    bool first = true;
    // GLib refuses a "%" without two digits after it.
    bool decodes = eachRunBetweenNuls(text, [&](std::string_view run) {
        if (!std::exchange(first, false))
            result.push_back('\0');
        if (run.empty())
            return true;
        std::unique_ptr<GBytes, decltype(&g_bytes_unref)> decoded(
            g_uri_unescape_bytes(run.data(), static_cast<gssize>(run.size()), nullptr, nullptr), g_bytes_unref);
        if (!decoded)
            return false;
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(decoded.get(), &size));
        result.append(data ? data : "", size);
        return true;
    });
    if (!decodes)
        return std::nullopt;
    return result;
}

}
