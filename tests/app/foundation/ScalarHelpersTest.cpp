/*
 * Checks the scalar comparison, the feet-and-inches conversions and the length texts against
 * literal values. The first two tests call number functions directly. The last one puts a scoped
 * locale in place, builds a table of finished texts under it and compares them in a loop, then
 * enters a second locale to show which texts follow the decimal separator.
 */
#include "app/foundation/ScalarHelpers.h"

#include "platform/core/Environment.h"

#include <gtest/gtest.h>

namespace {

TEST(ScalarHelpersTest, GraphicsToleranceIsFinerThanTheNumberOne)
{
    EXPECT_FALSE(orv::cgfloat::moreThanGnatsCock(1.0, 1.02));
    EXPECT_TRUE(orv::cgfloat::moreThanGnatsCock(1.0, 1.04));
    EXPECT_TRUE(orv::cgfloat::moreThanGnatsCock(1.0, 1.03)) << "the floating-point difference is just above 0.03";
    EXPECT_TRUE(orv::cgfloat::moreThanGnatsCock(1.0, 0.96)) << "the tolerance is on the absolute difference";
}

TEST(ScalarHelpersTest, FeetAndInches)
{
    EXPECT_DOUBLE_EQ(orv::feetAndInchesToInches(5, 10), 70);
    // The fraction of an inch is dropped, not rounded: 70.9 is 5 × 12 + 10.9 and gives 10 inches,
    // where rounding would give 11.
    EXPECT_EQ(orv::inchesToFeetAndInches(70.9), (orv::FeetAndInches { 5, 10 }));
    EXPECT_EQ(orv::inchesToFeetAndInches(11.9), (orv::FeetAndInches { 0, 11 }));
    // The result keeps a fraction: 5.49 becomes 5.5, where rounding to whole inches would give 5.
    EXPECT_DOUBLE_EQ(orv::decimalInchesRoundToNearestInch(5.49), 5.5);
    EXPECT_DOUBLE_EQ(orv::decimalInchesRoundToNearestInch(5.96), 6.0);
}

TEST(ScalarHelpersTest, LengthTexts)
{
    // Has to come before the table, because the texts are made while the table is being
    // initialised, not in the loop.
    pf::ScopedEnvironment environment("en_US", "UTC");
    struct Case {
        std::string text;
        const char* expected;
        const char* why;
    };
    // 1.8 m is 70.87 inches, or 5 feet and 10.87 inches, hence 11 at no places and 10.9 at one.
    // 39.4 inches is 100.08 cm and still reads in centimetres, while 40 inches is 101.6 cm and
    // switches to metres.
    const Case cases[] = {
        { orv::metersToFeetAndInchesRounded(1.8, 0), "5ft 11\"", "metres" },
        { orv::metersToFeetAndInchesRounded(1.6, 0), "5ft 3\"", "rounded inches" },
        { orv::metersToFeetAndInchesRounded(1.828, 0), "6ft 0\"", "11.97 inches carry into the feet" },
        { orv::metersToFeetAndInchesRounded(1.8288, 1), "6ft 0\"", "so do inches that round to 12 at one place" },
        { orv::metersToFeetAndInchesRounded(1.8, 1), "5ft 10.9\"", "one place" },
        { orv::metersToFeetAndInchesRounded(1.8f, 0), "5ft 11\"", "the float form uses the 64-bit value" },
        { orv::millimetersToFeetAndInchesRounded(1800, 0), "5ft 11\"", "millimetres" },
        { orv::decimalFeetToFeetAndInches(5.5, 0), "5ft 6\"", "decimal feet" },
        { orv::decimalFeetToFeetAndInches(5.999, 0), "6ft 0\"", "decimal feet that round to a full foot carry too" },
        { orv::decimalInchesToPrettyFeetAndInches(70.9), "5' 10\"", "feet and inches, truncated" },
        { orv::decimalInchesToPrettyFeetAndInches(11.9), "11\"", "under a foot" },
        { orv::decimalInchesToPrettyFeetAndInches(12), "1' 0\"", "one foot" },
        { orv::convertDecimalInchesToMetric(39.4), "100 cm", "a metre stays in centimetres" },
        { orv::convertDecimalInchesToMetric(39), "99 cm", "centimetres" },
        { orv::convertDecimalInchesToMetric(40), "1.02 m", "metres" },
        { orv::convertDecimalInchesToMetric(78.75), "2.0 m", "whole metres are written as the plain number" },
        { orv::inchesToAppropriateLength(40, orv::MeasurementSystem::metric), "1.02 m", "metric choice" },
        { orv::inchesToAppropriateLength(40, orv::MeasurementSystem::imperial), "3' 4\"", "imperial choice" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.text, c.expected);
    }
    // The texts in the table are finished strings by now, so only the calls below see this locale.
    pf::ScopedEnvironment german("de_DE", "UTC");
    EXPECT_EQ(orv::metersToFeetAndInchesRounded(1.8, 1), "5ft 10,9\"");
    EXPECT_EQ(orv::convertDecimalInchesToMetric(40), "1.02 m") << "the metre text is plain digits";
}

}
