// The scrolling label on a window stepped frame by frame: when it scrolls, where its text is over a cycle, its
// faded edges, and its controls.
#include "app/controls/MarqueeLabel.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orv::MarqueeLabel;
using Type = MarqueeLabel::MarqueeType;

// Has to be wider at 14 points than the 200 and 240 point labels below, or they would stand still.
const std::string longTitle = "ARRI ALEXA Mini LF Open Gate 4.5K with a Cooke S7/i 32 mm full-frame prime";

// Holds one label per test and builds it with shared settings. Tests read the text's position
// through textX after stepping the clock.
struct MarqueeLabelTest : test::FrameSteppedFixture {
    std::shared_ptr<MarqueeLabel> label;

    // With the default duration a cycle is 2 s of rest and 30 s of travel, 32 s in all. The layout
    // pass at the end makes frames readable before any time has passed.
    void make(double width, const std::string& text, double duration = 30, double fade = 20)
    {
        label = MarqueeLabel::createWithDuration({ 10, 10, width, 30 }, duration, fade);
        label->setFont(gfx::Font::systemFont(14));
        label->setAnimationDelay(2.0);
        label->setTextAlignment(gfx::TextAlignment::center);
        label->setText(text);
        window->addSubview(label);
        window->layoutPass();
    }
    // Measured inside the label: 0 is home for a left-moving text without a leading buffer, and it
    // turns negative as the text crawls left.
    double textX() const { return label->sublabel()->frame().origin.x; }
};

TEST_F(MarqueeLabelTest, ATitleThatFitsStandsStillInTheMiddle)
{
    make(300, "35 mm");
    EXPECT_FALSE(label->labelShouldScroll());
    // The inner label fills the whole width and the alignment does the centring, so x is 0 even
    // though the text stands in the middle.
    EXPECT_EQ(label->sublabel()->frame(), (gfx::Rect { 0, 0, 300, 30 }));
    EXPECT_EQ(label->sublabel()->textAlignment(), gfx::TextAlignment::center);
    EXPECT_FALSE(label->maskView()) << "no fade on a still text";
    advance(5);
    EXPECT_EQ(textX(), 0);

    label->setForceScrolling(true);
    EXPECT_TRUE(label->labelShouldScroll()) << "forced, a fitting text scrolls too";
}

TEST_F(MarqueeLabelTest, ALongTitleRestsCrawlsOneLoopAndRepeats)
{
    make(200, longTitle);
    ASSERT_TRUE(label->labelShouldScroll());
    double home = label->homeLabelFrame().origin.x;
    double away = label->awayOffset();
    EXPECT_EQ(home, 0);
    EXPECT_LT(away, -200) << "one text length and the gap to the left";
    // A text 500 wide would travel 520. The copy follows at the same distance, so at the end of a
    // loop it stands where the text began and the jump home is not seen.
    EXPECT_EQ(away, -(label->homeLabelFrame().size.width + 20));
    EXPECT_GE(label->instanceCount(), 2) << "a copy follows the text";

    advance(1.0);
    EXPECT_EQ(textX(), home) << "resting for the delay";
    advance(16.0); // 2 s rest + 15 of 30 s travel, linear.
    // The tolerance is half a second of travel, since the text covers a thirtieth of the way per
    // second.
    EXPECT_NEAR(textX(), home + away / 2, std::fabs(away) / 60);
    // Now at 32.5 s: the 32 s cycle is over and the second rest has run for half a second.
    advance(15.5);
    EXPECT_NEAR(textX(), home, 1e-6) << "the next loop starts from home, resting again";
    // At 35 s the second cycle is 3 s old, one second past its rest.
    advance(2.5);
    EXPECT_LT(textX(), home) << "and crawls again";
}

TEST_F(MarqueeLabelTest, TheEdgesFadeAsTheTextMoves)
{
    make(200, longTitle, 7, 20);
    label->setAnimationDelay(1.0);
    // Setting the type restarts the cycle, so it comes after the delay, and the times in the table
    // count from here.
    label->setType(Type::leftRight);
    auto mask = label->maskLayer();
    ASSERT_TRUE(mask);
    EXPECT_EQ(label->maskView(), mask);
    // The inner stops lie one fade length from each edge: 20 / 200 = 0.1 and 1 - 0.1 = 0.9.
    EXPECT_EQ(mask->locations(), (std::vector<double> { 0.0, 0.1, 0.9, 1.0 }));
    struct Case {
        double at;
        // One alpha per mask stop from left to right, where 0 hides the text and 1 shows it. The
        // inner two stay at 1, so just the outer ones tell which edge fades.
        std::array<double, 4> alphas;
        const char* why;
    };
    // Moments of the leftRight cycle with a delay of 1 s and 7 s travels: 0, 1, 1.2, 7.8, 8, 9, 9.2, 15.8, 16.
    const Case cases[] = {
        { 0.5, { 1, 1, 1, 0 }, "at home the trailing edge fades" },
        { 1.2, { 0, 1, 1, 0 }, "both edges once the text leaves" },
        { 5.0, { 0, 1, 1, 0 }, "both while it travels" },
        { 8.5, { 0, 1, 1, 1 }, "at the far end only the leading edge" },
        { 12.0, { 0, 1, 1, 0 }, "both on the way back" },
    };
    double elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The table holds absolute times, so the clock is stepped by the differences: 0.5, 0.7,
        // 3.8, 3.5 and 3.5 s. New cases have to keep the times ascending.
        advance(c.at - elapsed);
        elapsed = c.at;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(mask->alphas()[i], c.alphas[i], 0.02) << "stop " << i;
    }

    label->setLabelize(true);
    EXPECT_FALSE(label->maskView()) << "a labelized label lies still without a fade";
    // Labelizing is switched off first, so that the missing mask below can be put down to the zero
    // fade length alone.
    label->setLabelize(false);
    label->setFadeLength(0);
    EXPECT_FALSE(label->maskView());
}

