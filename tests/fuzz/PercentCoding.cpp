// Bytes through percent coding: any text encoded decodes to itself, with or without kept characters, and a text
// that decodes encodes to a text that decodes the same.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/PercentCoding.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view kept : { std::string_view(), std::string_view("!$'()*+,;:/@") }) {
        auto encoded = pf::percentEncoded(text, kept);
        if (pf::percentDecoded(encoded) != std::string(text))
            std::abort();
    }
    if (auto decoded = pf::percentDecoded(text)) {
        if (decoded->size() > size || pf::percentDecoded(pf::percentEncoded(*decoded)) != decoded)
            std::abort();
    }
    return 0;
}
