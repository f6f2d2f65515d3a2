/*
 * Sends scripted touches, drags, keys and clock steps to a headless host and checks the pixels,
 * view state and callbacks that come back. A test builds a view tree, hands it to the host with
 * setRootView, then sends input in the root view's coordinates. Two tests share one demonstration
 * screen and find its slider and list again by tag. The tests that render or drag first reset the
 * animation engine, which is shared by the whole process. Keys the views do not use come out
 * through the host's callbacks, so the tests count those as well.
 */
#include "platform/host/HeadlessHost.h"
#include "platform/host/DesktopHost.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace {

// A screen of the common pieces: a title, buttons, a slider with its pop-up, a scroll view of rows and a shape.
std::shared_ptr<ui::View> demonstrationScreen()
{
    auto root = ui::View::create({ 0, 0, 1194, 834 });
    root->setBackgroundColor(gfx::Color::fromHex(0x212121));

    auto title = ui::Label::create({ 40, 30, 600, 50 });
    title->setFont(gfx::Font::systemFont(34, gfx::FontWeight::bold));
    title->setTextColor(gfx::Color::white());
    title->setText("Frame lines");
    title->setKerning(2);
    root->addSubview(title);

    auto subtitle = ui::Label::create({ 40, 80, 520, 60 });
    subtitle->setFont(gfx::Font::systemFont(15));
    subtitle->setTextColor(gfx::Color::fromHex(0xafadad));
    subtitle->setNumberOfLines(2);
    subtitle->setText("Pick a camera and a lens to see the frame as they would frame it, then keep the shot in the "
                      "gallery with its notes, place and time of day.");
    root->addSubview(subtitle);

    const char* names[] = { "Filled", "Outlined", "System" };
    for (int i = 0; i < 3; ++i) {
        auto type = i == 2 ? ui::ButtonType::system : ui::ButtonType::custom;
        // The three buttons start at x = 40, 210 and 380, so a gap of 20 points is left between
        // them. The first covers y from 170 to 214, and the render test samples its fill inside
        // that area.
        auto button = ui::Button::create(type, { 40 + i * 170.0, 170, 150, 44 });
        button->setTitle(names[i]);
        button->titleLabel()->setFont(gfx::Font::systemFont(16, gfx::FontWeight::semibold));
        if (i == 0) {
            button->setBackgroundColor(gfx::Color::fromHex(0xffa800));
            button->setTitleColor(gfx::Color::black());
        } else if (i == 1) {
            button->setBorderColor(gfx::Color::fromHex(0xffa800));
            button->setBorderWidth(1.5);
            button->setTitleColor(gfx::Color::fromHex(0xffa800));
        } else {
            button->setTintColor(gfx::Color::fromHex(0x09cbcd));
        }
        // Half the height of 44, so the ends are half circles.
        button->setCornerRadius(22);
        root->addSubview(button);
    }

    auto slider = ui::ValueTrackingSlider::create({ 40, 300, 520, 40 });
    slider->setMinimumTrackTintColor(gfx::Color::fromHex(0xffa800));
    slider->setMaximumTrackTintColor(gfx::Color::darkGray());
    slider->setPopUpColor(gfx::Color::black());
    slider->setPopUpCornerRadius(2);
    slider->setPopUpFont(gfx::Font::systemFont(25));
    slider->setPopUpTextColor(gfx::Color::fromHex(0xafadad));
    slider->setPopUpMinimumWidth(80);
    slider->setFractionDigits(2);
    slider->setValue(0.35f);
    // The render test looks the slider up by this tag and casts the result without a check, so no
    // other view on this screen may carry it.
    slider->setTag(1);
    root->addSubview(slider);

    auto gradient = ui::GradientView::create({ 40, 380, 520, 10 });
    gradient->setColors({ gfx::Color::black(), gfx::Color::white() });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    gradient->setCornerRadius(5);
    gradient->setClipsToBounds(true);
    root->addSubview(gradient);

    auto scroll = ui::ScrollView::create({ 640, 40, 500, 420 });
    scroll->setBackgroundColor(gfx::Color::fromHex(0x2d2d2d));
    scroll->setCornerRadius(12);
    // Twenty rows of 56 points make 1120 points of content in a view 420 high. The list can
    // therefore move by up to 700, which leaves room for the drag of 200 points and the coasting
    // after it.
    for (int row = 0; row < 20; ++row) {
        auto cell = ui::View::create({ 0, row * 56.0, 500, 56 });
        auto text = ui::Label::create({ 20, 0, 400, 56 });
        text->setTextColor(gfx::Color::white());
        text->setFont(gfx::Font::systemFont(17));
        text->setText("Lens " + std::to_string(18 + row * 7) + " mm");
        cell->addSubview(text);
        // The line takes the last point of the 56 point row, from y 55 to 56, and so sits directly
        // against the next row.
        auto line = ui::View::create({ 20, 55, 480, 1 });
        line->setBackgroundColor(gfx::Color::white().withAlpha(0.12));
        cell->addSubview(line);
        scroll->addSubview(cell);
    }
    scroll->setContentSize({ 500, 20 * 56 });
    scroll->setTag(2);
    root->addSubview(scroll);

    auto ring = ui::ShapeView::create({ 780, 540, 220, 220 });
    // The circle is inset by 10 points. The 12 point line reaches 6 points outside the path, so
    // the stroke stays 4 points within the view's bounds.
    ring->setPath(gfx::BezierPath::oval({ 10, 10, 200, 200 }));
    ring->setFillColor(std::nullopt);
    ring->setStrokeColor(gfx::Color::fromHex(0xffa800));
    ring->setLineWidth(12);
    ring->setLineCap(gfx::LineCap::round);
    // The start lies before the beginning of the path, so the drawing has to cope with a fraction
    // outside 0 to 1.
    ring->setStrokeStart(-0.1);
    ring->setStrokeEnd(0.7);
    // The angle is given in radians: 212 degrees is about 3.70.
    ring->setTransform(gfx::AffineTransform::rotation(212 * std::numbers::pi / 180));
    root->addSubview(ring);

    auto check = ui::ShapeView::create({ 80, 500, 200, 200 });
    gfx::BezierPath mark;
    mark.moveTo({ 30, 100 });
    mark.lineTo({ 85, 150 });
    mark.lineTo({ 170, 50 });
    check->setPath(mark);
    check->setFillColor(std::nullopt);
    check->setStrokeColor(gfx::Color::fromHex(0x09cbcd));
    check->setLineWidth(10);
    check->setLineCap(gfx::LineCap::round);
    check->setLineJoin(gfx::LineJoin::round);
    check->setShadow({ gfx::Color::black(), 0.6, 6, { 0, 4 } });
    root->addSubview(check);

    // A frosted panel over the ring and the lower end of the list.
    auto frost = ui::BlurView::create({ 700, 420, 300, 160 });
    frost->setCornerRadius(16);
    frost->setClipsToBounds(true);
    auto caption = ui::Label::create({ 0, 0, 300, 160 });
    caption->setTextAlignment(gfx::TextAlignment::center);
    caption->setFont(gfx::Font::systemFont(22, gfx::FontWeight::semibold));
    caption->setText("Blurred backdrop");
    frost->addSubview(caption);
    // Added last so that it lies in front. The panel spans y 420 to 580, which overlaps the last
    // 40 points of the list above and the first 40 of the ring below.
    root->addSubview(frost);
    return root;
}

}

