/*
 * Pins the facts the program reports about itself and its surroundings: cameras, time stamps,
 * build date, bundle entries, an environment setting, alerts and fonts. Several tests swap in a
 * temporary device, clock, locale or home directory through scoped objects that last until the end
 * of their block. The alert presenter and the environment variable have no such guard, so their
 * tests clear them by hand.
 */
#include "app/foundation/AppFacts.h"

#include "platform/core/Assert.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Font.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

TEST(AppFactsTest, BackCamerasComeFromTheDevice)
{
    struct Case {
        const char* device;
        bool ultraWide;
        bool telephoto;
    };
    const Case cases[] = {
        { "desktop", false, false },
        { "iPhone8,1", false, false },
        { "iPhone14,7", true, false },
        { "iPhone15,3", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Lives for one turn of the loop, so the next row starts without this device still in
        // force.
        pf::ScopedDeviceProfile device(c.device);
        EXPECT_EQ(orv::superWideAngleAvailable(), c.ultraWide);
        EXPECT_EQ(orv::telephotoAvailable(), c.telephoto);
    }
}

TEST(AppFactsTest, TimeStampIsTheShortestRoundTripTextWithAFraction)
{
    struct Case {
        double now;
        const char* expected;
    };
    // Whole seconds still get a fraction, hence the ending .0. Doubles of this size lie about
    // 0.00000024 apart, so the literal ending in .0999999 is the same number as the one ending in
    // .1, and the shorter text is the one expected.
    const Case cases[] = {
        { 1700000000, "1700000000.0" },
        { 1700000000.25, "1700000000.25" },
        { 1700000000.123456, "1700000000.123456" },
        { 1766116582.0999999, "1766116582.1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        pf::ScopedEnvironment environment("en_GB", "Europe/London", c.now);
        EXPECT_EQ(orv::timeStampString(), c.expected);
    }
}

TEST(AppFactsTest, BuildDateIsWhenTheProgramWasMade)
{
    auto built = orv::buildDate();
    ASSERT_TRUE(built.has_value());
    // The build moment changes with each build, so the shape of the text is checked here and an
    // exact value is checked below with a fixed date.
    EXPECT_TRUE(std::regex_match(orv::prettyBuildDate(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+0000)")))
        << orv::prettyBuildDate();
    // Tokyo is nine hours ahead, so text written in the local zone would read 13:36:22 instead of
    // 04:36:22.
    pf::ScopedEnvironment tokyo("ja_JP", "Asia/Tokyo");
    EXPECT_EQ(orv::prettyBuildDate(pf::Date::fromSecondsSince1970(1766118982)), "2025-12-19 04:36:22 +0000")
        << "always UTC and Western digits, whatever the user's locale and zone";
    EXPECT_EQ(orv::prettyBuildDate(std::nullopt), "Unknown");
}

TEST(AppFactsTest, BundleValuesFallBackToTheWarningSign)
{
    test::TempHome home;
    // The entries cover three outcomes: a text is returned, the number 12 under CFBundleVersion is
    // refused because it isn't a text, and keys left out here count as absent.
    pf::PropertyList::Dictionary info = {
        { "CFBundleName", "Orvane" },
        { "CFBundleVersion", 12 },
        { "CFBundleIdentifier", "org.orvane.viewfinder" },
        { "NSHumanReadableCopyright", "First sentence.\\\\nSecond sentence." },
    };
    auto bytes = pf::PropertyList(info).serialize(pf::PropertyList::Format::binary);
    ASSERT_FALSE(bytes.isError());
    ASSERT_FALSE(pf::writeFile(home.path() / "Info.plist", bytes.value()).isError());
    auto bundle = pf::Bundle::create(home.path(), {});
    // The sign is two code points, the warning symbol and the variation selector that asks for its
    // emoji form. Both are needed for the comparison to hold.
    const std::string warning = "\u26A0\uFE0F";
    EXPECT_EQ(orv::appName(*bundle), "Orvane");
    EXPECT_EQ(orv::identifier(*bundle), "org.orvane.viewfinder");
    EXPECT_EQ(orv::displayName(*bundle), warning) << "absent";
    EXPECT_EQ(orv::appBuild(*bundle), warning) << "not a text";
    EXPECT_EQ(orv::language(*bundle), warning);
    // The C++ literal above stores two backslashes followed by an n, and that whole sequence has
    // to come out as one line feed.
    EXPECT_EQ(orv::copyright(*bundle), "First sentence.\nSecond sentence.");
}

TEST(AppFactsTest, ShippedBundleNamesAndVersionsTheProgram)
{
    auto bundle = pf::Bundle::main();
    EXPECT_EQ(orv::appName(*bundle), "Orvane");
    EXPECT_EQ(orv::appVersionLong(*bundle), orv::currentAppVersion());
    EXPECT_FALSE(orv::currentAppVersion().empty());
}

TEST(AppFactsTest, ThreeWordKeyIsASettingNotAConstant)
{
    ::unsetenv("ORVANE_WHAT3WORDS_KEY");
    // The variable belongs to the whole process, so it is cleared before the first check and again
    // at the end. The second expectation shows that the value is looked up again after it changes.
    EXPECT_EQ(orv::what3WordsKey(), "");
    ::setenv("ORVANE_WHAT3WORDS_KEY", "ABCD1234", 1);
    EXPECT_EQ(orv::what3WordsKey(), "ABCD1234");
    ::unsetenv("ORVANE_WHAT3WORDS_KEY");
}

TEST(AppFactsTest, GlobalAlertGoesToThePresenterWhenThereIsOne)
{
    pf::markMainThread();
    // With no presenter set, the alert is dropped and not queued: the count below stays at one
    // after a presenter arrives.
    orv::setMessageAlertPresenter({});
    orv::globalAlert("Nobody sees this");
    std::vector<orv::MessageAlert> shown;
    orv::setMessageAlertPresenter([&](const orv::MessageAlert& alert) { shown.push_back(alert); });
    orv::globalAlert("The card is full");
    // The presenter holds a reference to the local vector, so it is removed before the assertion
    // that could leave the test early.
    orv::setMessageAlertPresenter({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (orv::MessageAlert { "Incoming Message", "The card is full", "OK" }));
}

}

TEST(AppFactsTest, PrintAllFontsListsTheInstalledFamiliesInOrder)
{
    test::ConsoleCapture capture;
    orv::printAllFonts();
    auto families = gfx::installedFontFamilies();
    ASSERT_FALSE(families.empty());
    // One line of output is expected per family. The named family below must be installed on the
    // machine running the test.
    EXPECT_EQ(capture.lines().size(), families.size());
    EXPECT_TRUE(capture.contains("Family: Liberation Mono Font names: ["));
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](auto& a, auto& b) { return a.name < b.name; }));
}
