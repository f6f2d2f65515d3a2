// The app-wide constants, text faces, nearest-value searches, edition flags and sibling-app tests.

#include "app/shell/AppConstants.h"

#include "app/foundation/DeviceModel.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

TEST(AppConstantsTest, StartupCameraAndDefaultSeries)
{
    EXPECT_STREQ(startupCameraID, "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    EXPECT_STREQ(defaultLensSeries, "Spherical Primes");
    EXPECT_EQ(topMenuHeight, 37);
    EXPECT_EQ(arbitraryDistance, 1000.0);
    // Saved pictures are 2000 points wide, 1000 on the older devices of the model table.
    EXPECT_EQ(universalSavedImageSize(), orv::Device::current().isOlderDevice() ? 1000.0 : 2000.0);
}

TEST(AppConstantsTest, TextFacesByName)
{
    struct Case {
        TextFace face;
        const char* name;
    };
    const Case cases[] = {
        { defaultFont(14), "Avenir-Book" },
        { defaultFontBold(14), "Avenir-Heavy" },
        { courier(14), "CourierNewPSMT" },
        { courierBold(14), "CourierNewPS-BoldMT" },
        { helpFont(14), "Optima-Regular" },
        { helpFontBold(14), "Optima-Bold" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.face, (TextFace { c.name, 14 }));
    }
    EXPECT_STREQ(fontName, "Avenir-Book");
    EXPECT_FALSE(isDravon());
    EXPECT_TRUE(isOrvane());
}

// The result is an index into the given list, and skipped entries still count: "50" behind two
// unusable texts is reported as 2, not 0. For a target of 40, the entries "24", "35" and "50" lie
// 16, 5 and 10 away, so index 1 wins.
TEST(AppConstantsTest, FindClosestKeepsTheFirstOfEquallyNear)
{
    struct Case {
        std::vector<std::string> numbers;
        double target;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        { { "24", "35", "50" }, 40, 1, "nearest entry" },
        { { "30", "50" }, 40, 0, "a tie goes to the first" },
        { {}, 40, -1, "empty list" },
        { { "abc", "nan", "50" }, 10, 2, "entries without a finite number are skipped" },
        { { " 18.5 ", "100" }, 20, 0, "blanks around the number are allowed" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(findClosest(c.numbers, c.target), c.expected);
    }
}

// The expected values follow a counter that starts at -1 with a best distance of 1000 and goes up
// by one at each strictly nearer element. For 50 in 10, 48, 20, 49 the distances are 40, 2, 30 and
// 1: three elements improve and the counter ends at 2, yet the nearest element sits at position 3.
// The result is an index only if every element up to the nearest one improves, as in an ascending
// list whose first entry is less than 1000 away.
TEST(AppConstantsTest, WhereInArrayCountsImprovements)
{
    struct Case {
        float value;
        std::vector<float> list;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        { 40, { 24, 35, 50 }, 1, "ascending list: position of the nearest" },
        { 40, { 30, 50 }, 0, "a tie keeps the lower position" },
        { 50, { 10, 48, 20, 49 }, 2, "unsorted list: two strict improvements, not a position" },
        { 40, {}, -1, "empty list" },
        { 5000, { 10, 20 }, -1, "every element 1000 or more away" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(whereInArray(c.value, c.list), c.expected);
    }
}

TEST(AppConstantsTest, FlagsStartAsTheLaunchExpects)
{
    // Checked while compiling, so a build for the other edition stops here instead of failing at
    // run time.
    static_assert(orvaneProEdition && !orvaneTesselEdition, "this build is the main edition");
    EXPECT_TRUE(orvanePro());
    EXPECT_FALSE(orvaneTessel());
    EXPECT_FALSE(useCamera());
    EXPECT_FALSE(showNoVideo());
    EXPECT_EQ(screenMode(), ScreenMode::regular);
    EXPECT_FALSE(thereAreFrameMarkings());

    setScreenMode(ScreenMode::full);
    setThereAreFrameMarkings(true);
    EXPECT_EQ(screenMode(), ScreenMode::full);
    EXPECT_TRUE(thereAreFrameMarkings());
    // The flags outlive this test, so the launch values are put back for tests that run later in
    // the same process.
    setScreenMode(ScreenMode::regular);
    setThereAreFrameMarkings(false);
}

TEST(AppConstantsTest, SchemeAvailableAsksTheDesktopOnlyForValidUrls)
{
    std::vector<std::string> asked;
    // The opener writes to the local list by reference, so it has to be replaced before the test
    // returns; the empty opener near the end does that.
    setSchemeOpener([&](std::string_view url) {
        asked.emplace_back(url);
        return url == "briselPro://";
    });
    struct Case {
        const char* text;
        bool expected;
        const char* why;
    };
    const Case cases[] = {
        { "briselPro://", true, "an app that handles the scheme" },
        { "Dravon://", false, "no app handles it" },
        { "", false, "the empty text is no URL" },
        { "bad scheme://", false, "a blank is not allowed" },
        { "1abc://", false, "a scheme starts with a letter" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(schemeAvailable(c.text), c.expected);
    }
    // Three of the five texts are turned down before the opener is called, so the list holds just
    // the two well-formed ones, in table order.
    EXPECT_EQ(asked, (std::vector<std::string> { "briselPro://", "Dravon://" }));

    // Emptied so that the next comparison sees just the questions of the installed checks. Each
    // check runs twice to show that a false answer is kept as well as a true one.
    asked.clear();
    EXPECT_TRUE(briselInstalled());
    EXPECT_TRUE(briselInstalled());
    EXPECT_FALSE(dravonInstalled());
    EXPECT_FALSE(dravonInstalled());
    EXPECT_EQ(asked, (std::vector<std::string> { "briselPro://", "Dravon://" })) << "each asked once, then kept";
    setSchemeOpener({});
    EXPECT_FALSE(briselInstalled()) << "the answer was the old opener's";
}

}
}
