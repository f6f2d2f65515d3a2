/*
 * Hosts the declarative controls in a test window, taps them at measured positions and compares
 * frames, colours and call logs. Most tests show a view, find an element by its place in the tree
 * or by the type of its ui view, and act on it. State changes and measured sizes reach the tree
 * only after turn(), and animations only after the clock is advanced, so the order of these calls
 * matters. Values held in plain locals do not trigger an update, and tests that change them set
 * the root view again. One test draws the whole kit to a picture and checks areas of it.
 */
#include "app/animation/Shake.h"
#include "app/controls/BindingIconView.h"
#include "app/controls/IconView.h"
#include "app/controls/MarqueeLabel.h"
#include "app/controls/PickerPlus.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/controls/SimpleIconButton.h"
#include "app/controls/SwiftUIPlainIcon.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/VerticalRotationModifier.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

using decl::AnyView;
using decl::Context;
using orv::MyFont;
using orv::SimpleButtonType;

// Runs what the test left posted before the run loop drops it, so no update stays scheduled into the next test.
struct DeclarativeKitTest : test::DeclFixture {
    void TearDown() override
    {
        loop.runUntilIdle();
        test::DeclFixture::TearDown();
    }
};

/// The first element below `from` whose ui view is of type V, depth first.
template <class V> decl::Element* findView(decl::Element& from)
{
    // Casting an empty pointer gives an empty pointer, so elements without a ui view are simply
    // passed over. The element is returned rather than the view, because callers need its frame
    // too.
    if (std::dynamic_pointer_cast<V>(from.uiView()))
        return &from;
    for (auto& child : from.children())
        if (auto* found = findView<V>(*child))
            return found;
    return nullptr;
}

}

TEST(DeclarativeKitTextStyle, SizesAndFacesFollowTheScaleAndTheFlags)
{
    struct Case {
        MyFont font;
        double size;
        const char* face;
        const char* why;
    };
    // The steps are tiny 10, small 12, regular 14, title 16 and large title 20. A free size
    // replaces the step only when it is above 0, a comparison that not-a-number also fails.
    const Case cases[] = {
        { MyFont {}, 16, "Avenir-Book", "all defaults: the title step in the regular face" },
        { MyFont { MyFont::FontSize::small, gfx::Color::gray(), true }, 12, "Avenir-Heavy",
            "bold is the heavy weight" },
        { MyFont { MyFont::FontSize::small, gfx::Color::gray(), true, true }, 12, "CourierNewPS-BoldMT",
            "bold typewriter" },
        { MyFont { MyFont::FontSize::regular, gfx::Color::gray(), false, true }, 14, "CourierNewPSMT", "typewriter" },
        { MyFont { MyFont::FontSize::tiny }, 10, "Avenir-Book", "tiny is 10 though declared after title" },
        { MyFont { MyFont::FontSize::largeTitle }, 20, "Avenir-Book", "large title" },
        { MyFont { MyFont::FontSize::regular, gfx::Color::white(), false, false, 18 }, 18, "Avenir-Book",
            "a free size above 0 wins" },
        { MyFont { MyFont::FontSize::regular, gfx::Color::white(), false, false, -3 }, 14, "Avenir-Book",
            "a negative free size falls back to the step" },
        { MyFont { MyFont::FontSize::regular, gfx::Color::white(), false, false, std::nan("") }, 14, "Avenir-Book",
            "not a number falls back to the step" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.font.pointSize(), c.size);
        EXPECT_STREQ(c.font.faceName(), c.face);
        // Checks the built font too, not only the number it is built from.
        EXPECT_EQ(c.font.font().pointSize(), c.size);
    }
    EXPECT_EQ(MyFont {}.color, gfx::Color::black()) << "the modifier alone is black, unlike the gray scale form";
}

