/*
 * Checks the UTF-8 helpers on well-formed and ill-formed text: validation, replacement, counting,
 * cutting to a byte limit, stepping between characters, and decoding and encoding single code
 * points. One idea ties them together: an ill-formed part counts as a character of its own, so
 * every helper can walk over any bytes without stopping. Positions and limits are byte offsets,
 * while counts are in code points. The tables hold the bytes as escapes, so the results do not
 * depend on the source file's encoding.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// U+FFFD, the replacement character, which takes three bytes in UTF-8.
const std::string replacement = "\xEF\xBF\xBD";

std::string times(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

}

TEST(Utf8Test, WellFormedTextIsKeptAndEachIllFormedPartReplaced)
{
    const std::string r = replacement;
    struct Case {
        const char* what;
        // A std::string and not a character pointer, because one case holds a NUL; its length is
        // given explicitly there.
        std::string text;
        bool wellFormed;
        std::string replaced;
        // Each replaced part counts as one: "ab" followed by a four-byte sequence cut short gives
        // 3.
        std::size_t codePoints;
    };
    // A part is the longest run that could still begin a valid character. E2 82 could, so both
    // bytes share one replacement. E0 80 could not, because E0 must be followed by A0 or more, so
    // E0 80 AF gives three. The surrogates after ED and the values past U+10FFFF after F4 fall
    // apart in the same way.
    const Case cases[] = {
        { "empty", "", true, "", 0 },
        { "ASCII", "Night", true, "Night", 5 },
        { "a NUL is a character", std::string("a\0b", 3), true, std::string("a\0b", 3), 3 },
        { "two bytes", "\xC3\xA9", true, "\xC3\xA9", 1 },
        { "three bytes", "\xE2\x82\xAC", true, "\xE2\x82\xAC", 1 },
        { "four bytes", "\xF0\x9F\x8E\xAC", true, "\xF0\x9F\x8E\xAC", 1 },
        { "the last code point", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF", 1 },
        { "the last before the surrogates", "\xED\x9F\xBF", true, "\xED\x9F\xBF", 1 },
        { "the first after the surrogates", "\xEE\x80\x80", true, "\xEE\x80\x80", 1 },
        { "a noncharacter is well-formed", "\xEF\xBF\xBF", true, "\xEF\xBF\xBF", 1 },
        { "a stray continuation byte", "a\x80z", false, "a" + r + "z", 3 },
        { "two stray continuation bytes", "\x80\xBF", false, r + r, 2 },
        { "C0, never a lead byte", "\xC0\xAF", false, r + r, 2 },
        { "C1, never a lead byte", "\xC1\xBF", false, r + r, 2 },
        { "a three-byte overlong form", "\xE0\x80\xAF", false, r + r + r, 3 },
        { "a four-byte overlong form", "\xF0\x80\x80\xAF", false, r + r + r + r, 4 },
        { "a high surrogate", "\xED\xA0\x80", false, r + r + r, 3 },
        { "a low surrogate", "\xED\xBF\xBF", false, r + r + r, 3 },
        { "past U+10FFFF", "\xF4\x90\x80\x80", false, r + r + r + r, 4 },
        { "a lead byte past U+10FFFF", "\xF5\x80\x80\x80", false, r + r + r + r, 4 },
        { "FF", "\xFF", false, r, 1 },
        { "a three-byte sequence cut short is one part", "\xE2\x82z", false, r + "z", 2 },
        { "a four-byte sequence cut short at the end", "ab\xF0\x9F\x8E", false, "ab" + r, 3 },
        { "a lead byte alone before another", "\xC3\xC3\xA9", false, r + "\xC3\xA9", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pf::isUtf8(c.text), c.wellFormed);
        EXPECT_EQ(pf::replacingIllFormedUtf8(c.text), c.replaced);
        // The repaired text must itself pass the check, whatever went in.
        EXPECT_TRUE(pf::isUtf8(pf::replacingIllFormedUtf8(c.text)));
        EXPECT_EQ(pf::utf8CodePointCount(c.text), c.codePoints);
    }
}

TEST(Utf8Test, APrefixNeverEndsInsideACharacter)
{
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* what;
        std::string text;
        std::size_t limit;
        std::string prefix;
    };
    // In "a€b" the euro sign takes bytes 1 to 3. A limit of 4 ends right behind it, while limits
    // of 2 and 3 fall inside and drop back to 1. The sequence cut short is written as two literals
    // because the letter a is a hexadecimal digit and would otherwise be read as part of the
    // escape.
    const Case cases[] = {
        { "shorter than the limit", "abc", 10, "abc" },
        { "as long as the limit", "abc", 3, "abc" },
        { "ASCII cut", "abcdef", 4, "abcd" },
        { "nothing", "abc", 0, "" },
        { "at a boundary", "a" + euro + "b", 4, "a" + euro },
        { "inside a character, after its first byte", "a" + euro + "b", 2, "a" },
        { "inside a character, before its last byte", "a" + euro + "b", 3, "a" },
        { "inside a four-byte character", "\xF0\x9F\x8E\xAC\xF0\x9F\x8E\xAC", 7, "\xF0\x9F\x8E\xAC" },
        { "stray continuation bytes are characters of their own", "\x80\x80\x80\x80\x80", 3, "\x80\x80\x80" },
        { "a sequence cut short is one character",
            "\xE2\x82"
            "a",
            1, "" },
        { "after an ill-formed lead byte", "\xFF\x80\x80", 2, "\xFF\x80" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pf::utf8Prefix(c.text, c.limit), c.prefix);
    }
}

TEST(Utf8Test, BoundariesStepOverWholeCharacters)
{
    // "a", "é" (2 bytes), "€" (3), "🎬" (4), a stray continuation byte, "z".
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC\x80z";
    // Running sums of the characters' lengths: 1, 2, 3, 4, 1 and 1 bytes, ending at the text's
    // size of 12.
    const std::vector<std::size_t> boundaries = { 0, 1, 3, 6, 10, 11, 12 };
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pf::utf8NextCharacter(text, boundaries[i]), boundaries[i + 1]);
        EXPECT_EQ(pf::utf8PreviousCharacter(text, boundaries[i + 1]), boundaries[i]);
        // Every byte of a character must lead to the same start and the same end: for the euro
        // sign, offsets 3, 4 and 5 give 3 and 6.
        for (std::size_t at = boundaries[i]; at < boundaries[i + 1]; ++at) {
            EXPECT_EQ(pf::utf8CharacterStart(text, at), boundaries[i]) << at;
            EXPECT_EQ(pf::utf8NextCharacter(text, at), boundaries[i + 1]) << at;
        }
        // In a one-byte character this offset is the start itself, and the step back would rightly
        // go to the character before.
        if (boundaries[i + 1] - boundaries[i] > 1) {
            EXPECT_EQ(pf::utf8PreviousCharacter(text, boundaries[i + 1] - 1), boundaries[i]) << "from inside";
        }
    }
    EXPECT_EQ(pf::utf8CharacterStart(text, text.size()), text.size());
    EXPECT_EQ(pf::utf8CharacterStart(text, text.size() + 5), text.size());
    EXPECT_EQ(pf::utf8NextCharacter(text, text.size()), text.size());
    EXPECT_EQ(pf::utf8PreviousCharacter(text, 0), 0u);
    // An offset past the end counts as the end: 17 is taken as 12, and the character before that
    // is the "z" at 11.
    EXPECT_EQ(pf::utf8PreviousCharacter(text, text.size() + 5), 11u);
}

TEST(Utf8Test, CodePointsDecodeAndEncode)
{
    struct Case {
        char32_t point;
        std::string encoded;
    };
    // The points sit on both sides of each change in length: 7F and 80, 7FF and 800, FFFF and
    // 10000.
    const Case cases[] = {
        { U'A', "A" },
        { 0x7F, "\x7F" },
        { 0x80, "\xC2\x80" },
        { 0x7FF, "\xDF\xBF" },
        { 0x800, "\xE0\xA0\x80" },
        { 0xFFFF, "\xEF\xBF\xBF" },
        { 0x10000, "\xF0\x90\x80\x80" },
        { 0x10FFFF, "\xF4\x8F\xBF\xBF" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point));
        std::string appended;
        pf::appendUtf8(appended, c.point);
        EXPECT_EQ(appended, c.encoded);
        std::size_t at = 0;
        // The offset is passed in and moved on by the decoder, so it must end just behind the
        // bytes it read.
        EXPECT_EQ(pf::decodeUtf8(c.encoded, at), c.point);
        EXPECT_EQ(at, c.encoded.size());
    }
    // The first and last surrogate, the first value past the range, and the largest value the type
    // holds; none has a UTF-8 form.
    for (char32_t unencodable : { char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), char32_t(0xFFFFFFFF) }) {
        std::string appended;
        pf::appendUtf8(appended, unencodable);
        EXPECT_EQ(appended, replacement) << unsigned(unencodable);
    }
    // An ill-formed part decodes to nothing, and the walk goes on after it.
    const std::string text = "\xE2\x82z";
    std::size_t at = 0;
    // No value can mean an ill-formed part or the end of the text. The offset tells them apart:
    // here it moves from 0 to 2, at the end it stays at 3.
    EXPECT_EQ(pf::decodeUtf8(text, at), std::nullopt);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(pf::decodeUtf8(text, at), U'z');
    EXPECT_EQ(pf::decodeUtf8(text, at), std::nullopt);
    EXPECT_EQ(at, 3u) << "the end stays the end";
}

TEST(Utf8Test, ALongTextIsWalkedToItsEnd)
{
    const std::string text = times("\xF0\x9F\x8E\xAC", 100000) + "\xE2\x82";
    EXPECT_FALSE(pf::isUtf8(text));
    EXPECT_EQ(pf::utf8CodePointCount(text), 100001u);
    // The two bytes cut short at the end become the three of the replacement, hence one byte more.
    EXPECT_EQ(pf::replacingIllFormedUtf8(text).size(), text.size() + 1);
}
