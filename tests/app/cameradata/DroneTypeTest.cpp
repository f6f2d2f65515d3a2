/*
 * Checks the table of drone types: horizontal angles derived from diagonal ones, raw values and
 * titles. Raw values and list order are tied together, so a new type in the middle would break
 * both.
 */
#include "app/cameradata/DroneType.h"

#include <gtest/gtest.h>

namespace {

using orv::DroneType;

TEST(DroneTypeTest, HorizontalAnglesOfTheDiagonalOnes)
{
    struct Case {
        DroneType type;
        double horizontal;
    };
    const Case cases[] = {
        { DroneType::Spark, 69.54 },
        { DroneType::Phantom4, 81.25 },
        { DroneType::MavicPro, 66.62 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(orv::title(c.type));
        // The expected angles are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(orv::actualFOV(c.type), c.horizontal, 0.01);
    }
}

TEST(DroneTypeTest, RawValuesTitlesAndCases)
{
    EXPECT_EQ(shell::fromRawValue<DroneType>(21), DroneType::DJIAir2S);
    // 21 is the last raw value; the numbers just outside the range, 22 and -1, must give no type.
    EXPECT_FALSE(shell::fromRawValue<DroneType>(22));
    EXPECT_FALSE(shell::fromRawValue<DroneType>(-1));
    EXPECT_EQ(orv::title(DroneType::unknown), "Unkown Aircraft");
    EXPECT_EQ(orv::fullTitle(DroneType::Phantom34K), "DJIAircraftModelNamePhantom34K");
    const auto& all = orv::allDroneTypes();
    // The list must be in raw value order without gaps, so that a raw value can serve as an index.
    for (int raw = 0; raw < 22; ++raw)
        EXPECT_EQ(shell::rawValue(all[raw]), raw);
}

}
