/*
 * Encodes through GLib, then derives the unpadded form by editing the standard text.
 */
#include "platform/core/Base64.h"

#include <glib.h>

#include <memory>

namespace pf {

std::string base64Text(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return {};
    // GLib allocates the text, so g_free must release it.
    std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(bytes.data(), bytes.size()), g_free);
    return encoded ? std::string(encoded.get()) : std::string();
}

std::string base64UrlText(std::span<const std::uint8_t> bytes)
{
    auto text = base64Text(bytes);
    // The single byte 0xFF arrives as /w== and leaves as _w.
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

}
