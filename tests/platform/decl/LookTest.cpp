/*
 * Checks how declarative views look and respond to touch: a custom button style, a clip shape,
 * safe-area insets, and drag, long-press and pinch gestures. Tests on the fixture mount a tree
 * with show(), send touches through the headless host, call turn() where a state change has to
 * reach the tree, and then read the ui views or the values their callbacks stored. The clip test
 * renders to an image instead, and the safe-area test builds its own host with a phone's insets.
 */
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ImageRenderer.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using decl::AnyView;

using LookTest = test::DeclFixture;

TEST_F(LookTest, AButtonStyleDrawsThePressedLook)
{
    int taps = 0;
    // Every call of the style appends here, so the size counts the style's runs and back() is the
    // latest pressed state. Comparing with exactly { false } after show() also proves that the
    // style ran once.
    std::vector<bool> pressedSeen;
    auto style = [&](const decl::ButtonStyleConfiguration& configuration) {
        pressedSeen.push_back(configuration.isPressed);
        return configuration.label.background(configuration.isPressed ? gfx::Color::pureRed() : gfx::Color::white());
    };
    show(decl::Button(decl::Text("Go").frame(100, 50), [&] { ++taps; }).buttonStyle(style), { 100, 50 });
    EXPECT_EQ(pressedSeen, (std::vector<bool> { false }));
    host->touchDown({ 50, 25 });
    // A touch changes the pressed state, but the style only runs again when the run loop turns.
    turn();
    EXPECT_EQ(pressedSeen.back(), true);
    auto button = at({ 0 }).uiView();
    EXPECT_EQ(button->alpha(), 1) << "a styled button does not dim";
    EXPECT_EQ(at({ 0, 0 }).uiView()->backgroundColor(), gfx::Color::pureRed());
    host->touchUp({ 50, 25 });
    turn();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(pressedSeen.back(), false);
    EXPECT_EQ(at({ 0, 0 }).uiView()->backgroundColor(), gfx::Color::white());

    // Starts empty, so the final check also fails if the style is never asked for a look.
    std::optional<decl::ButtonRole> role;
    show(decl::Button(decl::Text("Delete"), decl::ButtonRole::destructive, [] {
    }).buttonStyle([&](const decl::ButtonStyleConfiguration& configuration) {
        role = configuration.role;
        return configuration.label;
    }));
    EXPECT_EQ(role, decl::ButtonRole::destructive) << "the style learns the button's role";
}

TEST(MaskTest, AClipShapeShowsTheContentOnlyInsideIt)
{
    test::ManualRunLoop loop;
    decl::ImageRenderer renderer(decl::ColorView(gfx::Color::pureRed()).frame(40, 40).clipShape(decl::Circle()));
    auto image = renderer.image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(20, 20), gfx::Color::pureRed());
    // The circle has radius 20 around (20, 20). Pixel (2, 2) is 18 away on both axes, about 25.5
    // in all, so it is clipped.
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "the corner lies outside the circle";
}

TEST(SafeAreaTest, ContentStaysInsideAndIgnoringViewsReachOut)
{
    test::ManualRunLoop loop;
    ui::AnimationEngine::shared().reset(0);
    host::HeadlessHost host(host::HostScreen::phone());
    auto insets = host.window()->safeAreaInsets();
    // With a zero inset, content that ignored the safe area would pass the checks below as well.
    ASSERT_GT(insets.left, 0);
    auto hosting = decl::HostingView::create(decl::ZStack({
        decl::ColorView(gfx::Color::black()).ignoresSafeArea(),
        decl::ColorView(gfx::Color::white()),
    }));
    host.setRootView(hosting);
    host.window()->layoutPass();
    auto& stack = *hosting->rootElement();
    // Brings an element's bounds into the hosting view's coordinates, so views at different depths
    // can be compared with the same edges.
    auto inHost = [&](decl::Element& e) { return e.uiView()->convertRectTo(e.uiView()->bounds(), hosting.get()); };
    gfx::Rect plain = inHost(*stack.children()[1]);
    EXPECT_EQ(plain.minX(), insets.left) << "content starts after the notch";
    EXPECT_EQ(plain.maxY(), hosting->bounds().maxY() - insets.bottom);
    // ignoresSafeArea adds an element of its own around the colour view, hence one step deeper
    // than for the plain view.
    gfx::Rect reaching = inHost(*stack.children()[0]->children()[0]);
    EXPECT_EQ(reaching, hosting->bounds()) << "the ignoring view reaches every edge";
}

}

