/*
 * Checks that turning numbers and bytes into hexadecimal text and back loses nothing in either
 * case, and that malformed text is refused whole.
 */
#include "platform/core/Hex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HexTest, DigitsOfEitherCaseAndNothingElse)
{
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(pf::hexDigitValue(pf::hexDigit(unsigned(value))), value);
        EXPECT_EQ(pf::hexDigitValue(pf::hexDigit(unsigned(value), pf::HexCase::upper)), value);
    }
    // The explicit length keeps what follows the embedded zero byte. In ASCII, '/', ':', '@' and
    // '`' border the digit and letter ranges, catching a bound that is off by one.
    for (char c : std::string("gG/:@`\0 \xFF-x", 12))
        EXPECT_EQ(pf::hexDigitValue(c), -1) << int(c);
}

TEST(HexTest, BytesAsPairsOfDigitsAndBack)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {
        { {}, "", "" },
        { { 0x00 }, "00", "00" },
        { { 0x0F, 0xF0, 0xAB, 0x19 }, "0ff0ab19", "0FF0AB19" },
        { { 0xFF, 0x7F, 0x80 }, "ff7f80", "FF7F80" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(pf::hexText(c.bytes), c.lower);
        EXPECT_EQ(pf::hexText(c.bytes, pf::HexCase::upper), c.upper);
        EXPECT_EQ(pf::bytesFromHex(c.lower), c.bytes);
        EXPECT_EQ(pf::bytesFromHex(c.upper), c.bytes);
    }
    EXPECT_EQ(pf::bytesFromHex("aB"), (std::vector<std::uint8_t> { 0xAB })) << "cases mixed";
    // Covers odd lengths, a bad digit in either half of a pair, spaces, a sign and a prefix.
    for (const char* refused : { "0", "abc", "0g", "g0", " 00", "00 ", "-1", "0x00" })
        EXPECT_EQ(pf::bytesFromHex(refused), std::nullopt) << refused;
}