TEST_F(DeclarativeKitTest, RoundedButtonsRunTheirClosureAndTakeTheirSize)
{
    int taps = 0;
    show(orv::RoundedButton { .text = "Save", .closure = [&] { ++taps; } });
    gfx::Rect frame = frameOf(root());
    EXPECT_EQ(frame.height(), 30) << "no vertical padding on the common button";
    host->tap({ frame.midX(), frame.midY() });
    EXPECT_EQ(taps, 1);

    bool selected = false;
    int selectTaps = 0;
    // The binding could write the flag, so an unchanged value below proves that the button itself
    // never did.
    show(orv::SelectableRoundedButton { "Select", [&] { ++selectTaps; },
        decl::Binding<bool>([&] { return selected; }, [&](bool v) { selected = v; }) });
    frame = frameOf(root());
    EXPECT_EQ(frame.height(), 34);
    host->tap({ frame.midX(), frame.midY() });
    EXPECT_EQ(selectTaps, 1);
    EXPECT_FALSE(selected) << "the button leaves its flag to the caller's closure";

    show(orv::RoundedButtonFixedWidth { .text = "OK", .fixedWidth = 100, .closure = [] {} });
    // The width is 100 + 2 * 20 = 140.
    EXPECT_EQ(frameOf(root()).size, gfx::Size(140, 34)) << "the fixed title width plus 20 on each side";
}

TEST_F(DeclarativeKitTest, IconButtonTakesTapsOnTheIconCircleOnly)
{
    int taps = 0;
    show(orv::SimpleIconButton { .type = SimpleButtonType::grid, .action = [&] { ++taps; } });
    gfx::Rect square = frameOf(root());
    EXPECT_EQ(square.size, gfx::Size(40, 40));
    auto* icon = findView<orv::SwiftUIPlainIcon>(root());
    // Both the frame and the cast below need a match, so the test stops here without one.
    ASSERT_NE(icon, nullptr);
    gfx::Rect iconFrame = frameOf(*icon);
    EXPECT_EQ(iconFrame.size, gfx::Size(30, 30));
    EXPECT_EQ(iconFrame.midX(), square.midX());
    EXPECT_EQ(static_cast<orv::SwiftUIPlainIcon&>(*icon->uiView()).colorToUse(), orv::appColor());

    // The icon's centre is (15, 15) from its corner, so this point is 13 away on both axes. That
    // is about 18.4 from the centre, outside the radius of 15.
    host->tap({ iconFrame.minX() + 2, iconFrame.minY() + 2 });
    EXPECT_EQ(taps, 0) << "inside the icon square but outside its circle";
    // One point in from the outer edge is still left of the icon, which starts 5 points in.
    host->tap({ square.minX() + 1, square.midY() });
    EXPECT_EQ(taps, 0) << "the outer square only gives room";
    host->tap({ iconFrame.midX(), iconFrame.midY() });
    EXPECT_EQ(taps, 1);
}

TEST_F(DeclarativeKitTest, IconViewKeepsItsFirstKindWhileBindingIconViewFollows)
{
    auto kind = std::make_shared<SimpleButtonType>(SimpleButtonType::grid);
    struct Screen {
        std::shared_ptr<SimpleButtonType> kind;
        AnyView body(Context& context) const
        {
            auto shown = context.state(*kind);
            // Copies the shared pointer into a local so that the closure below owns it and does
            // not refer to this Screen, a value that may be gone when the setter runs.
            auto kind = this->kind;
            // Reading goes to the state. Writing goes to both, and it is the state that brings the
            // body to run again with the new kind.
            decl::Binding<SimpleButtonType> bound([shown] { return *shown; },
                [shown, kind](SimpleButtonType t) {
                    *kind = t;
                    shown.set(t);
                });
            // The first icon receives the kind as a plain value and the second as a binding, which
            // is the difference under test.
            return decl::HStack({ AnyView(orv::IconView { gfx::Color::white(), *shown }).frame(30, 30),
                AnyView(orv::BindingIconView { decl::Binding<gfx::Color>::constant(gfx::Color::white()), bound })
                    .frame(30, 30),
                decl::Button("Next", [bound] { bound.set(SimpleButtonType::mapView); }) });
        }
    };
    show(Screen { kind });
    // Searches the tree anew on each call and returns the view with shared ownership, so a view
    // found before the update can be compared with the one found after it.
    auto iconAt = [&](size_t i) {
        return std::static_pointer_cast<orv::SwiftUIPlainIcon>(findView<orv::SwiftUIPlainIcon>(at({ 0, i }))->uiView());
    };
    auto kept = iconAt(0);
    auto follows = iconAt(1);
    gfx::Rect next = frameOf(at({ 0, 2 }));
    host->tap({ next.midX(), next.midY() });
    // The tap has only written the state, and the rebuilt body appears with this turn.
    turn();
    EXPECT_EQ(kept->simpleButtonType(), SimpleButtonType::grid);
    EXPECT_EQ(follows->simpleButtonType(), SimpleButtonType::mapView);
    EXPECT_EQ(iconAt(0), kept) << "the same hosted view stays";

    auto plain = orv::SwiftUIPlainIcon::create();
    EXPECT_EQ(plain->simpleButtonType(), SimpleButtonType::grid);
    EXPECT_EQ(plain->colorToUse(), gfx::Color::pureRed());
}

