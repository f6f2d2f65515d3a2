// The opening splash's layout and dismissal, and the edition logo views' wordmark rectangle and panel colour.

#include "app/help/OpeningSplash.h"
#include "app/help/OrvaneProLogo.h"
#include "app/help/OrvaneTesselLogo.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettings.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// The screen-size flag set by these tests is held outside the fixture, so the destructor puts the
// device facts back for the tests that run later in the same process.
class SplashAndLogoTest : public test::ControlsFixture {
protected:
    ~SplashAndLogoTest() override
    {
        setIsIphone6OrSmaller(true);
        resetDeviceFactsForTesting();
    }
    test::TempHome home;
};

TEST_F(SplashAndLogoTest, TheSplashSetsItsTextByTheScreenSizeAndCentresItsBlockAtTwoThirds)
{
    struct Case {
        bool small;
        double headline, body;
        const char* why;
    };
    const Case cases[] = {
        { true, 20, 12, "a short side of at most 376 points" },
        { false, 25, 16, "a larger screen" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Set before the splash is made, since the font sizes are checked on a freshly made one
        // and not after a change of the flag.
        setIsIphone6OrSmaller(c.small);
        auto splash = OpeningSplash::create({ 0, 0, 900, 400 });
        EXPECT_EQ(splash->headline()->font().pointSize(), c.headline);
        EXPECT_EQ(splash->body()->font().pointSize(), c.body);
        EXPECT_EQ(splash->headline()->text(), "IT'S ALL VERY UNFAMILIAR");
        auto& block = *splash->textBlock();
        // The block's centre lies at 0.66 of the width, 594 of 900, and at half the height, 200 of
        // 400.
        EXPECT_NEAR(centerX(block), 0.66 * 900, 1e-9);
        EXPECT_NEAR(centerY(block), 200, 1e-9);
        // The headline starts at the top of the block, the body follows 20 points below it, and
        // the block ends with the body. Its height therefore follows the texts, and centring it
        // centres both of them.
        EXPECT_EQ(height(block), bottomY(*splash->body())) << "the body's bottom is the block's";
        EXPECT_EQ(y(*splash->headline()), 0);
        EXPECT_EQ(y(*splash->body()), bottomY(*splash->headline()) + 20);
        EXPECT_EQ(width(*splash->body()), 450);
        EXPECT_EQ(splash->backgroundColor(), helpBlue());
    }
}

TEST_F(SplashAndLogoTest, BothHighlightedWordsTakeTheAccentWhereverTheyOccur)
{
    auto splash = OpeningSplash::create({ 0, 0, 900, 400 });
    const auto& text = splash->body()->attributedText();
    ASSERT_TRUE(text);
    int orange = 0;
    int gallery = 0;
    // Goes through the styled runs and not the plain text: a run in the accent colour has to be
    // exactly one of the two words, so a colour that spills onto a neighbouring space or letter
    // fails too. Each word must be found once.
    for (const auto& run : text->runs()) {
        auto word = text->string().substr(run.start, run.length);
        bool accent = run.attributes.foregroundColor == appColor();
        if (accent) {
            orange += word == "orange";
            gallery += word == "gallery";
            EXPECT_TRUE(word == "orange" || word == "gallery") << word;
        }
    }
    EXPECT_EQ(orange, 1);
    EXPECT_EQ(gallery, 1);
}

TEST_F(SplashAndLogoTest, ATapRecordsTheHelpAsSeenAtOnceAndTheSplashIsGoneAfterItsFade)
{
    auto splash = OpeningSplash::create({ 0, 0, 320, 480 });
    window->addSubview(splash);
    EXPECT_FALSE(shell::GlobalSettings::mainInterfaceHelpSeen().get());
    tap({ 100, 100 });
    EXPECT_TRUE(shell::GlobalSettings::mainInterfaceHelpSeen().get()) << "at the tap, before the fade ends";
    // The tap only starts the fade, so the splash is still in the window here; 0.45 seconds later
    // it has to be out of it.
    EXPECT_TRUE(splash->superview());
    advance(0.45);
    EXPECT_FALSE(splash->superview());
}

TEST_F(SplashAndLogoTest, TheWordmarkKeepsARatioOfTwoCentredAcross)
{
    struct Case {
        gfx::Size size;
        gfx::Rect wordmark;
        const char* why;
    };
    // The height leads: 10 points are left free above and below, the width is twice what remains,
    // and the result is centred across. For 300 by 150 that is 130 high, 260 wide and (300 - 260)
    // / 2 = 20 from the left. For 100 by 80 it is 60 high and 120 wide, so it starts at -10 and
    // overhangs by 10 on each side.
    const Case cases[] = {
        { { 300, 150 }, { 20, 10, 260, 130 }, "the walkthrough's logo" },
        { { 100, 80 }, { -10, 10, 120, 60 }, "a narrow view cuts the wordmark on both sides" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(OrvaneProLogo::create({ { 0, 0 }, c.size })->wordmarkRect(), c.wordmark);
        EXPECT_EQ(OrvaneTesselLogo::create({ { 0, 0 }, c.size })->wordmarkRect(), c.wordmark);
    }
}

TEST_F(SplashAndLogoTest, TheLogoPanelIsBrighterWithoutATopNotch)
{
    // The provider is set before each logo is made, because the colour is read from a new view.
    // Insets that are all zero give the grey raised by a factor of 1.2. The first inset is 0 in
    // the second case as well, so the others are what bring back the plain grey.
    setWindowSafeAreaProvider([] { return std::optional<gfx::EdgeInsets>(gfx::EdgeInsets { 0, 0, 0, 0 }); });
    EXPECT_EQ(OrvaneProLogo::create({ 0, 0, 300, 150 })->backgroundColor(),
        colorWithBrightnessFactor(universalGreyBack(), 1.2));
    setWindowSafeAreaProvider([] { return std::optional<gfx::EdgeInsets>(gfx::EdgeInsets { 0, 47, 21, 47 }); });
    EXPECT_EQ(OrvaneProLogo::create({ 0, 0, 300, 150 })->backgroundColor(), universalGreyBack());
}

}
}