TEST(HeadlessHostTest, DemonstrationScreenRendersAtProfileScale)
{
    // The engine outlives a single test. Without the reset, animations left running by an earlier
    // test could carry over into this one.
    ui::AnimationEngine::shared().reset();
    host::HeadlessHost host;
    auto root = demonstrationScreen();
    host.setRootView(root);
    auto slider = std::static_pointer_cast<ui::ValueTrackingSlider>(root->viewWithTag(1));
    // Hold the finger on the thumb so the pop-up shows in the picture.
    gfx::Point thumb = slider->convertPointTo(slider->thumbRect().center(), nullptr);
    // The thumb's centre was converted out of the slider first. In the slider's own coordinates
    // the touch would miss by the slider's origin, 40 points across and 300 down.
    host.touchDown(thumb);
    // The clock runs on while the finger is still down, so the pop-up has time to appear before
    // the frame is taken.
    host.advance(0.3);
    auto image = host.frame();
    // The screen of 1194 by 834 points is drawn at two pixels a point: 2 * 1194 = 2388 and 2 * 834
    // = 1668.
    EXPECT_EQ(image.pixelWidth(), 2388);
    EXPECT_EQ(image.pixelHeight(), 1668);
    // Pixel (10, 10) is point (5, 5), above and to the left of every subview, so the bare root
    // background shows there.
    EXPECT_EQ(image.pixelColor(10, 10), gfx::Color::fromHex(0x212121));
    EXPECT_EQ(image.pixelColor(2 * 60, 2 * 192), gfx::Color::fromHex(0xffa800)) << "the filled button";
    // The picture goes to the build directory for a person to look at, and a failed write fails
    // the test.
    auto written = host.writePng(std::filesystem::path(ORV_BINARY_DIR) / "demonstration-screen.png");
    EXPECT_FALSE(written.isError());
    host.touchUp(thumb);
}