TEST_F(DeclarativeKitTest, SegmentedPickerSelectsAndTellsAfterWriting)
{
    struct Screen {
        std::shared_ptr<std::vector<int>> seen;
        AnyView body(Context& context) const
        {
            auto selection = context.state(0);
            auto seen = this->seen;
            // The closure reads the selection back instead of receiving it, so the recorded
            // numbers also show that the write came first.
            return orv::SegmentedPicker { .items = { "Shots", "Scenes", "Projects" },
                .selection = selection.binding(),
                .customChange = [seen, selection] { seen->push_back(*selection); } };
        }
    };
    auto seen = std::make_shared<std::vector<int>>();
    show(Screen { seen }, { 300, 100 });
    turn();
    gfx::Rect picker = frameOf(root());
    EXPECT_EQ(picker.width(), 300) << "the picker takes the width offered";
    // Three segments share 300 points, so x = 250 lies in the third (200 to 300), which has index
    // 2.
    host->tap({ 250, picker.midY() });
    host->tap({ 250, picker.midY() });
    EXPECT_EQ(*seen, (std::vector<int> { 2, 2 })) << "the binding is written before the call, also when unchanged";
    turn();
    // The highlight slides to its new segment, so the clock passes the animation before frames are
    // compared.
    host->advance(0.3);
    turn();
    std::vector<gfx::Rect> frames;
    // The highlight has no type of its own to search for, so all frames in the tree are gathered
    // and it is recognised by its exact place. A std::function is used because the lambda has to
    // call itself.
    std::function<void(decl::Element&)> collect = [&](decl::Element& e) {
        frames.push_back(frameOf(e));
        for (auto& child : e.children())
            collect(*child);
    };
    collect(root());
    EXPECT_NE(
        std::find(frames.begin(), frames.end(), gfx::Rect(200, picker.minY(), 100, picker.height())), frames.end())
        << "the highlight, one measured segment wide, behind the third title";
}

TEST_F(DeclarativeKitTest, ClearButtonsEmptyTheirBinding)
{
    // Both modifiers must clear in the same way; the second also puts a prefix in front of the
    // field.
    for (bool threeWords : { false, true }) {
        SCOPED_TRACE(threeWords ? "three-word field" : "plain field");
        std::string text = "filled.table.lamp";
        int writes = 0;
        decl::Binding<std::string> binding([&] { return text; },
            [&](std::string v) {
                ++writes;
                text = v;
            });
        AnyView field = decl::TextField("Address", binding);
        show(threeWords ? orv::W3WTextFieldClearButton { binding }.body(field)
                        : orv::TextFieldClearButton { binding }.body(field),
            { 300, 60 });
        auto& row = root();
        // The clear button is the last child of the row, after the field.
        auto& button = *row.children().back();
        gfx::Rect box = frameOf(button);
        host->tap({ box.midX(), box.midY() });
        EXPECT_EQ(text, "");
        // The text is already empty by now, so only the write count can show that this tap did
        // something.
        host->tap({ box.midX(), box.midY() });
        EXPECT_EQ(writes, 2) << "an empty field still gets its write";
        if (threeWords) {
            EXPECT_GT(frameOf(*row.children().front()).width(), 0) << "the prefix stays";
        }
    }
}

