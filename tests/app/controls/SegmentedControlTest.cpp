/*
 * Checks a segmented control and a three-position switch that share highlightView and button
 * segments. Touches and code both change the selection, but just presses reach the delegate. The
 * highlight slides over time, so frame gives its target and presentedFrame its place on screen.
 * Segments are rebuilt by update or after a frame on the window, and a changed style is applied
 * with update here.
 */
#include "app/controls/TrippleSwitch.h"
#include "app/controls/XMSegmentedControl.h"

#include "app/viewkit/Palette.h"

#include "platform/ui/Button.h"

#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using orv::XMSegmentedControl;
using Style = orv::XMSelectedItemHighlightStyle;

// Keeps the reported indices in order, repeats included, so a test can compare the whole history
// of presses.
struct Recorder : orv::XMSegmentedControlDelegate {
    std::vector<int> pressed;
    void xmSegmentedControl(XMSegmentedControl&, int index) override { pressed.push_back(index); }
};

// Picks the buttons out of the subviews and leaves out views such as the highlight. The order is
// that of the subviews, which the tests rely on as segment order. The result is a snapshot, so
// call it again after a rebuild.
std::vector<std::shared_ptr<ui::Button>> segments(const XMSegmentedControl& control)
{
    std::vector<std::shared_ptr<ui::Button>> buttons;
    for (const auto& view : control.subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
            buttons.push_back(button);
    return buttons;
}

using SegmentedControlTest = test::ControlsFixture;

}

TEST_F(SegmentedControlTest, PressesSlideTheHighlightAndTellTheDelegate)
{
    auto control = XMSegmentedControl::create(
        { 0, 0, 120, 30 }, std::vector<std::string> { "Feet", "Meters" }, Style::background);
    auto recorder = std::make_shared<Recorder>();
    control->delegate = recorder;
    window->addSubview(control);
    // One frame on the window is enough for the segments to be built and laid out, each 120 / 2 =
    // 60 wide.
    advance(1.0 / 60);
    auto buttons = segments(*control);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->frame(), gfx::Rect(60, 0, 60, 30));
    EXPECT_EQ(control->highlightView()->frame(), gfx::Rect(0, 0, 60, 30));

    control->setSelectedSegment(1);
    EXPECT_TRUE(recorder->pressed.empty()) << "selection from code tells no one";
    // Part of the way through the slide, so the presented frame has left 0. After 0.4 s in all it
    // has to stand exactly on the second segment at 60.
    advance(0.1);
    double sliding = control->highlightView()->presentedFrame().minX();
    EXPECT_GT(sliding, 0);
    advance(0.3);
    EXPECT_EQ(control->highlightView()->presentedFrame().minX(), 60);
    EXPECT_EQ(segments(*control)[1]->titleColor(), control->highlightTint());

    // Segment 0 spans x 0 to 60. Segment 1 is selected at this point, so the first tap changes the
    // selection and the second one presses what is already selected.
    tap({ 30, 15 });
    tap({ 30, 15 });
    EXPECT_EQ(recorder->pressed, (std::vector<int> { 0, 0 })) << "pressing the selected segment reports again";
    // Pressing by index reports like a tap, while an index past the last segment is ignored and
    // leaves no entry.
    control->pressTabWithIndex(1);
    control->pressTabWithIndex(7);
    EXPECT_EQ(recorder->pressed, (std::vector<int> { 0, 0, 1 }));
}

TEST_F(SegmentedControlTest, ContentIsCutCheckedAndRebuilt)
{
    auto control = XMSegmentedControl::create(
        { 0, 0, 300, 30 }, std::vector<std::string> { "1", "2", "3", "4", "5", "6", "7" }, Style::topEdge);
    // The seventh title is dropped, which leaves 300 / 6 = 50 for each segment.
    EXPECT_EQ(control->segmentTitle().size(), 6u);
    control->update();
    EXPECT_EQ(segments(*control).size(), 6u);
    EXPECT_EQ(control->highlightView()->frame(), gfx::Rect(0, 0, 50, 5));
    control->setSelectedItemHighlightStyle(Style::bottomEdge);
    control->update();
    // The bar is 5 high, so on the bottom edge it starts at 30 - 5 = 25.
    EXPECT_EQ(control->highlightView()->frame(), gfx::Rect(0, 25, 50, 5));

    {
        // The inner scope ends this capture before the next one is opened further down.
        test::ConsoleCapture console;
        auto empty = XMSegmentedControl::create({ 0, 0, 100, 30 });
        window->addSubview(empty);
        advance(1.0 / 60);
        EXPECT_TRUE(console.contains("segment titles (segmentTitle) are not set"));
        EXPECT_TRUE(empty->subviews().empty());
    }

    gfx::Image dot = gfx::Image::blank(8, 8);
    auto hybrid = XMSegmentedControl::create(
        { 0, 0, 120, 40 }, orv::XMSegmentContent { { "A", "B" }, { dot, dot } }, Style::background);
    EXPECT_EQ(hybrid->contentType(), orv::XMContentType::hybrid);
    // The 8 by 8 picture is scaled up, as half of the height of 40 is 20.
    EXPECT_EQ(hybrid->segmentContent().icon[0].size(), gfx::Size(20, 20)) << "icons scaled to half the height";
    test::ConsoleCapture console;
    // Three titles against two icons: the mismatch is logged and the buttons are left alone. The
    // later update builds min(3, 2) = 2 segments.
    hybrid->setSegmentContent({ { "A", "B", "C" }, { dot, dot } });
    EXPECT_TRUE(console.contains("Text and Icon arrays out of sync."));
    EXPECT_EQ(segments(*hybrid).size(), 2u) << "the segments on screen stay";
    hybrid->update();
    EXPECT_EQ(segments(*hybrid).size(), 2u) << "a rebuild reads no further than the shorter list";
}

TEST_F(SegmentedControlTest, TheThreePositionSwitchIsAPillStartingWhereItIsTold)
{
    auto control = orv::TrippleSwitch::create({ 0, 0, 150, 30 }, { "Off", "Auto", "On" }, 2);
    window->addSubview(control);
    advance(1.0 / 60);
    // The starting index 2 puts the highlight at 2 * 50 = 100, with no press needed.
    EXPECT_EQ(control->highlightView()->frame(), gfx::Rect(100, 0, 50, 30));
    auto buttons = segments(*control);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2]->titleColor(), gfx::Color::black());
    EXPECT_EQ(buttons[0]->titleColor(), gfx::Color::white());
    // Half of the height of 30, which makes the ends full half circles.
    EXPECT_EQ(control->cornerRadius(), 15);
    EXPECT_EQ(control->highlightColor(), orv::appColor());
}
