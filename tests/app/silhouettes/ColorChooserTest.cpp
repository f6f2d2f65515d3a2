// The colour-wheel chooser: its slide-in, its close button's place, and what it reports when closed.

#include "app/silhouettes/ColorChooser.h"

#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/ViewGeometry.h"
#include "tests/app/ui/FrameSteppedFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::ColorChooser;

// The chooser goes straight into the fixture's window because its slide and fade run on the clock
// that advance steps. A test that needs another window has to assign it before calling open.
struct ColorChooserTest : test::FrameSteppedFixture {
    // The insets are shared state that outlives a test's objects. They are cleared here rather
    // than at the end of a test body, where a failed ASSERT would skip the reset.
    void TearDown() override { orv::setMySafeAreaInsets(std::nullopt); }
    std::shared_ptr<ColorChooser> open(gfx::Rect frame)
    {
        auto chooser = ColorChooser::create(frame);
        window->addSubview(chooser);
        return chooser;
    }
};

TEST_F(ColorChooserTest, SlidesUpFromBelowAndPlacesItsCloseButtonInsideTheSafeArea)
{
    // Set before the chooser is created, so that its layout already sees them. With 44 on the
    // right, the close button's right edge comes to 800 - 44 - 10 = 746; with 0 at the top, its y
    // is 0 + 10.
    orv::setMySafeAreaInsets(gfx::EdgeInsets { 0, 44, 21, 44 });
    auto chooser = open({ 0, 0, 800, 400 });
    // The resting centre is 200 and the chooser is 400 tall, so a start one full height lower is
    // drawn at 600. The frame itself holds the final place from the outset; only the presented
    // position moves.
    EXPECT_NEAR(chooser->presentedCenter().y, 600, 0.5) << "drawn just below its place at first";
    EXPECT_EQ(orv::y(*chooser), 0) << "where it springs to";
    EXPECT_EQ(orv::rightX(*chooser->closeButton()), 746);
    EXPECT_EQ(orv::y(*chooser->closeButton()), 10);
    // Centred on (400, 200), the 300-point wheel spans x 250 to 550 and y 50 to 350, so the slider
    // starts at y 350.
    EXPECT_EQ(chooser->wheel()->frame().size, (gfx::Size { 300, 300 }));
    EXPECT_EQ(chooser->wheel()->center(), (gfx::Point { 400, 200 }));
    EXPECT_EQ(orv::y(*chooser->slider()), orv::bottomY(*chooser->wheel()));
    ASSERT_EQ(chooser->wheel()->handles().size(), 1u);
    EXPECT_FALSE(chooser->colour) << "nothing reported yet, though the handle sits on purple";
    advance(0.3);
    EXPECT_GT(chooser->presentedCenter().y, 200.5) << "still rising";
    advance(0.35);
    EXPECT_NEAR(chooser->presentedCenter().y, 200, 0.5) << "in place within 0.6 s";
}

TEST_F(ColorChooserTest, ClosingReportsTheLastColourOnceAndOnlyWhenThereIsOne)
{
    struct Case {
        std::vector<gfx::Point> moves;
        bool withCallback;
        int reports;
        const char* why;
    };
    const Case cases[] = {
        { {}, true, 0, "closed before the wheel reported anything" },
        { { { 300, 200 }, { 400, 60 } }, true, 1, "several colours: only the last, once" },
        { { { 300, 200 } }, false, 0, "no callback: it only closes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto chooser = open({ 0, 0, 800, 400 });
        // Outlasts the 0.6 s slide, so closing begins from a chooser at rest.
        advance(0.7);
        std::vector<gfx::Color> reported;
        if (c.withCallback)
            chooser->colorChange = [&](const gfx::Color& color) { reported.push_back(color); };
        // The moves are given in the chooser's coordinates and the wheel wants its own: (300, 200)
        // becomes (50, 150) and (400, 60) becomes (150, 10), both inside the 150-point radius.
        for (auto p : c.moves)
            chooser->wheel()->moveHandle(chooser->wheel()->convertPointFrom(p, chooser.get()));
        // Read before closing, and empty when nothing was moved. It is dereferenced below only in
        // the case that expects a report.
        std::optional<gfx::Color> expected = chooser->colour;
        // The first call fetches the button's action and the second pair of brackets runs it, so
        // no touch has to be simulated.
        chooser->closeButton()->didTouchUpInside()();
        EXPECT_EQ(int(reported.size()), c.reports);
        if (c.reports) {
            EXPECT_EQ(reported.front(), *expected);
        }
        // The callback holds a reference to this round's reported list, so the fade is run out
        // before the list goes out of scope.
        advance(1);
        EXPECT_EQ(chooser->superview(), nullptr) << "faded out and gone";
    }
}

TEST_F(ColorChooserTest, TheWheelGivesHueRoundItAndSaturationOutwardsAtTheSlidersBrightness)
{
    // Replaces the fixture's window before open uses it, so the picture written at the end is
    // exactly the chooser's size.
    window = ui::Window::create({ 800, 400 }, 1);
    auto chooser = open({ 0, 0, 800, 400 });
    auto wheel = chooser->wheel();
    auto centre = wheel->bounds().center();
    double h, s, b, a;
    wheel->colorAt({ centre.x + 150, centre.y }).getHSBA(&h, &s, &b, &a);
    EXPECT_NEAR(h, 0, 1e-6) << "red to the right";
    EXPECT_NEAR(s, 1, 1e-6) << "full at the rim";
    wheel->colorAt(centre).getHSBA(&h, &s, &b, &a);
    EXPECT_NEAR(s, 0, 1e-6) << "white in the middle";
    // The knob's track is inset 16 at both ends. On a slider 300 wide, three quarters along is 16
    // + 0.75 × 268 = 217.
    chooser->slider()->slide({ 16 + 0.75 * (chooser->slider()->bounds().width() - 32), 16 });
    EXPECT_NEAR(wheel->brightness(), 0.75, 1e-6);
    // No handle was moved here, so the slider alone must have set the colour. ASSERT is used
    // because the next line dereferences it.
    ASSERT_TRUE(chooser->colour) << "the slider reports the handle's colour";
    chooser->colour->getHSBA(&h, &s, &b, &a);
    EXPECT_NEAR(b, 0.75, 1e-6);
    advance(0.7);
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_FALSE(window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/color-chooser.png").isError());
}

}