TEST_F(DeclarativeKitTest, ShakeSwingsThroughItsOffsetsThenResetsTheFlag)
{
    struct Screen {
        std::shared_ptr<bool> flagCopy;
        std::shared_ptr<std::vector<std::string>> order;
        AnyView body(Context& context) const
        {
            auto flag = context.state(false);
            // The body copies the flag out each time it runs, so the test can read it from outside
            // the tree. The copy is as fresh as the last turn.
            auto copy = flagCopy;
            auto order = this->order;
            *copy = *flag;
            // Logs only the write of false. The button's write of true leaves no entry, and the
            // log shows just how the shake ends.
            decl::Binding<bool> binding([flag] { return *flag; },
                [flag, order](bool v) {
                    flag.set(v);
                    if (!v)
                        order->push_back("reset");
                });
            return decl::VStack({ orv::shake(decl::ColorView(gfx::Color::white()).frame(50, 20), binding, 3, 0.3, 10,
                                      [order] { order->push_back("completion"); }),
                decl::Button("Go", [binding] { binding.set(true); }) });
        }
    };
    auto flag = std::make_shared<bool>(false);
    auto order = std::make_shared<std::vector<std::string>>();
    show(Screen { flag, order });
    // Descends to the innermost element, the coloured box itself, since that is where the offset
    // shows in the frame.
    decl::Element* deepest = &at({ 0, 0 });
    while (!deepest->children().empty())
        deepest = deepest->children().front().get();
    auto& shaken = *deepest;
    double rest = frameOf(shaken).minX();
    gfx::Rect go = frameOf(at({ 0, 1 }));
    host->tap({ go.midX(), go.midY() });
    turn();
    std::vector<double> offsets;
    // The 0.3 s are divided into a return of one tenth, 0.03, and 2 * 3 = 6 swings sharing the
    // other 0.27, 0.045 each.
    const double steps[] = { 0.045, 0.045, 0.045, 0.045, 0.045, 0.045, 0.03 };
    // The first offset is taken before any time passes, because the model jumps to 10 as soon as
    // the flag is seen. The list therefore has eight entries for seven steps.
    offsets.push_back(std::round(frameOf(shaken).minX() - rest));
    for (double step : steps) {
        loop.advance(step);
        turn();
        offsets.push_back(std::round(frameOf(shaken).minX() - rest));
    }
    // Goes slightly past the end, so that rounding in the summed steps cannot leave the last move
    // unfinished.
    loop.advance(0.001);
    turn();
    EXPECT_EQ(offsets, (std::vector<double> { 10, -10, 10, -10, 10, -10, 0, 0 }))
        << "the model offset of each of the seven moves, then rest";
    EXPECT_FALSE(*flag);
    EXPECT_EQ(*order, (std::vector<std::string> { "reset", "completion" }));
}

TEST_F(DeclarativeKitTest, VisiblyDisabledDimsAndStopsTouches)
{
    int taps = 0;
    bool disabled = true;
    decl::Binding<bool> flag([&] { return disabled; }, [&](bool v) { disabled = v; });
    show(orv::VisiblyDisabled { flag }.body(decl::Button("Tap", [&] { ++taps; })));
    gfx::Rect box = frameOf(root());
    host->tap({ box.midX(), box.midY() });
    EXPECT_EQ(taps, 0);
    // Follows the first children until one is no longer fully opaque, since the dimming may sit on
    // an inner element. If none is dimmed, the walk ends at a leaf with alpha 1 and the check
    // fails.
    decl::Element* dimmed = &root();
    while (dimmed->uiView()->alpha() == 1 && !dimmed->children().empty())
        dimmed = dimmed->children().front().get();
    EXPECT_DOUBLE_EQ(dimmed->uiView()->alpha(), 0.2);
}

