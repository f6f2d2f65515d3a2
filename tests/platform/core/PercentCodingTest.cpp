/*
 * Runs percentEncoded() and percentDecoded() over tables of texts, first as a round trip and then
 * with decoding alone on input the encoder wouldn't write. Refused input is expected as an empty
 * optional, not as a partly decoded text.
 */
#include "platform/core/PercentCoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(PercentCodingTest, EveryByteButTheUnreservedAndTheKeptIsEscaped)
{
    struct Case {
        std::string text;
        std::string kept;
        std::string encoded;
    };
    // Escaping works on bytes, not characters: the two bytes C3 A9 of one accented letter become
    // %C3%A9. The text with a NUL is built with its length, as it would otherwise end at the NUL.
    const Case cases[] = {
        { "", "", "" },
        { "AZaz09-._~", "", "AZaz09-._~" },
        { "a b&c=d/e?f#g", "", "a%20b%26c%3Dd%2Fe%3Ff%23g" },
        { "a b&c=d/e", "/", "a%20b%26c%3Dd/e" },
        { "100%", "", "100%25" },
        { "+", "", "%2B" },
        { "\xC3\xA9t\xC3\xA9", "", "%C3%A9t%C3%A9" },
        { std::string("a\0b", 3), "", "a%00b" },
        { "\xFF\x80", "", "%FF%80" },
        { "!$'()*+,;:/@&=", "!$'()*+,;:/@", "!$'()*+,;:/@%26%3D" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(pf::percentEncoded(c.text, c.kept), c.encoded);
        // Decoding isn't told which characters were kept. It needn't be, since a kept character
        // stands for itself.
        EXPECT_EQ(pf::percentDecoded(c.encoded), c.text);
    }
}

TEST(PercentCodingTest, DecodingTakesEitherCaseAndRefusesABareSign)
{
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    // A plus sign stays a plus sign and doesn't become a blank. A percent sign needs two
    // hexadecimal digits after it, so "%2g" fails on its second one.
    const Case cases[] = {
        { "%c3%A9", "\xC3\xA9" },
        { "a+b", "a+b" },
        { "plain", "plain" },
        { "%00", std::string("\0", 1) },
        { "%", std::nullopt },
        { "a%2", std::nullopt },
        { "%zz", std::nullopt },
        { "%2g", std::nullopt },
        { "100% sure", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pf::percentDecoded(c.text), c.decoded);
    }
}