TEST_F(MarqueeLabelTest, LeftStopsAtTheFarEndAndRightLeftRestsWithItsLeftEdgeFaded)
{
    make(200, longTitle, 4);
    label->setType(Type::left);
    // The text arrives after 2 s of rest and 4 s of travel. The remaining 3 s outlast another 2 s
    // rest, so a return or a repeat would already show.
    advance(2 + 4 + 2 + 1);
    double farEnd = label->homeLabelFrame().origin.x + label->awayOffset();
    EXPECT_NEAR(textX(), farEnd, 1e-6);
    advance(10);
    EXPECT_NEAR(textX(), farEnd, 1e-6) << "one cycle only";

    label->setType(Type::rightLeft);
    // Read without advancing: the resting alphas are in place as soon as the type is set. Here the
    // text rests with its right end in view, so the hidden part lies to the left.
    EXPECT_EQ(label->maskLayer()->alphas(), (std::array<double, 4> { 0, 1, 1, 1 }));
}

TEST_F(MarqueeLabelTest, SpeedsThatNeverScrollAndSettingsThatRestart)
{
    make(200, longTitle);
    label->setSpeed(MarqueeLabel::SpeedLimit::duration(0));
    EXPECT_FALSE(label->labelShouldScroll());
    // Forcing stays on for the rest of the test, so the zero rate further down is checked against
    // it as well.
    label->setForceScrolling(true);
    EXPECT_FALSE(label->labelShouldScroll()) << "a zero speed never scrolls, even when forced";
    label->setSpeed(MarqueeLabel::SpeedLimit::rate(0));
    EXPECT_FALSE(label->labelShouldScroll());

    label->setSpeed(MarqueeLabel::SpeedLimit::rate(50));
    // A rate is points per second, so the duration follows from the distance: 600 points at 50
    // would take 12 s.
    EXPECT_NEAR(label->animationDuration(), std::fabs(label->awayOffset()) / 50, 1e-9);
    advance(2 + 1);
    EXPECT_LT(textX(), 0);
    label->setType(label->type());
    EXPECT_EQ(textX(), 0) << "the same type restarts from home";
    advance(2 + 1);
    double moved = textX();
    // Unlike setting the same type, this must not restart the cycle. The text is in mid-travel, so
    // a restart would show as a jump to 0.
    label->setLeadingBuffer(0);
    EXPECT_EQ(textX(), moved) << "an unchanged buffer changes nothing";
}

TEST_F(MarqueeLabelTest, PausingFreezesTheTextAndResumingGoesOnFromThere)
{
    make(200, longTitle);
    // Past the 2 s rest and 10 s into the 30 s travel, so the text is moving when it is paused.
    advance(2 + 10);
    label->pauseLabel();
    ASSERT_TRUE(label->isPaused());
    double frozen = textX();
    advance(2);
    EXPECT_EQ(textX(), frozen);
    label->unpauseLabel();
    EXPECT_FALSE(label->isPaused());
    advance(1.0 / 60);
    // The tolerance is the distance covered in 1/30 s. Had the cycle's clock run on through the 2
    // s pause, the text would be about 60 times that far off.
    EXPECT_NEAR(textX(), frozen, std::fabs(label->awayOffset()) / 30 / 30) << "not two seconds further on";
    advance(5);
    EXPECT_LT(textX(), frozen);
}

TEST_F(MarqueeLabelTest, HoldAndTapToScroll)
{
    make(200, longTitle);
    label->setHoldScrolling(true);
    // Starts the cycle over with holding in force, and 5 s is long enough for a free label to have
    // left home.
    label->updateAndScroll();
    advance(5);
    EXPECT_EQ(textX(), 0) << "held: laid out and faded, but still";
    EXPECT_TRUE(label->maskView());
    label->setHoldScrolling(false);
    advance(3);
    EXPECT_LT(textX(), 0) << "released at home, it scrolls";

    label->setTapToScroll(true);
    label->updateAndScroll();
    advance(32.5);
    EXPECT_NEAR(textX(), 0, 1e-6) << "one cycle, not repeated by itself";
    // At 32.5 s a repeating label would also be resting at 0. It takes these 5 s to tell them
    // apart, as a second cycle would by now be 3.5 s into its travel.
    advance(5);
    EXPECT_EQ(textX(), 0);
    label->labelWasTapped();
    advance(3);
    EXPECT_LT(textX(), 0) << "a tap at home runs one more";
}