TEST_F(DeclarativeKitTest, ScreenshotShowsTheKitAsAPersonSeesIt)
{
    struct Screen {
        AnyView body(Context& context) const
        {
            // Index 1 selects \"Scenes\", the middle segment, whose accent fill is looked for in
            // the picture below.
            auto selection = context.state(1);
            auto picked = context.state(std::string("Scenes"));
            auto selected = context.state(true);
            auto address = context.state(std::string("filled.table.lamp"));
            auto content = context.state(std::string("Scene 12 - Interior night, the long corridor"));
            return decl::VStack(decl::HorizontalAlignment::center, 14,
                { orv::titleStyle(
                      decl::Text("Declarative kit"), MyFont::FontSize::largeTitle, gfx::Color::white(), true),
                    // Fixed at their ideal size: a row placed at its own width re-divides it and can break a title.
                    decl::HStack({ AnyView(orv::RoundedButton { .text = "Outlined", .closure = [] {} }).fixedSize(),
                        orv::RoundedButton { .text = "Filled", .filled = true, .closure = [] {} } }),
                    decl::HStack({ orv::SelectableRoundedButton { "Select", [] {}, selected.binding() },
                        orv::DoubleStackedRoundedButton { .text = "Project", .closure = [] {} },
                        orv::RoundedButtonFixedWidth {
                            .text = "Fixed", .filled = true, .fixedWidth = 60, .closure = [] {} } }),
                    AnyView(orv::SegmentedPicker {
                                .items = { "Shots", "Scenes", "Projects" }, .selection = selection.binding() })
                        .frame(340, std::nullopt),
                    AnyView(orv::PickerPlus<std::string>({ "Grid", "Scenes", "Map" }, *picked,
                                [](const std::string& v) {
                                    // The builder gives the items equal frames, 100 × 32, so three
                                    // of them fill the 300-point width set for the picker.
                                    return orv::titleStyle(
                                        decl::Text(v), MyFont::FontSize::regular, gfx::Color::white())
                                        .frame(100, 32);
                                })
                                .borderWidth(1)
                                .borderColor(gfx::Color::white().withAlpha(0.3)))
                        .frame(300, std::nullopt),
                    decl::HStack({ orv::SimpleIconButton { .type = SimpleButtonType::grid, .action = [] {} },
                        orv::SimpleIconButton { .type = SimpleButtonType::mapView, .action = [] {} },
                        orv::SimpleIconButtonWithTitle {
                            .type = SimpleButtonType::filmStrip, .title = "Strip", .action = [] {} } }),
                    orv::W3WTextFieldClearButton { address.binding() }
                        .body(decl::TextField("Address", address.binding()).foregroundColor(gfx::Color::white()))
                        .frame(300, std::nullopt),
                    AnyView(orv::ScrollingButton { "Scene", content.binding() }).frame(300, 30),
                    orv::shadowedStyle(orv::roundedButton(
                        orv::titleStyle(decl::Text("Capsule look"), MyFont::FontSize::regular, gfx::Color::white())
                            .padding(8),
                        true)) })
                .padding(20)
                .background(gfx::Color::rgba(0.12, 0.12, 0.13));
        }
    };
    show(Screen {}, { 480, 560 });
    // Measured sizes take effect one pass after they are taken, so a second turn lets the layout
    // settle before it is drawn.
    turn();
    turn();
    // The folder has to exist before the picture can be written into it.
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(host->writePng(ORV_BINARY_DIR "/screenshots/declarative-kit.png").isError());
    // The kit's panel of 380 × 448 points sits in the middle of the 480 × 560 hosting view.
    auto picture = host->frame();
    auto ground = gfx::Color::rgba(0.12, 0.12, 0.13);
    // The panel starts at ((480 - 380) / 2, (560 - 448) / 2) = (50, 56) and has 20 points of
    // padding. This square ends at (65, 70), still inside the padding, so no control can cover it.
    EXPECT_GT(test::colorShare(picture, { 55, 60, 10, 10 }, ground, 0.02), 0.9) << "the panel's ground";
    EXPECT_EQ(test::colorShare(picture, { 5, 5, 30, 30 }, ground, 0.02), 0) << "none outside the panel";
    // Allows slightly darker pixels than pure white, as letter edges blend with the ground.
    auto white = [](const gfx::Color& c) { return c.red() > 0.85 && c.green() > 0.85 && c.blue() > 0.85; };
    // Letters cover little of their box, so a small share is enough to show that the title is
    // there.
    EXPECT_GT(test::pixelShare(picture, { 160, 78, 160, 26 }, white), 0.03) << "the large white title on top";
    // The 340-point picker spans x 70 to 410, so its middle segment runs from about 183 to 297 and
    // contains this area. The title covers part of the fill, hence 0.6 and not nearly 1.
    EXPECT_GT(test::colorShare(picture, { 190, 215, 95, 25 }, orv::appColor(), 0.1), 0.6)
        << "the chosen segment filled with the accent";
}