TEST(HeadlessHostTest, ScriptedDragScrollsAndClockOnlyMovesByHand)
{
    ui::AnimationEngine::shared().reset();
    host::HeadlessHost host(host::HostScreen::tablet(), 100);
    auto root = demonstrationScreen();
    host.setRootView(root);
    auto scroll = std::static_pointer_cast<ui::ScrollView>(root->viewWithTag(2));
    std::vector<double> frames;
    // Collects the clock's value at each frame, so the frames a drag takes can be counted.
    host.onFrame = [&](double now) { frames.push_back(now); };
    // The drag starts at y 400, inside the list and just above the frosted panel that begins at y
    // 420. Starting lower would put the finger on the panel.
    host.drag({ 900, 400 }, { 900, 200 }, 0.2, 4);
    EXPECT_EQ(frames.size(), 12u) << "four moves of 0.05 s in frames of at most 1/60 s";
    // The clock began at 100 and moved by the 0.2 s of the drag and nothing else. Real time spent
    // in the test must not show here.
    EXPECT_NEAR(host.now(), 100.2, 1e-9);
    EXPECT_NEAR(scroll->contentOffset().y, 200, 1e-9);
    host.advance(2);
    EXPECT_GT(scroll->contentOffset().y, 200) << "it coasts after the lift";
}

TEST(HeadlessHostTest, ARightButtonDragIsATwoFingerDragAndARightClickTouchesNothing)
{
    ui::AnimationEngine::shared().reset();
    host::HeadlessHost host(host::HostScreen::tablet(), 100);
    auto root = ui::View::create({ 0, 0, 1194, 834 });
    host.setRootView(root);
    auto area = ui::View::create({ 100, 100, 600, 400 });
    root->addSubview(area);
    // What the recognizer's action has seen so far. It is not cleared between drags, so a later
    // drag overwrites the touches and the translation but adds to the ends.
    struct Seen {
        int touches { 0 };
        gfx::Point translation;
        int ends { 0 };
    };
    Seen seen;
    auto pan = ui::PanGestureRecognizer::create();
    // The count is read at the start of the gesture, before any finger lifts. The translation is
    // stored on every call, so the value left after a drag is that of its last call.
    pan->addAction([&](ui::GestureRecognizer& r) {
        if (r.state() == ui::GestureState::began)
            seen.touches = r.numberOfTouches();
        if (r.state() == ui::GestureState::ended)
            ++seen.ends;
        seen.translation = static_cast<ui::PanGestureRecognizer&>(r).translation(area.get());
    });
    area->addGestureRecognizer(pan);
    int pressed = 0;
    // The button lies below the pan area, which ends at y 500. Its centre is (460, 622), the point
    // the right clicks below are aimed at.
    auto button = ui::Button::create({ 400, 600, 120, 44 });
    button->setTitle("Shutter");
    button->addAction(ui::touchUpInside, [&](ui::Control&, ui::ControlEvent) { ++pressed; });
    root->addSubview(button);

    host.rightDrag({ 300, 300 }, { 420, 260 });
    EXPECT_EQ(seen.touches, 2) << "the drag is by two fingers";
    EXPECT_EQ(seen.ends, 1) << "and ends with the release";
    // From (300, 300) to (420, 260) is 120 to the right and 40 up, and up is negative. The full
    // distance counts, with nothing taken off for the slop.
    EXPECT_NEAR(seen.translation.x, 120, 1e-9);
    EXPECT_NEAR(seen.translation.y, -40, 1e-9);

    host.rightDrag({ 460, 622 }, { 460, 622 });
    host.rightDrag({ 460, 622 }, { 461, 622 });
    EXPECT_EQ(pressed, 0) << "a right click, or a drag shorter than the slop, presses nothing";
    host.drag({ 300, 300 }, { 360, 300 });
    EXPECT_EQ(seen.touches, 1) << "the left button stays one finger";
}

