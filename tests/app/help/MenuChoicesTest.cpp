/*
 * Checks the menu choices as plain values, without building a menu: how raw numbers become cases,
 * and which title and icon a case gets. The sun-position entry's title depends on whether its app
 * can be opened, so the tests set the scheme opener before they ask for it.
 */
#include "app/help/MenuChoices.h"

#include "app/shell/GlobalFlags.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using orv::TesselMenuChoice;

TEST(MenuChoicesTest, RawValuesTitlesAndIcons)
{
    test::TempHome home;
    shell::setSchemeOpener([](std::string_view) { return false; });
    // The numbers on both sides of the valid range give no choice, and 13 is the highest that
    // does.
    EXPECT_FALSE(shell::fromRawValue<TesselMenuChoice>(14));
    EXPECT_FALSE(shell::fromRawValue<TesselMenuChoice>(-1));
    EXPECT_EQ(shell::fromRawValue<TesselMenuChoice>(13), TesselMenuChoice::orvaneRemote);

    EXPECT_EQ(orv::title(TesselMenuChoice::calibration), "CALIBRATION\n& ACCURACY");
    EXPECT_EQ(orv::title(TesselMenuChoice::cameraSettings), "ORVANE SETTINGS\n& PREFERNCES");
    EXPECT_EQ(orv::title(TesselMenuChoice::brisel), "Discover Brisel Pro") << "the sun-position app is not installed";
    EXPECT_EQ(orv::icon(TesselMenuChoice::bugReport), orv::SimpleButtonType::pray);
    EXPECT_EQ(orv::icon(TesselMenuChoice::brisel), orv::SimpleButtonType::noIproButton);
    for (auto unused : { TesselMenuChoice::metaData, TesselMenuChoice::help, TesselMenuChoice::settings,
             TesselMenuChoice::remoteConnection, TesselMenuChoice::orvaneGlobe }) {
        SCOPED_TRACE(shell::rawValue(unused));
        EXPECT_EQ(orv::title(unused), "");
        EXPECT_EQ(orv::icon(unused), orv::SimpleButtonType::noIproButton);
    }
}

TEST(MenuChoicesTest, TheSunAppEntryOpensTheInstalledApp)
{
    test::TempHome home;
    // The answer depends on the scheme, and the title changes from Discover to Open with it.
    shell::setSchemeOpener([](std::string_view url) { return url.starts_with("briselPro://"); });
    EXPECT_EQ(orv::title(TesselMenuChoice::brisel), "Open CURRENT LOCATION\nIN Brisel Pro");
}

TEST(MenuChoicesTest, MoveAwayTargetsCompareByCase)
{
    // Using the cases as set keys needs both hashing and equality.
    std::unordered_set<orv::MoveAwayOptions> seen { orv::MoveAwayOptions::map, orv::MoveAwayOptions::LUT };
    EXPECT_TRUE(seen.contains(orv::MoveAwayOptions::LUT));
    EXPECT_FALSE(seen.contains(orv::MoveAwayOptions::gallery));
    EXPECT_EQ(static_cast<int>(orv::MoveAwayOptions::LUT), 21);
}

}
