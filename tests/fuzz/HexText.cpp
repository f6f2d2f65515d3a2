// Bytes through the hexadecimal helpers: any bytes written as digits read back as themselves, and a text that
// reads as bytes is written back as the same digits.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Hex.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    for (auto letters : { pf::HexCase::lower, pf::HexCase::upper }) {
        auto text = pf::hexText(bytes, letters);
        auto back = pf::bytesFromHex(text);
        if (text.size() != 2 * size || !back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()))
            std::abort();
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto read = pf::bytesFromHex(text)) {
        std::string lowered(text);
        std::transform(
            lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
        if (read->size() * 2 != size || pf::hexText(*read) != lowered)
            std::abort();
    }
    return 0;
}