namespace {

using GestureTest = test::DeclFixture;

TEST_F(GestureTest, DragAndLongPressReportTheirProgress)
{
    std::vector<decl::DragGestureValue> changes;
    std::optional<decl::DragGestureValue> ended;
    int longPresses = 0;
    // Two boxes 100 high with no spacing fill the host: y from 0 to 100 belongs to the drag, 100
    // to 200 to the long press.
    show(decl::VStack(decl::HorizontalAlignment::center, 0,
             {
                 decl::ColorView(gfx::Color::gray())
                     .frame(200, 100)
                     .gesture({ [&](const decl::DragGestureValue& v) { changes.push_back(v); },
                         [&](const decl::DragGestureValue& v) { ended = v; } }),
                 decl::ColorView(gfx::Color::black()).frame(200, 100).onLongPressGesture([&] { ++longPresses; }, 0.4),
             }),
        { 200, 200 });
    host->drag({ 20, 50 }, { 120, 70 });
    ASSERT_FALSE(changes.empty());
    ASSERT_TRUE(ended);
    // From (20, 50) to (120, 70) is 100 across and 20 down. The box starts at the host's origin,
    // so its locations equal the host's.
    EXPECT_EQ(ended->translation, (gfx::Point { 100, 20 }));
    EXPECT_EQ(ended->startLocation, (gfx::Point { 20, 50 }));
    EXPECT_EQ(ended->location, (gfx::Point { 120, 70 }));

    // Both still hold the first drag's results, which would hide whether the short move reports
    // anything.
    changes.clear();
    ended.reset();
    host->drag({ 20, 50 }, { 24, 52 });
    EXPECT_TRUE(changes.empty()) << "a move shorter than the minimum distance is no drag";
    EXPECT_FALSE(ended);

    // The press is held for 0.2 s, short of the 0.4 s limit, and then for 0.5 s in all, which
    // passes it while the finger is still down.
    host->touchDown({ 100, 150 });
    host->advance(0.2);
    EXPECT_EQ(longPresses, 0);
    host->advance(0.3);
    EXPECT_EQ(longPresses, 1);
    host->touchUp({ 100, 150 });
    EXPECT_EQ(longPresses, 1) << "once per press";
}

// A view that moves itself by the drag it reports. The pointers refer to the test's variables,
// which must outlive the mounted view.
struct Draggable {
    std::vector<decl::DragGestureValue>* seen;
    int* ends;
    AnyView body(decl::Context& context) const
    {
        auto offset = context.state(0.0);
        // Copied to locals so the gesture closures hold the pointers themselves and not this view
        // value, which they may outlive.
        auto* log = seen;
        auto* ended = ends;
        return decl::ColorView(gfx::Color::gray())
            .frame(200, 100)
            .offset(*offset, 0)
            .gesture(decl::DragGesture { [log, offset](const decl::DragGestureValue& v) {
                                            log->push_back(v);
                                            offset.set(v.translation.x);
                                        },
                [ended](const decl::DragGestureValue&) { ++*ended; } });
    }
};

TEST_F(GestureTest, ADragSurvivesTheUpdatesItCauses)
{
    std::vector<decl::DragGestureValue> seen;
    int ends = 0;
    show(Draggable { &seen, &ends }, { 400, 200 });
    host->touchDown({ 150, 100 });
    // Six moves of 5 points take the finger from 150 to 180, where it is lifted. Turning inside
    // the loop forces an update between moves; a single turn at the end would never replace the
    // gesture in mid-drag.
    for (int i = 1; i <= 6; ++i) {
        host->advance(1.0 / 60);
        host->touchMove({ 150 + 5.0 * i, 100 });
        turn(); // Each move re-renders the dragged view.
    }
    host->touchUp({ 180, 100 });
    ASSERT_FALSE(seen.empty());
    for (auto& v : seen)
        EXPECT_EQ(v.startLocation, seen.front().startLocation) << "the start stays put across re-renders";
    // A drag restarted by an update could end more than once, or not at all.
    EXPECT_EQ(ends, 1);
}

TEST_F(GestureTest, PinchAndDragRecogniseTogether)
{
    std::vector<double> scales;
    std::optional<double> last;
    int drags = 0;
    show(
        decl::ColorView(gfx::Color::gray())
            .frame(400, 200)
            .gesture(decl::MagnificationGesture { [&](double s) { scales.push_back(s); }, [&](double s) { last = s; } })
            .gesture(decl::DragGesture { [&](const decl::DragGestureValue&) { ++drags; }, {} }),
        { 400, 200 });
    host->touchDown({ 100, 100 }, 1);
    host->touchDown({ 200, 100 }, 2);
    // Finger 1 rests at x = 100 while finger 2 goes from 200 to 300, so the scale ends at 200 /
    // 100 = 2. The ids keep the two touches apart.
    for (int i = 1; i <= 10; ++i) {
        host->advance(1.0 / 60);
        host->touchMove({ 200 + 10.0 * i, 100 }, 2);
    }
    host->touchUp({ 300, 100 }, 2);
    host->touchUp({ 100, 100 }, 1);
    ASSERT_FALSE(scales.empty());
    ASSERT_TRUE(last);
    EXPECT_NEAR(*last, 2, 1e-9) << "the fingers went from 100 to 200 points apart";
    EXPECT_GT(drags, 0) << "the drag saw the same touches";
}

}
