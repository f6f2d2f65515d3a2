/*
 * Checks the texts made from numbers: rounded decimals, signed values, degrees, percentages, clock
 * times and the length conversions behind some of them. The fixture fixes the locale and time zone
 * for each test, and inner scopes switch to another locale for a few lines. Double and float
 * overloads are compared side by side, since they treat ties differently. Clock texts differ
 * likewise: the 24-hour form rounds its minutes, the 12-hour forms cut them off.
 */
#include "app/foundation/NumberTexts.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class NumberTextsTest : public testing::Test {
protected:
    // Without a fixed locale the decimal separators would depend on the machine that runs the
    // tests.
    pf::ScopedEnvironment m_environment { "en_US", "UTC" };
};

TEST_F(NumberTextsTest, RoundToInTwoLocales)
{
    struct Case {
        double value;
        std::int16_t places;
        const char* asDouble;
        const char* asFloat;
        const char* why;
    };
    // A double is rounded from its shortest decimal digits with ties to even, a float with ties
    // away from zero. So 1.25 to one place gives 1.2 and 1.3. The digits are then written without
    // grouping or trailing zeros, and a result of zero loses its minus.
    const Case cases[] = {
        { 1.25, 1, "1.2", "1.3", "a tie: to even from a double, away from zero from a float" },
        { 2.5, 0, "2", "3", "a whole-number tie" },
        { 3.5, 0, "4", "4", "the even neighbour above" },
        { -2.5, 0, "-2", "-3", "a negative tie" },
        { 0.125, 2, "0.12", "0.13", "the double's shortest digits are an exact tie" },
        { 2.675, 2, "2.68", "2.68", "the float's six-digit text is 2.675000, the double's shortest text 2.675" },
        { 2.345, 2, "2.34", "2.35", "the shortest decimal is rounded, not the binary value" },
        { 2.355, 2, "2.36", "2.36", "ties to the even digit" },
        { 3, 2, "3", "3", "no trailing zeros" },
        { 1.5, 2, "1.5", "1.5", "only the significant decimals" },
        { 0.000001, 2, "0", "0", "a tiny value, written with an exponent in its shortest form" },
        { -0.4, 0, "0", "0", "never -0" },
        { -0.0001, 2, "0", "0", "a small negative value rounding to zero" },
        { 51.50735, 4, "51.5074", "51.5074", "coordinates, a tie going up to the even digit" },
        { 51.50745, 4, "51.5074", "51.5075", "and down to the even digit" },
        { 1234.5, -2, "1200", "1200", "negative places round to hundreds" },
        { 1250, -2, "1200", "1300", "a tie in the hundreds" },
        { 99.96, 1, "100", "100", "a carry through every digit" },
        { 1e21, 0, "1000000000000000000000", "1000000020040877342720", "large values keep their digits" },
        { 123456.789, 2, "123456.79", "123456.79", "no grouping separators" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::roundTo(c.value, c.places), c.asDouble);
        // The double is narrowed first, so this column rounds the float's own value, which shows
        // in the digits of 1e21.
        EXPECT_EQ(orv::roundTo(static_cast<float>(c.value), c.places), c.asFloat);
    }
    {
        // Overrides the fixture's locale until the end of the block, where the earlier one
        // returns.
        pf::ScopedEnvironment german("de_DE", "UTC");
        EXPECT_EQ(orv::roundTo(1.25, 1), "1,2");
        EXPECT_EQ(orv::roundTo(1.25f, 1), "1,3");
        EXPECT_EQ(orv::roundTo(123456.789, 2), "123456,79") << "still no grouping";
        EXPECT_EQ(orv::roundTo(-2.0, 2), "-2");
    }
    {
        pf::ScopedEnvironment french("fr_FR", "UTC");
        EXPECT_EQ(orv::roundTo(0.5, 1), "0,5");
    }
    {
        pf::ScopedEnvironment arabic("ar_EG", "UTC");
        EXPECT_EQ(orv::roundTo(-0.5, 1), "-0\u066B5") << "the separator follows the locale, the digits stay ASCII";
    }
    EXPECT_EQ(orv::roundTo(0.5, 1), "0.5") << "the locale is read on every call";
}

