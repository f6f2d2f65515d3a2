/*
 * Checks the reading of a coordinate typed as plain degrees, as degrees with hemisphere letters,
 * or as degrees, minutes and seconds, along with the regular expression helper. Text in no
 * accepted form, or outside the range of latitude or longitude, gives an empty optional.
 */
#include "app/gallerydata/CoordinateTextParser.h"

#include <gtest/gtest.h>

namespace {

TEST(CoordinateTextParserTest, TheThreeWrittenForms)
{
    struct Case {
        std::string text;
        std::optional<loc::Coordinate> expected;
        const char* why;
    };
    using C = loc::Coordinate;
    // Minutes count as 1/60 and seconds as 1/3600 of a degree: 0°7'39"W is -(0.116667 + 0.010833)
    // = -0.1275. South and west multiply by -1, so -33.8688° S comes out as +33.8688. Nothing is
    // carried or refused past 60: 10°75'90" is 10 + 1.25 + 0.025 = 11.275.
    const Case cases[] = {
        { "51.5074, -0.1278", C { 51.5074, -0.1278 }, "plain degrees" },
        { "(51.5074, -0.1278)", C { 51.5074, -0.1278 }, "in brackets" },
        { "   51.5074, -0.1278\n", C { 51.5074, -0.1278 }, "white space at the ends" },
        { "51.5074,-0.1278", std::nullopt, "no space after the comma" },
        { "51.5074 , -0.1278", std::nullopt, "a space before the comma" },
        { "51.5074,  -0.1278", std::nullopt, "two spaces" },
        { "51.5, -0.1, 3", std::nullopt, "three pieces" },
        { "+51.5, 0", C { 51.5, 0 }, "a plus sign" },
        { "51.5074° N, 0.1278° W", C { 51.5074, -0.1278 }, "hemisphere letters" },
        { "51.5074°N,0.1278°W", C { 51.5074, -0.1278 }, "hemisphere letters without spaces" },
        { "51.5074° N , 0.1278° W", std::nullopt, "a space before that comma" },
        { "51.5074 N, 0.1278 W", std::nullopt, "no degree signs" },
        { "51.5074°n, 0.1278°w", std::nullopt, "small letters" },
        { "-33.8688° S, 151.2093° E", C { 33.8688, 151.2093 }, "a minus and south multiply" },
        { "51°30'26\"N 0°7'39\"W", C { 51 + 30 / 60.0 + 26 / 3600.0, -(7 / 60.0 + 39 / 3600.0) },
            "degrees, minutes, seconds" },
        { "51°30'26\"N, 0°7'39\"W", C { 51 + 30 / 60.0 + 26 / 3600.0, -(7 / 60.0 + 39 / 3600.0) }, "with a comma" },
        { "51°30'26.5\"N 0°7'39.9\"W", C { 51 + 30 / 60.0 + 26.5 / 3600.0, -(7 / 60.0 + 39.9 / 3600.0) },
            "fractions of seconds" },
        { "51° 30' 26\" N, 0° 7' 39\" W", std::nullopt, "spaces inside a coordinate" },
        { "51°30\u203226\u2033N 0°7\u203239\u2033W", std::nullopt, "typographic minute and second signs" },
        { "10°75'90\"N 0°0'0\"E", C { 10 + 75 / 60.0 + 90 / 3600.0, 0 },
            "minutes and seconds past 60 are added as read" },
        { "", std::nullopt, "empty" },
        { "   ", std::nullopt, "white space only" },
        { "abc", std::nullopt, "words" },
        { "91, 0", std::nullopt, "a latitude past the pole" },
        { "0, 181", std::nullopt, "a longitude past the date line" },
        { "1e400, 0", std::nullopt, "not finite" },
        { "0x10, 0", std::nullopt, "hexadecimal" },
        { "nan, 0", std::nullopt, "not a number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto result = orv::convertToCLLocationCoordinate2D(c.text);
        // Fatal, because the comparisons below read the expected value, which is there only when
        // both sides agree.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            // The tolerance only absorbs rounding in the sums of sixtieths.
            EXPECT_NEAR(result->latitude, c.expected->latitude, 1e-12);
            EXPECT_NEAR(result->longitude, c.expected->longitude, 1e-12);
        }
    }
}

TEST(CoordinateTextParserTest, LongTypedTextIsRefusedWithoutExhaustingTheStack)
{
    // The run of digits is tried alone, as a whole latitude and as a fraction before a degree
    // sign, so that both the plain and the lettered form meet it.
    const std::string digits(30000, '7');
    EXPECT_FALSE(orv::convertToCLLocationCoordinate2D(digits));
    EXPECT_FALSE(orv::convertToCLLocationCoordinate2D(digits + ", 0"));
    EXPECT_FALSE(orv::convertToCLLocationCoordinate2D("1." + digits + "\u00b0 N, 0\u00b0 E"));
    // The digits do fit this pattern, so the empty answer comes from the length and not from a
    // failed match.
    EXPECT_TRUE(orv::matchingRegex(digits, R"((\d)+)").empty());
    // Just under the cap, a long but well-formed number still reads.
    EXPECT_TRUE(orv::convertToCLLocationCoordinate2D("51." + std::string(80, '1') + ", 0"));
}

TEST(CoordinateTextParserTest, MatchesWithTheirGroups)
{
    auto matches = orv::matchingRegex("a1 b22 c", R"(([a-z])(\d+)?)");
    ASSERT_EQ(matches.size(), 3u);
    // A match lists the whole text first and then its groups, so `b22` is followed by `b` and
    // `22`.
    EXPECT_EQ(matches[1], (std::vector<std::string> { "b22", "b", "22" }));
    EXPECT_EQ(matches[2], (std::vector<std::string> { "c", "c", "" })) << "a group that took no part is empty";
    EXPECT_TRUE(orv::matchingRegex("abc", "(").empty()) << "a pattern that does not compile";
}

}