TEST_F(MarqueeLabelTest, PointsOnTheLoopingText)
{
    make(200, longTitle);
    label->setFadeLength(20);
    double width = label->sublabel()->frame().size.width;
    // The copy starts at width + 20, so this point is 10 into it and maps back to x = 10 of the
    // text. The gap runs from width to width + 20, and a point there has no text coordinate.
    // Points beyond the label's visible width are accepted.
    auto onCopy = label->textCoordinateForFramePoint({ width + 20 + 10, 5 });
    ASSERT_TRUE(onCopy);
    EXPECT_NEAR(onCopy->x, 10, 1e-9) << "on the copy that follows";
    EXPECT_FALSE(label->textCoordinateForFramePoint({ width + 10, 5 })) << "in the gap";
    EXPECT_NEAR(label->textCoordinateForFramePoint({ 30, 5 })->x, 30, 1e-9);
}

TEST_F(MarqueeLabelTest, SizesAndTheFadeCap)
{
    // Half of 30 is 15, so the requested 40 is cut down.
    auto capped = MarqueeLabel::createWithDuration({ 0, 0, 30, 20 }, 7, 40);
    EXPECT_EQ(capped->fadeLength(), 15) << "at most half the width";
    make(200, "Cooke");
    label->setLeadingBuffer(12);
    EXPECT_NEAR(label->intrinsicContentSize().width, label->sublabel()->intrinsicContentSize().width + 12, 1e-9);
    label->setTrailingBuffer(30);
    EXPECT_NEAR(label->sizeThatFits({ 500, 30 }).width, label->sublabel()->sizeThatFits({ 500, 30 }).width + 12, 1e-9)
        << "the leading buffer counts, the trailing one does not";
    EXPECT_EQ(label->numberOfLines(), 1);
}

}

namespace {

// Renders a scrolling and a resting label into one PNG under the build directory, then samples a
// pixel in the faded edge.
TEST_F(MarqueeLabelTest, APictureOfTheMovingText)
{
    window->setBackgroundColor(gfx::Color::rgba(0.13, 0.13, 0.13, 1));
    make(240, longTitle, 12, 20);
    label->setTextColor(gfx::Color::rgba(1, 0.66, 0, 1));
    auto still = MarqueeLabel::createWithDuration({ 10, 60, 240, 30 }, 12, 20);
    still->setFont(gfx::Font::systemFont(14));
    still->setTextAlignment(gfx::TextAlignment::center);
    still->setTextColor(gfx::Color::rgba(1, 0.66, 0, 1));
    still->setText("Cooke S7/i 32 mm");
    window->addSubview(still);
    window->layoutPass();
    // 5 s into the 12 s travel, when the left edge is fully faded. At 0 s the text would be at
    // home with that edge opaque.
    advance(2 + 5);
    auto picture = window->render();
    // The directory is made first because the picture is written straight into it.
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(picture.writePng(ORV_BINARY_DIR "/screenshots/marquee-label.png").isError());
    // The left edge fades while the text moves: dimmer than the middle of the line.
    EXPECT_LT(picture.pixelColor(11, 25).alpha() * picture.pixelColor(11, 25).red(), 0.9);
}

}

#include "app/controls/CameraAndLensesButton.h"
#include "tests/support/TempHome.h"

namespace {

TEST_F(MarqueeLabelTest, TheCameraAndLensesButtonScrollsItsTitle)
{
    // Set up before the button is created, so that the button is built with the temporary home in
    // place.
    test::TempHome home;
    auto button = orv::CameraAndLensesButton::create({ 10, 100, 160, 40 }, "ALEXA 35");
    window->addSubview(button);
    window->layoutPass();
    auto title = button->scrollingTitleLabel();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frame(), (gfx::Rect { 0, 0, 160, 40 }));
    EXPECT_EQ(title->fadeLength(), 20);
    EXPECT_EQ(title->animationDelay(), 2);
    EXPECT_FALSE(title->labelShouldScroll()) << "a short title stands still";
    // The new title is measured at once: the scrolling decision below is right without another
    // layout pass.
    button->titleText(longTitle);
    EXPECT_EQ(title->text(), longTitle);
    EXPECT_TRUE(title->labelShouldScroll());

    auto large = orv::CameraAndLensesButton::createLarge({ 0, 0, 400, 60 }, "Lenses");
    EXPECT_EQ(large->scrollingTitleLabel()->font().pointSize(), 26);
}

}