TEST_F(DeclarativeKitTest, VerticalRotationSwapsTheFootprintOnceMeasured)
{
    show(decl::HStack({ orv::VerticalRotationModifier { orv::VerticalRotationModifier::VerticalRotationType::clockwise,
        decl::ColorView(gfx::Color::white()).frame(100, 20) } }));
    EXPECT_EQ(frameOf(at({ 0 })).size, gfx::Size(0, 0)) << "nothing is measured in the first pass";
    // The size measured in the first pass is written back and laid out in the next, so the turned
    // footprint needs further turns to appear.
    turn();
    turn();
    // A quarter turn exchanges the sides, 100 × 20 becoming 20 × 100.
    EXPECT_EQ(frameOf(at({ 0 })).size, gfx::Size(20, 100));
    EXPECT_EQ(
        orv::VerticalRotationModifier::asAngle(orv::VerticalRotationModifier::VerticalRotationType::anticlockwise),
        decl::Angle::degrees(-90));
}

TEST_F(DeclarativeKitTest, BuiltInPillCoversTheSelectedSlotInsetByTheBorder)
{
    struct Case {
        std::optional<int> selection;
        std::optional<double> border;
        std::optional<gfx::Rect> pill;
        const char* why;
    };
    // In a 400 × 300 view each slot is 100 wide, and the row is 32 high although the items ask for
    // 40, so it starts at 150 - 16 = 134. With a border of 3 the third pill is (200 + 3, 134 + 3,
    // 100 - 6, 32 - 6).
    const Case cases[] = {
        { 3, 3, gfx::Rect(203, 137, 94, 26), "the third of four 100-point slots, inset by the border" },
        { 1, std::nullopt, gfx::Rect(2, 136, 96, 28), "no border: inset by 2" },
        { std::nullopt, std::nullopt, std::nullopt, "no selection: no pill" },
        { 9, std::nullopt, std::nullopt, "a selection that is no element: no pill" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto picker = orv::PickerPlus<int>(
            { 1, 2, 3, 4 }, c.selection, [](const int& v) { return decl::Text(std::to_string(v)).frame(100, 40); });
        if (c.border)
            picker = picker.borderWidth(*c.border);
        show(picker, { 400, 300 });
        turn();
        std::optional<gfx::Rect> pill;
        std::function<void(decl::Element&)> find = [&](decl::Element& e) {
            gfx::Rect f = frameOf(e);
            // The pill is known by its height alone: 26 or 28 here, against 32 for the row and 40
            // for the items. The first match counts, and without one the result stays empty, as
            // the last two cases expect.
            if (f.height() < 32 && f.height() > 20 && !pill)
                pill = f;
            for (auto& child : e.children())
                find(*child);
        };
        find(root());
        EXPECT_EQ(pill, c.pill);
    }
}
namespace {

/// The colour the innermost element below `from` gets from its environment (a text's colour).
std::optional<gfx::Color> leafColor(decl::Element& from)
{
    // Takes the last child at each level, so it ends at the element furthest to the back of the
    // child lists, not at the first one as findView would.
    decl::Element* leaf = &from;
    while (!leaf->children().empty())
        leaf = leaf->children().back().get();
    return leaf->environment().get<decl::ForegroundColorKey>();
}

// A parent that rebuilds its child with other values on each tap of its own button.
struct Rebuilding {
    std::shared_ptr<std::vector<std::string>> ran;
    AnyView body(Context& context) const
    {
        auto round = context.state(0);
        auto ran = this->ran;
        // Copied into the closures by value, so each log entry names the round in which its
        // closure was built. That is how an old closure is told from a new one.
        int r = *round;
        gfx::Color color = r == 0 ? gfx::Color::pureGreen() : gfx::Color::pureBlue();
        return decl::VStack({ orv::RoundedButton { .text = r == 0 ? "First" : "Second",
                                  .buttonColor = color,
                                  .closure = [ran, r] { ran->push_back(fmt::format("text {}", r)); } },
            orv::SimpleIconButton { .type = r == 0 ? SimpleButtonType::grid : SimpleButtonType::mapView,
                .buttonColor = color,
                .action = [ran, r] { ran->push_back(fmt::format("icon {}", r)); } },
            decl::Button("Again", [round] { round.set(*round + 1); }) });
    }
};

}

TEST_F(DeclarativeKitTest, RebuiltControlsKeepTheirFirstLookAndActionButShowNewPlainValues)
{
    auto ran = std::make_shared<std::vector<std::string>>();
    show(Rebuilding { ran });
    gfx::Rect again = frameOf(at({ 0, 2 }));
    // Moves the round from 0 to 1, so the body now offers a blue \"Second\" button and a blue map
    // icon.
    host->tap({ again.midX(), again.midY() });
    turn();
    EXPECT_EQ(leafColor(at({ 0, 0 })), gfx::Color::pureGreen()) << "the rounded button keeps its first colour";
    auto icon = findView<orv::SwiftUIPlainIcon>(at({ 0, 1 }));
    ASSERT_NE(icon, nullptr);
    // The cast is valid because findView has just matched this type on the same view.
    auto& plain = static_cast<orv::SwiftUIPlainIcon&>(*icon->uiView());
    EXPECT_EQ(plain.simpleButtonType(), SimpleButtonType::grid);
    EXPECT_EQ(plain.colorToUse(), gfx::Color::pureGreen());
    // Measured again after the rebuild, since the new title can change the button's size.
    gfx::Rect text = frameOf(at({ 0, 0 }));
    host->tap({ text.midX(), text.midY() });
    gfx::Rect iconFrame = frameOf(at({ 0, 1 }));
    host->tap({ iconFrame.midX(), iconFrame.midY() });
    EXPECT_EQ(*ran, (std::vector<std::string> { "text 1", "icon 0" }))
        << "the text button runs its new closure, the icon button its first action";
}

TEST_F(DeclarativeKitTest, SelectableButtonFollowsItsFlag)
{
    bool selected = false;
    decl::Binding<bool> flag([&] { return selected; }, [&](bool v) { selected = v; });
    show(orv::SelectableRoundedButton { "Select", [&] { selected = !selected; }, flag });
    EXPECT_EQ(leafColor(root()), orv::galleryAppColor());
    gfx::Rect box = frameOf(root());
    host->tap({ box.midX(), box.midY() });
    // The flag is a plain local, so its change updates nothing by itself. Setting the root view
    // again makes the button read it.
    hosting->setRootView(orv::SelectableRoundedButton { "Select", [&] { selected = !selected; }, flag });
    turn();
    EXPECT_EQ(leafColor(root()), orv::galleryHilightBlue());
}

TEST_F(DeclarativeKitTest, ScrollingButtonShowsTheBoundTextAtOnce)
{
    std::string text = "Short";
    decl::Binding<std::string> bound([&] { return text; }, [&](std::string v) { text = v; });
    show(AnyView(orv::ScrollingButton { "Scene", bound }).frame(300, 30));
    auto* marquee = findView<orv::MarqueeLabel>(root());
    // findView looks only at the views that elements host directly, and the label is a subview
    // further down. The search below therefore walks the ui views instead.
    ASSERT_EQ(marquee, nullptr) << "the label sits inside a container that takes the room";
    std::shared_ptr<orv::MarqueeLabel> label;
    std::function<void(const std::shared_ptr<ui::View>&)> find = [&](const std::shared_ptr<ui::View>& view) {
        if (auto l = std::dynamic_pointer_cast<orv::MarqueeLabel>(view))
            label = l;
        for (auto& sub : view->subviews())
            find(sub);
    };
    find(hosting);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Short");
    text = "Scene 12 - Interior night, the long corridor by the stairs";
    // Changing the local string announces nothing, so the same view is set again to have the
    // binding read.
    hosting->setRootView(AnyView(orv::ScrollingButton { "Scene", bound }).frame(300, 30));
    turn();
    // The label found before the update is read again, which shows that it was reused and given
    // the new text.
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->fadeLength(), 0);
}

