// Bytes through the base64 helpers: any bytes written in either alphabet read back as themselves by GLib's own
// decoder, the address-safe text being the standard one with '-' and '_' for '+' and '/' and no padding.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Base64.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    auto standard = pf::base64Text(bytes);
    if (standard.size() != (size + 2) / 3 * 4)
        std::abort();
    gsize length = 0;
    std::unique_ptr<guchar, decltype(&g_free)> back(g_base64_decode(standard.c_str(), &length), g_free);
    if (length != size || (size > 0 && !std::equal(bytes.begin(), bytes.end(), back.get())))
        std::abort();
    auto safe = pf::base64UrlText(bytes);
    std::string expected = standard.substr(0, standard.find('='));
    std::replace(expected.begin(), expected.end(), '+', '-');
    std::replace(expected.begin(), expected.end(), '/', '_');
    if (safe != expected)
        std::abort();
    return 0;
}
