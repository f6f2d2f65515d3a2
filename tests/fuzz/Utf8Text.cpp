// Texts of any bytes through the UTF-8 helpers: a replaced text is always well-formed and well-formed text is kept
// as it is; a prefix never grows past its limit nor ends inside a character; the boundaries step forward and back
// onto each other; decoding and encoding give back a well-formed text.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Utf8.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool wellFormed = pf::isUtf8(text);
    auto replaced = pf::replacingIllFormedUtf8(text);
    if (!pf::isUtf8(replaced) || (wellFormed && replaced != text) || (!wellFormed && replaced == text))
        std::abort();
    if (pf::utf8CodePointCount(replaced) != pf::utf8CodePointCount(text))
        std::abort();
    for (std::size_t limit = 0; limit <= size; limit += 1 + size / 16) {
        auto prefix = pf::utf8Prefix(text, limit);
        if (prefix.size() > limit || text.substr(0, prefix.size()) != prefix || limit - prefix.size() > 3)
            std::abort();
        if (wellFormed && !pf::isUtf8(prefix))
            std::abort();
    }
    std::size_t count = 0;
    std::string decoded;
    for (std::size_t at = 0; at < size;) {
        std::size_t before = at;
        std::size_t next = pf::utf8NextCharacter(text, at);
        if (next <= at || next - at > 4 || pf::utf8PreviousCharacter(text, next) != at
            || pf::utf8CharacterStart(text, next - 1) != at)
            std::abort();
        auto point = pf::decodeUtf8(text, before);
        if (before != next || (wellFormed && !point))
            std::abort();
        pf::appendUtf8(decoded, point.value_or(0xFFFD));
        at = next;
        ++count;
    }
    if (count != pf::utf8CodePointCount(text) || decoded != replaced)
        std::abort();
    return 0;
}