TEST_F(DeclarativeKitTest, SizeReadersWriteTheMeasuredSizeOnlyWhenItChanges)
{
    std::vector<double> written;
    // Before the first write the getter answers -1, a height that no view has, so the first
    // measurement always counts as a change.
    decl::Binding<double> height(
        [&] { return written.empty() ? -1.0 : written.back(); }, [&](double v) { written.push_back(v); });
    auto view = [&](double h) { return orv::getHeight(decl::ColorView(gfx::Color::white()).frame(50, h), height); };
    show(view(40));
    turn();
    // A further turn would show a second write if the measured size kept being reported.
    turn();
    EXPECT_EQ(written, (std::vector<double> { 40 }));
    hosting->setNeedsLayout();
    turn();
    EXPECT_EQ(written.size(), 1u) << "a layout that keeps the size writes nothing";
    // A new height of 60 in place of 40 must be written, unlike the repeated layout above.
    hosting->setRootView(view(60));
    turn();
    turn();
    EXPECT_EQ(written.back(), 60);
}

TEST_F(DeclarativeKitTest, ShakeIgnoresAFlagAlreadyTrueAndRestsWithNoSwings)
{
    struct Screen {
        bool initial;
        int repeatCount;
        std::shared_ptr<std::vector<std::string>> order;
        AnyView body(Context& context) const
        {
            auto flag = context.state(initial);
            auto order = this->order;
            return decl::VStack({ AnyView(orv::Shake { flag.binding(), repeatCount, 0.8, 10,
                                      decl::ColorView(gfx::Color::white()).frame(50, 20),
                                      [order] { order->push_back("completion"); } }),
                decl::Button("Go", [flag] { flag.set(true); }) });
        }
    };
    auto order = std::make_shared<std::vector<std::string>>();
    // The flag is true from the start, so the shake never sees it change. Three swings are asked
    // for, so a shake that ran would be noticed.
    show(Screen { true, 3, order });
    turn();
    // Longer than the shake's 0.8 s, so a completion would be in the log by now.
    loop.advance(1);
    turn();
    EXPECT_TRUE(order->empty()) << "shown with the flag true: no shake, the flag stays";

    show(Screen { false, 0, order });
    gfx::Rect go = frameOf(at({ 0, 1 }));
    host->tap({ go.midX(), go.midY() });
    turn();
    // The return takes 0.1 * 0.8 = 0.08 s. The first step stops at 0.079 and the second reaches
    // 0.081, which places the completion between them.
    loop.advance(0.079);
    turn();
    EXPECT_TRUE(order->empty());
    loop.advance(0.002);
    turn();
    EXPECT_EQ(*order, (std::vector<std::string> { "completion" })) << "no swings: the return alone, 0.1 of 0.8 s";
}

