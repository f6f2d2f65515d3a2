#include "platform/core/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace pf {

namespace {

// ICU's macros take int32_t offsets; texts past 2 GiB are walked in windows of this size, each starting on a
// character boundary.
constexpr std::size_t window = std::size_t { 1 } << 30;

const std::uint8_t* bytesOf(std::string_view text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Calls visit(start, end, codePoint or -1) for each code point from `from`, until it returns false.
template <typename Visit> void walk(std::string_view text, std::size_t from, Visit&& visit)
{
    while (from < text.size()) {
        std::size_t base = from;
        auto length = static_cast<std::int32_t>(std::min(text.size() - base, window));
        const std::uint8_t* bytes = bytesOf(text) + base;
        std::int32_t i = 0;
        // Stop a few bytes short of a window's end so that no sequence is cut by the window itself.
        std::int32_t stop = base + std::size_t(length) == text.size() ? length : length - 4;
        while (i < stop) {
            std::int32_t start = i;
            UChar32 code = 0;
            U8_NEXT(bytes, i, length, code);
            if (!visit(base + std::size_t(start), base + std::size_t(i), code))
                return;
        }
        from = base + std::size_t(i);
    }
}

// The end of the character that starts at `start`.
std::size_t endOfCharacterAt(std::string_view text, std::size_t start)
{
    std::size_t end = text.size();
    walk(text, start, [&](std::size_t, std::size_t after, UChar32) {
        end = after;
        return false;
    });
    return end;
}

}

bool isUtf8(std::string_view text)
{
    bool valid = true;
    walk(text, 0, [&](std::size_t, std::size_t, UChar32 code) {
        valid = code >= 0;
        return valid;
    });
    return valid;
}

std::string replacingIllFormedUtf8(std::string_view text)
{
    if (isUtf8(text))
        return std::string(text);
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    walk(text, 0, [&](std::size_t start, std::size_t end, UChar32 code) {
        if (code < 0)
            result += "\xEF\xBF\xBD";
        else
            result.append(text.substr(start, end - start));
        return true;
    });
    return result;
}

std::string_view utf8Prefix(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    return text.substr(0, utf8CharacterStart(text, limit));
}

std::size_t utf8CharacterStart(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return text.size();
    // Every byte but a continuation byte starts a character; a continuation byte belongs to the nearest such byte
    // before it (at most three back) when that one's sequence reaches it, and is a character of its own otherwise.
    if (!U8_IS_TRAIL(static_cast<std::uint8_t>(text[at])))
        return at;
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        if (!U8_IS_TRAIL(static_cast<std::uint8_t>(text[at - back])))
            return endOfCharacterAt(text, at - back) > at ? at - back : at;
    }
    return at;
}

std::size_t utf8NextCharacter(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return text.size();
    return endOfCharacterAt(text, utf8CharacterStart(text, at));
}

std::size_t utf8PreviousCharacter(std::string_view text, std::size_t at)
{
    if (at == 0)
        return 0;
    at = std::min(at, text.size());
    return utf8CharacterStart(text, at - 1);
}

std::size_t utf8CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    walk(text, 0, [&](std::size_t, std::size_t, UChar32) {
        ++count;
        return true;
    });
    return count;
}

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at)
{
    std::optional<char32_t> decoded;
    if (at >= text.size())
        return decoded;
    walk(text, at, [&](std::size_t, std::size_t end, UChar32 code) {
        at = end;
        if (code >= 0)
            decoded = static_cast<char32_t>(code);
        return false;
    });
    return decoded;
}

void appendUtf8(std::string& text, char32_t point)
{
    if (point > 0x10FFFF || U_IS_SURROGATE(point))
        point = 0xFFFD;
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(point));
    text.append(reinterpret_cast<const char*>(bytes), std::size_t(length));
}

}