TEST_F(NumberTextsTest, NonFiniteValuesReadAsWords)
{
    EXPECT_EQ(orv::roundTo(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(orv::roundTo(std::numeric_limits<float>::infinity(), 2), "\u221E");
    // The degree sign is added even when the number is the infinity sign.
    EXPECT_EQ(orv::roundToDegrees(-std::numeric_limits<double>::infinity(), 0), "-\u221E\u00B0");
}

TEST_F(NumberTextsTest, SignsDegreesAndPercentages)
{
    struct Case {
        std::string text;
        const char* expected;
        const char* why;
    };
    // The texts are made while this table is built, still under the American locale; the German
    // one is set after the loop for that reason.
    const Case cases[] = {
        { orv::roundToPlus(2.25, 1), "+ 2.2", "a positive value gets a plus and a space" },
        { orv::roundToPlus(-1.25, 1), "-1.2", "a negative value keeps its own minus" },
        { orv::roundToPlus(0.0, 0), "0", "zero gets no sign" },
        { orv::roundToPlus(0.4f, 0), "+ 0", "the sign follows the value, not its rounded text" },
        { orv::roundToPlus(-1.2f, 0), "-1", "float minus" },
        { orv::roundToDegrees(44.6, 0), "45\u00B0", "degrees" },
        { orv::roundToDegrees(44.6f, 1), "44.6\u00B0", "float degrees" },
        { orv::roundToPercent(12.34, 1), "12.3%", "percent" },
        { orv::toPercentage(0.125), "12%", "a double tie goes to even" },
        { orv::toPercentage(0.125f), "13%", "a float tie goes away from zero" },
        { orv::roundToDegreesLeftRight(0.4f, 0), "0\u00B0", "under one degree has no side" },
        { orv::roundToDegreesLeftRight(-0.4f, 0), "0\u00B0", "nor a minus" },
        { orv::roundToDegreesLeftRight(12.0f, 0), "12\u00B0 L", "positive is left" },
        { orv::roundToDegreesLeftRight(-12.0f, 0), "12\u00B0 R", "negative is right" },
        { orv::metersToFeet(10, 1), "32.8", "metres in feet" },
        { orv::feetToMeters(10, 2), "3.05", "feet in metres" },
        { orv::convertDecimalToMinutesAndSeconds(51.5), "51\u00B0 30' 0\"", "degrees, minutes, seconds" },
        { orv::convertDecimalToMinutesAndSeconds(-0.5f), "0\u00B0 30' 0\"", "only the degrees carry a sign" },
        { orv::convertDecimalToMinutesAndSeconds(-51.25), "-51\u00B0 15' 0\"", "a negative latitude" },
        { orv::addZero(7), "07", "one digit" },
        { orv::addZero(10), "10", "two digits" },
        { orv::addZero(9.6), "10", "the rounded value decides" },
        { orv::addZero(9.4), "09", "rounded down" },
        { orv::addZero(12.4f), "12", "float" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.text, c.expected);
    }
    // The separator changes in the decimal text, while the degrees, minutes and seconds are whole
    // numbers and read the same.
    pf::ScopedEnvironment german("de_DE", "UTC");
    EXPECT_EQ(orv::roundToPlus(2.25, 1), "+ 2,2");
    // 0.5125 × 60 = 30.75 minutes, and 0.75 × 60 = 45 seconds.
    EXPECT_EQ(orv::convertDecimalToMinutesAndSeconds(10.5125), "10\u00B0 30' 45\"");
}

TEST_F(NumberTextsTest, ClockTimes)
{
    struct Case {
        float hours;
        const char* military;
        const char* amPm;
        const char* spaced;
        const char* why;
    };
    // For 5.9999 the minutes are 59.994: rounded they make 60 and carry to 6:00, cut off they stay
    // at 5:59. At midnight the form without a space writes hour 12, the spaced one writes 0; at
    // noon both write 12.
    const Case cases[] = {
        { 6.5f, "6:30", "6:30AM", "6:30 AM", "morning" },
        { 13.25f, "13:15", "1:15PM", "1:15 PM", "afternoon" },
        { 0.05f, "0:03", "12:03AM", "0:03 AM", "just after midnight" },
        { 0.25f, "0:15", "12:15AM", "0:15 AM", "the 12-hour forms differ at midnight" },
        { 12.0f, "12:00", "12:00PM", "12:00 PM", "noon" },
        { 13.0834f, "13:05", "1:05PM", "1:05 PM", "minutes are padded" },
        { 5.9999f, "6:00", "5:59AM", "5:59 AM", "rounded minutes carry into the hour, truncated ones do not" },
        { 5.99f, "5:59", "5:59AM", "5:59 AM", "below the carry" },
        { 6.9999f, "7:00", "6:59AM", "6:59 AM", "never 7:60" },
        { 23.99f, "23:59", "11:59PM", "11:59 PM", "before midnight" },
        { 23.999f, "24:00", "11:59PM", "11:59 PM", "the 24-hour form is also a day length, so it may reach 24:00" },
        { 14.75f, "14:45", "2:45PM", "2:45 PM", "a day length" },
        { 24.5f, "24:30", "12:30AM", "0:30 AM", "hours of the next day wrap in the 12-hour forms" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::timeToMilitaryTime(c.hours), c.military);
        EXPECT_EQ(orv::timeToAMPMString(c.hours), c.amPm);
        EXPECT_EQ(orv::timeToString(c.hours), c.spaced);
        // Widening keeps the float's exact value, so both overloads must give the same text.
        EXPECT_EQ(orv::timeToMilitaryTime(static_cast<double>(c.hours)), c.military);
    }
    EXPECT_EQ(orv::timeToAppropriateString(18.5, orv::ClockFormat::twentyFourHour), "18:30");
    EXPECT_EQ(orv::timeToAppropriateString(18.5, orv::ClockFormat::twelveHour), "6:30PM");
    EXPECT_EQ(orv::timeToMilitaryTime(std::numeric_limits<double>::quiet_NaN()), "0:00") << "no undefined conversion";
    // Just a non-empty text is asked for, because an hour of 1e30 fits no integer type in ordinary
    // use.
    EXPECT_FALSE(orv::timeToMilitaryTime(1e30f).empty()) << "nor an overflowing carry";
    EXPECT_EQ(orv::timeToAMPMString(std::numeric_limits<float>::quiet_NaN()), "12:00AM");

    EXPECT_EQ(orv::decimalTimeToComponants(14.75), (orv::HourAndMinutes { 14, 45 }));
    // 0.999 × 60 = 59.94 is cut to 59, as in the 12-hour forms, so the minutes don't reach 60.
    EXPECT_EQ(orv::decimalTimeToComponants(9.999), (orv::HourAndMinutes { 9, 59 }));
    // 13 + 15 / 60 + 36 / 3600 = 13 + 0.25 + 0.01.
    EXPECT_DOUBLE_EQ(orv::decimalHours(13, 15, 36), 13.26);
}

TEST_F(NumberTextsTest, LengthConversions)
{
    EXPECT_FLOAT_EQ(orv::inchesToMillimeters(1.0f), 25.4f);
    EXPECT_FLOAT_EQ(orv::millimetersToInches(50.8f), 2.0f);
    // The float and double overloads use slightly different factors: the double gives 39.37 ×
    // 0.0254 = 0.999998, which would be too far from 1 for this comparison.
    EXPECT_FLOAT_EQ(orv::inchesToMeters(39.37f), 1.0f);
    EXPECT_NEAR(orv::inchesToMeters(39.37), 0.999998, 1e-9);
    EXPECT_DOUBLE_EQ(orv::inchesToMillimeters(2.0), 50.8);
    EXPECT_DOUBLE_EQ(orv::millimetersToInches(25.4), 1.0);
    // The inverse of the factor behind metersToFeet, where 10 metres made 32.8 feet.
    EXPECT_DOUBLE_EQ(orv::feetToMeters(3.28084), 1.0);
    EXPECT_DOUBLE_EQ(orv::metersToMiles(1000), 0.621371);
}

}