TEST_F(DeclarativeKitTest, PlainIconFillsItsBoundsAtEachDrawingAndRedrawsOnEveryAssignment)
{
    auto icon = orv::SwiftUIPlainIcon::create();
    // A view created without a frame has no size, and its icon rectangle is empty as well.
    EXPECT_EQ(icon->iconRect(), gfx::Rect(0, 0, 0, 0));
    auto holder = ui::View::create(gfx::Rect(0, 0, 100, 100));
    holder->addSubview(icon);
    host->setRootView(holder);
    icon->setFrame({ 10, 10, 60, 40 });
    // Asking the host for a frame draws the view, and the icon rectangle is worked out in that
    // drawing. It is in the view's own coordinates, so the origin is (0, 0) and not (10, 10).
    host->frame();
    EXPECT_EQ(icon->iconRect(), gfx::Rect(0, 0, 60, 40)) << "the icon follows the size the view has when drawn";
    size_t draws = icon->drawCount();
    // Assigns the colour it already has, so the extra drawing can only come from the assignment
    // itself.
    icon->setColorToUse(icon->colorToUse());
    host->frame();
    EXPECT_EQ(icon->drawCount(), draws + 1) << "an equal colour still redraws";
}

TEST(DeclarativeKitHelpers, ConfiguredTextAndTheConditionalModifier)
{
    int configured = 0;
    // The closure receives the styled text before the view is built and runs during this call, so
    // the count can be checked at once.
    AnyView text = orv::configuredText("Scene 12", [&](gfx::AttributedString& styled) {
        ++configured;
        EXPECT_EQ(styled.string(), "Scene 12");
    });
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(text.kind(), AnyView(decl::Text("x")).kind());
    AnyView plain = decl::Text("Take");
    // Comparing nodes shows identity, not looks: with false the very same view comes back, with
    // true the padding wraps it in a new node.
    EXPECT_EQ(orv::if_(plain, false, [](const AnyView& v) { return v.padding(4); }).node(), plain.node());
    EXPECT_NE(orv::if_(plain, true, [](const AnyView& v) { return v.padding(4); }).node(), plain.node());
}