TEST(DesktopKeysTest, KeysStandForVolumeButtons)
{
    struct Case {
        const char* key;
        // Empty when the key stands for no volume button.
        std::optional<host::VolumeButton> button;
    };
    const Case cases[] = {
        { "Up", host::VolumeButton::up },
        { "+", host::VolumeButton::up },
        { "Keypad +", host::VolumeButton::up },
        { "Down", host::VolumeButton::down },
        { "-", host::VolumeButton::down },
        { "Space", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(host::volumeButtonForKeyName(c.key), c.button);
    }
}

TEST(HeadlessHostTest, KeysReachAFieldAsChordsWithEveryModifierHeld)
{
    host::HeadlessHost host;
    auto root = ui::View::create({ 0, 0, 1194, 834 });
    auto field = ui::TextField::create({ 100, 100, 300, 40 });
    root->addSubview(field);
    host.setRootView(root);
    std::vector<std::string> leftOver;
    host.onKey = [&](std::string_view chord) { leftOver.emplace_back(chord); };
    // The point lies inside the field, which covers x 100 to 400 and y 100 to 140. The tap starts
    // the editing that the typing below depends on.
    host.tap({ 200, 120 });
    ASSERT_TRUE(field->isEditing());
    ASSERT_TRUE(host.type("Take 2"));
    // The second argument is Shift and the third is Ctrl. One undo takes back all six characters,
    // so text typed in one call counts as one edit.
    host.key("Z", false, true);
    EXPECT_EQ(field->text(), "") << "Ctrl+Z took the typing back";
    host.key("Z", true, true);
    EXPECT_EQ(field->text(), "Take 2") << "Ctrl+Shift+Z put it back";
    host.key("Q", true, true);
    // Both Z chords are absent here because the field used them. The chord is spelled with Ctrl
    // before Shift.
    EXPECT_EQ(leftOver, std::vector<std::string> { "Ctrl+Shift+Q" }) << "the field leaves what it does not use";
}

TEST(HeadlessHostTest, TabAndShiftTabMoveTheTypingFromFieldToField)
{
    host::HeadlessHost host;
    auto root = ui::View::create({ 0, 0, 1194, 834 });
    auto first = ui::TextField::create({ 100, 100, 300, 40 });
    auto second = ui::TextField::create({ 100, 200, 300, 40 });
    root->addSubview(first);
    root->addSubview(second);
    host.setRootView(root);
    std::vector<std::string> leftOver;
    host.onKey = [&](std::string_view chord) { leftOver.emplace_back(chord); };
    host.tap({ 200, 120 });
    ASSERT_TRUE(host.type("A"));
    host.key("Tab");
    ASSERT_TRUE(host.type("B"));
    host.key("Tab", true);
    ASSERT_TRUE(host.type("C"));
    // A goes into the first field, Tab moves on for B, and Shift+Tab returns with A selected. C
    // then replaces it, where a plain cursor would have given AC or CA.
    EXPECT_EQ(first->text(), "C") << "Shift+Tab came back and typing replaced the selected text";
    EXPECT_EQ(second->text(), "B");
    // Moving between the fields uses the Tab keys up, so neither reaches the callback.
    EXPECT_TRUE(leftOver.empty());
}

TEST(HeadlessHostTest, UpAndDownMoveAListOnScreenAndAreTheVolumeButtonsWhereNoneMoves)
{
    host::HeadlessHost host;
    auto root = ui::View::create({ 0, 0, 1194, 834 });
    auto list = ui::ScrollView::create({ 0, 0, 1194, 834 });
    // The content is 1166 points taller than the view, so the list has room to move down but none
    // to move up at the start.
    list->setContentSize({ 1194, 2000 });
    root->addSubview(list);
    host.setRootView(root);
    int volume = 0;
    host.onVolumeButton = [&](host::VolumeButton) { ++volume; };
    host.key("Down");
    EXPECT_EQ(list->contentOffset().y, 40);
    EXPECT_EQ(volume, 0) << "the list took the key";
    host.key("Up");
    // The first Up brings the offset from 40 back to 0. The second finds the list at its top,
    // unable to move, and goes on to the volume callback.
    host.key("Up");
    EXPECT_EQ(list->contentOffset().y, 0);
    EXPECT_EQ(volume, 1) << "at the top of the list, the volume button";
}
