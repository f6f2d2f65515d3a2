/*
 * Pins the layout answers derived from the active device profile and the safe area insets recorded
 * at launch. Each test first installs a profile with pf::ScopedDeviceProfile, then records insets
 * where it needs them, and only then asks the orv functions. The answers rest on state shared
 * across the process, and some of them keep their first reading, so the order of these calls and
 * the resets between them decide what is read. Other answers, such as the notch, are worked out
 * again on each call.
 */
#include "app/foundation/DeviceFacts.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Resets the shared facts before and after each test, so that neither recorded insets nor values
// kept from a first reading carry over into another test.
class DeviceFactsTest : public testing::Test {
protected:
    void SetUp() override { orv::resetDeviceFactsForTesting(); }
    void TearDown() override { orv::resetDeviceFactsForTesting(); }
};

// A missing profile is reported with EXPECT because the ASSERT macros cannot be used in a function
// that returns a value. The default profile returned then lets the caller go on without a null
// dereference.
pf::DeviceProfile shipped(std::string_view identifier)
{
    const auto* profile = pf::shippedDeviceProfiles().find(identifier);
    EXPECT_NE(profile, nullptr) << identifier;
    return profile ? *profile : pf::DeviceProfile {};
}

TEST_F(DeviceFactsTest, LayoutFactsFollowTheDeviceAndTheRecordedInsets)
{
    // Keeps a tablet name but gives a short side of 414, which shows that the name alone does not
    // make isIpad true.
    auto smallTablet = pf::DeviceProfile::builtInDesktop();
    smallTablet.modelName = "iPad mini (small screen)";
    smallTablet.screenWidth = 896;
    smallTablet.screenHeight = 414;
    struct Case {
        pf::DeviceProfile device;
        // No value means the launch has not recorded insets yet. This differs from recorded zeros:
        // the right and bottom insets then read 10 instead of 0.
        std::optional<gfx::EdgeInsets> recorded;
        bool isIpad;
        double usefulWidth;
        double usefulHeight;
        double mainFrameX;
        double leftInset;
        double rightInset;
        double bottomInset;
        bool hasTopNotch;
        double safeMargin;
        double safePadding;
        bool isIphone5;
        const char* why;
    };
    // In the second row the useful width is 932 - 59 - 59 = 814 and the height 430 - 21 = 409. The
    // tablet's top inset of 20 is not taken off its 768, and the fallback insets of 10 do not
    // shrink the useful size either.
    const Case cases[] = {
        { shipped("iPad6,3"), gfx::EdgeInsets { 20, 0, 0, 0 }, true, 1024, 768, 0, 10, 0, 0, false, 10, 20, false,
            "a 1024 by 768 tablet uses the whole width from x = 0" },
        { shipped("iPhone15,3"), gfx::EdgeInsets { 0, 59, 21, 59 }, false, 814, 409, 59, 59, 59, 21, true, 50, 0, false,
            "a 932 by 430 phone with side insets of 59 and a bottom inset of 21" },
        { shipped("iPhone8,1"), gfx::EdgeInsets {}, false, 667, 375, 0, 10, 0, 0, false, 10, 10, false,
            "a 667 by 375 phone without insets: left inset at least 10, right and bottom as recorded" },
        { shipped("iPhone8,4"), gfx::EdgeInsets {}, false, 568, 320, 0, 10, 0, 0, false, 10, 10, true,
            "a 568 by 320 phone is the small one" },
        { smallTablet, gfx::EdgeInsets {}, false, 896, 414, 0, 10, 0, 0, false, 10, 10, false,
            "a tablet name with a short side of 414 counts as a phone" },
        { shipped("iPhone15,3"), std::nullopt, false, 932, 430, 0, 10, 10, 10, false, 10, 10, false,
            "before the launch records insets: the fallbacks, and no window to have a notch" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Needed in each round because safeMargin keeps its first reading: without it the second
        // row would get the first row's 10 instead of 50.
        orv::resetDeviceFactsForTesting();
        pf::ScopedDeviceProfile device(c.device);
        orv::setMySafeAreaInsets(c.recorded);
        EXPECT_EQ(orv::isIpad(), c.isIpad);
        EXPECT_EQ(orv::isIphone(), !c.isIpad);
        EXPECT_EQ(orv::deviceUsefulWidth(), c.usefulWidth);
        EXPECT_EQ(orv::deviceUsefulHeight(), c.usefulHeight);
        EXPECT_EQ(orv::mainFrame(), gfx::Rect(c.mainFrameX, 0, c.usefulWidth, c.usefulHeight));
        EXPECT_EQ(orv::leftInset(), c.leftInset);
        EXPECT_EQ(orv::rightInset(), c.rightInset);
        EXPECT_EQ(orv::bottomInset(), c.bottomInset);
        EXPECT_EQ(orv::hasTopNotch(), c.hasTopNotch);
        EXPECT_EQ(orv::isIphoneX(), c.hasTopNotch);
        EXPECT_EQ(orv::safeMargin(), c.safeMargin);
        EXPECT_EQ(orv::safePadding(), c.safePadding);
        EXPECT_EQ(orv::isIphone5(), c.isIphone5);
    }
}

TEST_F(DeviceFactsTest, FallbacksBeforeInsetsAreRecorded)
{
    pf::ScopedDeviceProfile device("iPhone14,7");
    // The whole safe area reads as zeros before recording, although the single bottom inset falls
    // back to 10.
    EXPECT_EQ(orv::safeArea(), gfx::EdgeInsets {});
    EXPECT_EQ(orv::topInset(), 0);
    EXPECT_EQ(orv::hasSafeArealeftAndRight(), false);
    EXPECT_TRUE(orv::hasRoundedCorners()) << "the bottom inset reads 10 until insets are recorded";
    orv::setMySafeAreaInsets(gfx::EdgeInsets { 0, 47, 21, 47 });
    EXPECT_EQ(orv::safeArea(), (gfx::EdgeInsets { 0, 47, 21, 47 }));
    EXPECT_TRUE(orv::hasSafeArealeftAndRight());
}

// The inner block takes the first readings on one phone. After its profile has gone out of scope,
// a second phone shows which answers stay and which follow the device.
TEST_F(DeviceFactsTest, OnceComputedValuesKeepTheirFirstReading)
{
    {
        pf::ScopedDeviceProfile device("iPhone8,1");
        orv::setMySafeAreaInsets(gfx::EdgeInsets {});
        EXPECT_EQ(orv::safeMargin(), 10);
        EXPECT_EQ(orv::fullFrame(), gfx::Rect(0, 0, 667, 375));
    }
    pf::ScopedDeviceProfile notched("iPhone15,3");
    // The recorded insets are still the zeros of the first phone, so this answer comes from the
    // current device and not from them.
    EXPECT_TRUE(orv::hasTopNotch());
    // Still the first reading, although this device gives a margin of 50 in the layout table.
    EXPECT_EQ(orv::safeMargin(), 10);
    EXPECT_EQ(orv::fullFrame(), gfx::Rect(0, 0, 667, 375));
}

TEST_F(DeviceFactsTest, NotchReadsTheWindowsLiveInsets)
{
    pf::ScopedDeviceProfile device("iPhone8,1");
    orv::setMySafeAreaInsets(gfx::EdgeInsets {});
    std::optional<gfx::EdgeInsets> window = gfx::EdgeInsets { 0, 44, 21, 44 };
    // The lambda reads the local by reference, so the reset below is seen without setting a new
    // provider. It must not be called once this test body has returned.
    orv::setWindowSafeAreaProvider([&] { return window; });
    EXPECT_TRUE(orv::hasTopNotch());
    window.reset();
    EXPECT_FALSE(orv::hasTopNotch()) << "no window, no notch";
}

TEST_F(DeviceFactsTest, FamilyWordsAndTheSmallScreenFlag)
{
    {
        pf::ScopedDeviceProfile device("iPod9,1");
        EXPECT_TRUE(orv::isIpod());
        EXPECT_FALSE(orv::isSimulator());
    }
    {
        pf::ScopedDeviceProfile device("simulator-iPhone15,2");
        EXPECT_TRUE(orv::isSimulator());
        EXPECT_FALSE(orv::isIpod());
    }
    pf::ScopedDeviceProfile device("iPhone8,1");
    EXPECT_TRUE(orv::isIphone6OrSmaller()) << "true at start";
    // The short side is 375, so the comparison gives true and the flag keeps its starting value.
    orv::setIsIphone6OrSmaller(orv::shortestLengthOfScreen() <= 376);
    EXPECT_TRUE(orv::isIphone6OrSmaller());
    EXPECT_EQ(orv::longestLengthOfScreen(), 667);
    EXPECT_EQ(orv::qFrame({ 30, 40 }), gfx::Rect(0, 0, 30, 40));
}

TEST_F(DeviceFactsTest, MaxOrLargerPrintsTheShortSide)
{
    struct Case {
        const char* device;
        bool expected;
        const char* printed;
    };
    const Case cases[] = {
        { "iPhone15,3", true, "430.0" },
        { "iPhone14,7", false, "390.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        pf::ScopedDeviceProfile device(c.device);
        // A new capture for each row, so the comparison below demands exactly one printed line:
        // the short side with one decimal.
        test::ConsoleCapture console;
        EXPECT_EQ(orv::maxOrLarger(), c.expected);
        EXPECT_EQ(console.lines(), std::vector<std::string> { c.printed });
    }
}

}
