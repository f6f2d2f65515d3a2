/*
 * Hosts the two capsule text buttons and judges them by frame size, title colour and font, sampled
 * pixels of the drawn frame, and tap counts. A case shows a button, takes the root's frame in
 * points and picks sample or tap positions relative to it; the fixture turns points into pixels by
 * the host's scale. Where a test shows several buttons in turn, the frame and title are looked up
 * again after each one.
 */
#include "app/galleryviews/FlexibleRoundedButton.h"
#include "app/galleryviews/StretchyRoundedButton.h"

#include "app/viewkit/GalleryColors.h"

#include "tests/app/galleryscreens/BrowserTestSupport.h"
#include "tests/platform/decl/DeclFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::FlexibleRoundedButton;
using orv::StretchyRoundedButton;

// Carries no state of its own; sending its change signal is enough to have an observing body
// evaluated again.
struct Changes : decl::ObservableObject { };

struct RoundedTextButtonsTest : test::DeclFixture {
    void TearDown() override
    {
        loop.runUntilIdle();
        test::DeclFixture::TearDown();
    }

    ui::Label& title()
    {
        auto labels = test::viewsOf<ui::Label>(root());
        // Callers must have shown a view with exactly one label: the expectation only records a
        // failure, and front() still needs an element.
        EXPECT_EQ(labels.size(), 1u);
        return static_cast<ui::Label&>(*labels.front()->uiView());
    }
    /// The drawn colour at a point of the hosting view.
    gfx::Color drawnAt(gfx::Point point)
    {
        gfx::Image frame = host->frame();
        double scale = host->profile().scale;
        // The casts cut off fractions: at scale 2, a y of 10.4 points reads pixel row 20.
        return frame.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    }
};

}

TEST_F(RoundedTextButtonsTest, StretchyButtonIsTwoHundredByThirtyFiveAndOutlinedByDefault)
{
    show(StretchyRoundedButton { .title = "SAVE", .tap = [] {} });
    gfx::Rect frame = frameOf(root());
    EXPECT_EQ(frame.size, gfx::Size(200, 35));
    EXPECT_EQ(title().textColor(), orv::galleryAppColor());
    EXPECT_EQ(title().font().pointSize(), 14);
    // Forty points in lies beyond the rounded end, since half of 35 is 17.5, and at mid height it
    // is far from the outline, so an accent pixel here would mean a fill.
    EXPECT_FALSE(test::closeColors(drawnAt({ frame.minX() + 40, frame.midY() }), orv::galleryAppColor()))
        << "only the outline is drawn";
    EXPECT_TRUE(test::closeColors(drawnAt({ frame.minX() + 40, frame.minY() + 0.4 }), orv::galleryAppColor()))
        << "the outline on the capsule's top edge";
}

TEST_F(RoundedTextButtonsTest, FilledLooksAreWhiteOnAccent)
{
    struct Case {
        decl::AnyView button;
        const char* why;
    };
    const Case cases[] = {
        { StretchyRoundedButton { .width = 120, .title = "OK", .filled = true, .tap = [] {} }, "stretchy" },
        { FlexibleRoundedButton { .title = "A LONGER TITLE", .filled = true, .tap = [] {} }, "flexible" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        show(c.button);
        gfx::Rect frame = frameOf(root());
        EXPECT_EQ(title().textColor(), gfx::Color::white());
        EXPECT_TRUE(test::closeColors(drawnAt({ frame.minX() + 20, frame.minY() + 4 }), orv::galleryAppColor()));
    }
}

TEST_F(RoundedTextButtonsTest, SizesFollowTheWidthOrTheTitle)
{
    show(StretchyRoundedButton { .title = "", .tap = [] {} });
    EXPECT_EQ(frameOf(root()).size, gfx::Size(200, 35)) << "an empty title keeps the whole capsule";

    show(StretchyRoundedButton { .width = 80, .title = "A TITLE FAR LONGER THAN EIGHTY POINTS", .tap = [] {} });
    EXPECT_EQ(frameOf(root()).size, gfx::Size(80, 35)) << "a long title does not widen the button";
    EXPECT_EQ(title().font().pointSize(), 14) << "nor is it scaled down";

    show(FlexibleRoundedButton { .title = "", .tap = [] {} });
    EXPECT_EQ(frameOf(root()).size, gfx::Size(20, 35)) << "only the margins are left";

    show(FlexibleRoundedButton { .title = "DELETE", .tap = [] {} });
    gfx::Rect frame = frameOf(root());
    // The empty title above left 20 points of margin, so the title's own width plus 20 is
    // expected; one point of tolerance allows for rounding.
    EXPECT_NEAR(frame.width(), title().intrinsicContentSize().width + 20, 1);
    EXPECT_EQ(frame.height(), 35);
}

TEST_F(RoundedTextButtonsTest, EveryTapAnywhereInTheRectangleRunsTheAction)
{
    int taps = 0;
    show(StretchyRoundedButton { .title = "GO", .tap = [&] { ++taps; } });
    gfx::Rect frame = frameOf(root());
    host->tap({ frame.minX() + 1, frame.minY() + 1 });
    EXPECT_EQ(taps, 1) << "the corner outside the capsule's rounded end";
    host->tap({ frame.midX(), frame.midY() });
    host->tap({ frame.midX(), frame.midY() });
    // A button that merged the two quick taps into one would stop at 2.
    EXPECT_EQ(taps, 3) << "two quick taps run it twice";
}

TEST_F(RoundedTextButtonsTest, TheFirstLookStaysWhenTheCallerChangesIt)
{
    auto filled = std::make_shared<bool>(false);
    auto flag = std::make_shared<Changes>();
    show(decl::Body([filled, flag](decl::Context& context) {
        // Ties the body to the signal sent below. Without it the changed bool would go unnoticed
        // and the test would pass without a second evaluation.
        context.observe(flag);
        return decl::AnyView(StretchyRoundedButton { .title = "KEEP", .filled = *filled, .tap = [] {} });
    }));
    *filled = true;
    flag->objectWillChange().send();
    turn();
    EXPECT_EQ(title().textColor(), orv::galleryAppColor()) << "still outlined";
}

TEST_F(RoundedTextButtonsTest, WritesAScreenshotOfBothLooks)
{
    // The button's 200 by 35 plus 20 of padding on each side gives the 240 by 75 asked of the
    // host.
    show(decl::AnyView(StretchyRoundedButton { .title = "OUTLINED", .tap = [] {} })
             .padding(20)
             .background(gfx::Color::fromHex(0x212121)),
        { 240, 75 });
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(host->writePng(ORV_BINARY_DIR "/screenshots/stretchy-button.png").isError());
    auto picture = host->frame();
    auto accent = orv::galleryAppColor();
    EXPECT_GT(test::colorShare(picture, { 2, 2, 14, 14 }, gfx::Color::fromHex(0x212121)), 0.95) << "the padding";
    auto frame = title().convertRectTo(title().bounds(), nullptr);
    EXPECT_GT(test::colorShare(picture, frame, accent, 0.15), 0.03) << "the title, in the accent colour";
    EXPECT_LT(test::colorShare(picture, frame, accent, 0.15), 0.6) << "drawn as letters, not filled";
    // The padding puts the capsule's top edge at y 20, and x 60 to 180 stays on its straight part,
    // which runs from 37.5 to 202.5.
    EXPECT_GT(test::colorShare(picture, { 60, 20, 120, 2 }, accent, 0.25), 0.15) << "the outline along the top";
    EXPECT_GT(test::colorShare(picture, { 40, 23, 40, 4 }, gfx::Color::fromHex(0x212121)), 0.9)
        << "inside, only the ground";
}
