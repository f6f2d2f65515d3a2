/*
 * Checks alerts from the sizing arithmetic up to taps on a live headless window. Window alerts
 * pass through AlertWindow, whose static calls present, find, count and dismiss them for the whole
 * process, so the fixture dismisses whatever a test leaves behind. Most tests show a view, let the
 * loop and the animation clock run on, then read the frames of the element tree and tap the points
 * found there. Presenting takes effect partly in a deferred loop step, so a check made straight
 * after a state change, without running the loop, sees the earlier screen. The inline alert, the
 * button rows and the button style are laid out or rendered without an alert window.
 */
#include "app/alerts/CustomAlert.h"
#include "app/alerts/AlertButtonStyle.h"
#include "app/alerts/AlertHelpers.h"
#include "app/alerts/AlertWindow.h"
#include "app/alerts/CustomAlertHandler.h"
#include "app/alerts/InlineAlert.h"
#include "app/alerts/MultiButton.h"
#include "platform/decl/List.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/ImageRenderer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using decl::AnyView;
using decl::Context;

// Adds to the base fixture the clean-up of alerts and the helpers that find buttons by their
// behaviour and position. The tree has to be laid out before frames are read, so a test calls turn
// or settle first.
struct CustomAlertTest : test::DeclFixture {
    void TearDown() override
    {
        // Dismissing comes before the loop runs: a presentation still waiting in the loop then
        // finds its alert gone and shows nothing. Both happen while the base fixture's host and
        // loop still exist.
        orv::AlertWindow::dismiss();
        loop.runUntilIdle();
        test::DeclFixture::TearDown();
    }
    /// The frames of every element below `from`, in the hosting view `in`'s space, depth first.
    static void frames(decl::Element& from, const ui::View& in, std::vector<std::pair<decl::Element*, gfx::Rect>>& out)
    {
        auto& view = *from.uiView();
        // The bounds are in the view's own space, so converting them accounts for every ancestor's
        // offset. Frames from different depths can then be compared with each other and used as
        // tap points.
        out.push_back({ &from, view.convertRectTo(view.bounds(), &in) });
        for (auto& child : from.children())
            frames(*child, in, out);
    }
    /// The frames of the buttons below `from`, in `in`'s space, in tree order.
    static std::vector<gfx::Rect> buttonFrames(decl::Element& from, const ui::View& in)
    {
        // A button is recognised by how its view handles taps, not by its type or label. The order
        // is that of the tree, so index 0 is the first action declared, wherever it lies on
        // screen.
        std::vector<std::pair<decl::Element*, gfx::Rect>> all;
        frames(from, in, all);
        std::vector<gfx::Rect> buttons;
        for (auto& [element, frame] : all)
            if (element->uiView()->takesTapsFromAncestorRecognizers())
                buttons.push_back(frame);
        return buttons;
    }
    /// Runs turns and frames until the deferred steps and the entry animation are done.
    void settle()
    {
        // Several turns are needed because one deferred step can queue another. The animation
        // clock moves only after them, when the alert is in place, and the last turn handles what
        // the animation left in the loop. The amounts are fixed: a longer entry animation or a
        // longer run of deferred steps needs larger numbers here.
        for (int i = 0; i < 4; ++i)
            turn();
        host->advance(0.5);
        turn();
    }
};

// A screen whose sheet is up, and whose sheet raises the alert with two actions.
struct SheetScreen {
    // Both pointers are shared with the test, which reads through them what the closures deep in
    // the sheet have written.
    std::shared_ptr<bool> alertUp;
    std::shared_ptr<std::vector<std::string>> ran;
    AnyView body(Context& context) const
    {
        auto sheetUp = context.state(true);
        // The closures outlive this call and the screen value itself, so they capture copies of
        // the pointers and not `this`.
        auto alertUp = this->alertUp;
        auto ran = this->ran;
        decl::Binding<bool> flag([alertUp] { return *alertUp; }, [alertUp](bool v) { *alertUp = v; });
        auto sheet = [flag, ran]() -> AnyView {
            return decl::Body([flag, ran](Context& context) {
                // The state starts from the outer flag. From then on the binding reads the state,
                // and its setter writes both, so the two agree after every change made through
                // `shown`.
                auto up = context.state(flag.get());
                decl::Binding<bool> shown([up] { return *up; },
                    [up, flag](bool v) {
                        // The outer flag is written before the state, so anything that reacts to
                        // the state change already finds the new value in the flag.
                        flag.set(v);
                        up.set(v);
                    });
                return orv::customAlert(
                    AnyView(decl::VStack({ decl::Text("Scene 12").foregroundColor(gfx::Color::white()),
                                             decl::Button("Rename", [shown] { shown.set(true); }) })
                                .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity })
                                .background(gfx::Color::rgba(0.2, 0.2, 0.22))),
                    std::string("Delete this scene?"), shown,
                    [] { return AnyView(decl::Text("Its 14 shots move to the unsorted folder.")); },
                    [ran] {
                        // Neither action touches the flag. When the test sees it turn false after
                        // a tap, the closing was done by the alert and not by the button's own
                        // code.
                        return AnyView(decl::Group({ decl::Button(decl::Text("Delete"), decl::ButtonRole::destructive,
                                                         [ran] { ran->push_back("delete"); }),
                            decl::Button(decl::Text("Cancel"), decl::ButtonRole::cancel,
                                [ran] { ran->push_back("cancel"); }) }));
                    });
            });
        };
        return decl::ColorView(gfx::Color::rgba(0.05, 0.05, 0.06)).sheet(sheetUp.binding(), sheet);
    }
};

}

// Checks the sizing functions alone, with no window or layout.
TEST(CustomAlertSizing, TheCardWidthAndContentHeightFollowTheMeasuredSizes)
{
    struct Case {
        gfx::Size view, content, actions;
        double minWidth, maxWidth, height;
        const char* why;
    };
    // The height follows from the view's height less 60 and less the actions, capped by the
    // content. In the tall case that is 500 - 60 - 88 = 352, below the content's 900. In the last
    // case 100 - 60 - 88 gives -48, which becomes 0. The minimum width equals the measured content
    // width in each row, while the maximum stays at 270 even in the narrow view.
    const Case cases[] = {
        { { 400, 800 }, { 0, 0 }, { 0, 0 }, 0, 270, 0, "before measuring: up to 270 wide, no content height" },
        { { 400, 800 }, { 270, 100 }, { 270, 88 }, 270, 270, 100, "short content: its own height" },
        { { 300, 800 }, { 240, 100 }, { 240, 88 }, 240, 270, 100, "a narrow view: its width less 60" },
        { { 400, 500 }, { 270, 900 }, { 270, 88 }, 270, 270, 352, "tall content: the room less the actions" },
        { { 400, 100 }, { 270, 90 }, { 270, 88 }, 270, 270, 0, "actions taller than the room: never negative" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::CustomAlert::minWidth(c.view, c.content), c.minWidth);
        EXPECT_EQ(orv::CustomAlert::maxWidth(c.view, c.content), c.maxWidth);
        EXPECT_EQ(orv::CustomAlert::height(c.view, c.content, c.actions), c.height);
    }
}

TEST_F(CustomAlertTest, AWindowShowsOneAlertAtATime)
{
    auto& window = *host->window();
    auto text = [](const char* t) { return AnyView(decl::Text(t)); };
    // Counted across both builders. It is checked before the loop has run, so the first card must
    // be built inside present itself; only putting it on screen is deferred.
    int built = 0;
    orv::AlertWindow::present(window, [&] {
        ++built;
        return text("First");
    });
    orv::AlertWindow::present(window, [&] {
        ++built;
        return text("Second");
    });
    EXPECT_EQ(built, 1) << "the second builder is never called";
    // Held past the dismissal, so the card can still be asked for its superview once the registry
    // has let go of it.
    auto shown = orv::AlertWindow::shown(window);
    ASSERT_NE(shown, nullptr);
    // With no window named, the alert goes all the same. The loop has not run since present, so
    // this dismissal overtakes the step that would have shown the card.
    orv::AlertWindow::dismiss(nullptr);
    EXPECT_EQ(orv::AlertWindow::count(), 0u);
    EXPECT_EQ(shown->superview(), nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(shown->superview(), nullptr) << "the deferred step finds the dismissed alert and shows nothing";
    orv::AlertWindow::dismiss(&window);
    EXPECT_EQ(orv::AlertWindow::count(), 0u) << "dismissing a window without an alert does nothing";
}

// Follows one alert through its life: the sheet comes up, its button raises the alert, the alert
// covers the sheet, the backdrop ignores a tap, and an action runs and closes it. Each stage
// relies on the state left by the one before.
TEST_F(CustomAlertTest, TheAlertShowsAboveAPresentedSheetAndItsActionsRunAndCloseIt)
{
    auto alertUp = std::make_shared<bool>(false);
    auto ran = std::make_shared<std::vector<std::string>>();
    auto controller = decl::HostingController::create(SheetScreen { alertUp, ran });
    host->window()->setRootViewController(controller);
    settle();
    ASSERT_NE(controller->presentedViewController(), nullptr) << "the sheet is up";
    EXPECT_EQ(orv::AlertWindow::count(), 0u);

    // Raise the alert from the sheet's button.
    auto sheet = std::static_pointer_cast<decl::HostingController>(controller->presentedViewController());
    std::vector<std::pair<decl::Element*, gfx::Rect>> sheetFrames;
    // Measured in the window's space, because the point found is later used both for a tap on the
    // host and for a hit test on the window.
    frames(*sheet->hostingView()->rootElement(), *host->window(), sheetFrames);
    // The width limit passes over wide views that take taps and leaves the small Rename button.
    // Were several to match, the last in tree order would win.
    std::optional<gfx::Point> rename;
    for (auto& [element, frame] : sheetFrames)
        if (element->uiView()->takesTapsFromAncestorRecognizers() && frame.width() < 200)
            rename = gfx::Point { frame.midX(), frame.midY() };
    ASSERT_TRUE(rename);
    host->tap(*rename);
    settle();
    EXPECT_TRUE(*alertUp);
    auto alert = orv::AlertWindow::shown(*host->window());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(host->window()->subviews().back(), alert) << "above the sheet and everything else";
    // Full opacity shows that the entry animation ended within settle, so the screenshot and the
    // taps below meet the finished card.
    EXPECT_DOUBLE_EQ(alert->alpha(), 1);
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(host->writePng(ORV_BINARY_DIR "/screenshots/custom-alert.png").isError());

    // Climbs from the view found at the old Rename point towards the window. Reaching the alert
    // ends the walk; running out of superviews first means that the touch went to something
    // beneath it.
    for (auto hit = host->window()->hitTest(*rename); hit; hit = hit->superview()) {
        if (hit == alert)
            break;
        ASSERT_NE(hit->superview(), nullptr) << "the alert takes the touches over the sheet";
    }

    // The card's actions: the destructive one first.
    std::vector<gfx::Rect> buttons = buttonFrames(*alert->rootElement(), *host->window());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].width(), 270) << "a 270-point card in a wide window";
    EXPECT_LT(buttons[0].maxY(), buttons[1].minY() + 1) << "one under the other";
    gfx::Rect backdrop = host->window()->bounds();
    // Five points in from the corner lies well outside the centred card, so only the backdrop can
    // receive this tap.
    host->tap({ backdrop.minX() + 5, backdrop.minY() + 5 });
    settle();
    EXPECT_TRUE(*alertUp) << "a tap on the backdrop does nothing";
    host->tap({ buttons[0].midX(), buttons[0].midY() });
    settle();
    // Comparing the whole list also proves that the action ran once and that the cancel action did
    // not run with it.
    EXPECT_EQ(*ran, (std::vector<std::string> { "delete" }));
    EXPECT_FALSE(*alertUp);
    EXPECT_EQ(orv::AlertWindow::count(), 0u) << "the flag turned false and the alert went";
}

// The flag stays true throughout. What changes is whether the presenting view is part of the tree.
TEST_F(CustomAlertTest, TheAlertComesBackWhenTheFlagTurnsTrueAgainAndGoesWithItsView)
{
    struct Screen {
        // A plain bool that the body reads while building. Changing it redraws nothing by itself,
        // which is why the test sets the root view again after each change.
        std::shared_ptr<bool> shownView;
        AnyView body(Context& context) const
        {
            auto up = context.state(true);
            auto shownView = this->shownView;
            AnyView presenting = orv::customAlert(decl::Text("Gallery"), std::string("Saved"), up.binding(),
                [] { return AnyView(decl::Text("The shot was saved.")); });
            // The presenting view is built on every pass but placed in the tree only while the
            // bool is true, and being in the tree is what lets it present.
            return decl::VStack({ *shownView ? presenting : decl::AnyView(),
                decl::Button("Toggle", [up] { up.set(!*up); }).frame(100, 40) });
        }
    };
    auto visible = std::make_shared<bool>(true);
    show(Screen { visible });
    settle();
    EXPECT_EQ(orv::AlertWindow::count(), 1u) << "a flag already true presents once the window is known";

    // Holding the old card keeps its address in use, so the comparison at the end cannot be fooled
    // by a new card allocated in the same place.
    auto first = orv::AlertWindow::shown(*host->window());
    orv::AlertWindow::dismiss();
    *visible = false;
    hosting->setRootView(Screen { visible });
    settle();
    EXPECT_EQ(orv::AlertWindow::count(), 0u) << "the view left the screen";
    *visible = true;
    hosting->setRootView(Screen { visible });
    settle();
    EXPECT_EQ(orv::AlertWindow::count(), 1u) << "and the alert came back with it";
    EXPECT_NE(orv::AlertWindow::shown(*host->window()), first) << "a freshly built card";
}

TEST_F(CustomAlertTest, InlineAlertShowsInPlaceWithADividerAboveEachAction)
{
    int taps = 0;
    orv::InlineAlert alert { [] { return decl::Text("Replace the look?").padding(20); },
        [&]() -> AnyView {
            return AnyView(decl::Group({ decl::Button("Replace", [&] { ++taps; }), decl::Button("Keep", [] {}),
                decl::Button("Cancel", [] {}) }));
        } };
    // The width is fixed at 260 and the height left open, so the card takes the height its content
    // and actions need.
    show(decl::VStack({ decl::Text("Looks"), alert.cornerRadius(0).body().frame(260, std::nullopt) }), { 400, 400 });
    turn();
    std::vector<gfx::Rect> buttons = buttonFrames(root(), *hosting);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_LT(buttons[0].minY(), buttons[1].minY());
    EXPECT_EQ(buttons[0].width(), 260) << "the actions take the card's width";
    host->tap({ buttons[0].midX(), buttons[0].midY() });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(orv::AlertWindow::count(), 0u) << "no window of its own";

    // The actions builder is an empty function here, and the alert has to cope without calling it.
    orv::InlineAlert empty { [] { return AnyView(decl::Text("Nothing to do")); }, {} };
    show(empty.body());
    std::vector<std::pair<decl::Element*, gfx::Rect>> all;
    frames(root(), *hosting, all);
    // A divider is known only by its height of exactly one point, so no other element of this
    // small tree may have that height.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](auto& e) { return e.second.height() == 1; }))
        << "no actions, no divider";

    // As a row of a list the card touches the row's edges.
    show(decl::List({ decl::Text("Above"), alert.body() }), { 400, 400 });
    turn();
    buttons = buttonFrames(root(), *hosting);
    ASSERT_EQ(buttons.size(), 3u);
    // The list is shown 400 points wide, so a button from 0 to 400 fills the row from edge to
    // edge.
    EXPECT_EQ(buttons[0].minX(), 0) << "no row insets at the leading edge";
    EXPECT_EQ(buttons[0].width(), 400) << "nor at the trailing one";
}

// Checks the style's fill from rendered pixels, then the layout of the two views that set buttons
// side by side.
TEST_F(CustomAlertTest, ButtonStyleColoursByRoleAndHighlightsByScheme)
{
    orv::AlertButtonStyle light { orv::ColorScheme::light, std::nullopt };
    orv::AlertButtonStyle dark { orv::ColorScheme::dark, std::nullopt };
    decl::ButtonStyleConfiguration pressed { decl::Text("OK"), true, std::nullopt };
    decl::ButtonStyleConfiguration resting { decl::Text("OK"), false, std::nullopt };
    // Renders the background alone, without the label, so that a pixel can hold nothing but the
    // fill.
    auto fill = [&](const orv::AlertButtonStyle& style, const decl::ButtonStyleConfiguration& configuration) {
        decl::ImageRenderer renderer(style.background(configuration).frame(4, 4));
        return renderer.image();
    };
    // The rows refer to the styles and configurations declared above, which must stay alive as
    // long as the table.
    struct Case {
        const orv::AlertButtonStyle& style;
        const decl::ButtonStyleConfiguration& configuration;
        double white, alpha;
        const char* why;
    };
    const Case cases[] = {
        { light, pressed, 0, 0.085, "light: black at 8.5 %" },
        { dark, pressed, 1, 0.135, "dark: white at 13.5 %" },
        { dark, resting, 0, 0, "at rest: almost clear" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gfx::Color pixel = fill(c.style, c.configuration).pixelColor(1, 1);
        // The tolerance is a little more than one step of an 8-bit channel, 1/255 or about 0.0039,
        // so rounding in the picture passes while a different opacity does not.
        EXPECT_NEAR(pixel.alpha(), c.alpha, 0.005);
        // With no visible opacity the colour channels carry no meaning, so the resting row is
        // judged by its alpha alone.
        if (c.alpha > 0) {
            EXPECT_NEAR(pixel.red(), c.white, 0.02);
        }
    }
    // The alpha lies strictly between 0 and 0.001: too faint to see, yet not fully clear. Rounding
    // it to zero would break the second check.
    EXPECT_LT(orv::almostClear().alpha(), 0.001);
    EXPECT_GT(orv::almostClear().alpha(), 0);

    int taps = 0;
    // The second label has two lines, so the buttons would differ in height if each kept its own.
    show(orv::MultiButton { [&]() -> AnyView {
        return AnyView(
            decl::Group({ decl::Button("One", [&] { ++taps; }), decl::Button(decl::Text("Two\nlines"), [] {}) }));
    } }.body());
    turn();
    std::vector<gfx::Rect> buttons = buttonFrames(root(), *hosting);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].height(), buttons[1].height()) << "every button of the row as tall as the tallest";

    // The labels differ greatly in length, so equal widths show that the space is halved and not
    // shared out by content.
    show(orv::SideBySideButton([] {}, [] {}, [] { return AnyView(decl::Text("No")); },
        [] { return AnyView(decl::Text("A much longer answer")); })
             .body()
             .frame(300, std::nullopt));
    turn();
    buttons = buttonFrames(root(), *hosting);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(buttons[0].width(), buttons[1].width(), 1) << "two halves of equal width";
}

TEST_F(CustomAlertTest, AButtonsLabelKeepsToOneLineWhereTheCardHasRoomForIt)
{
    // As the gallery's question lists its choices: a column of buttons in a card of 270 points.
    show(orv::alertButtonStyle(decl::VStack(decl::HorizontalAlignment::center, 0,
                                   { decl::Button("OK", [] {}), decl::Button("Archive Image", [] {}),
                                       decl::Button("Permanently Delete", [] {}) }))
             .frame(270, std::nullopt));
    turn();
    std::vector<gfx::Rect> buttons = buttonFrames(root(), *hosting);
    ASSERT_EQ(buttons.size(), 3u);
    // The short OK button sets the height of a single line. A longer label that wrapped would make
    // its button clearly taller than that.
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_NEAR(buttons[i].height(), buttons[0].height(), 0.5) << "button " << i << " on one line, as OK is";
        EXPECT_NEAR(buttons[i].width(), 270, 0.5) << "and as wide as the card, which all takes its taps";
    }
}

// Checks in a real layout the rules that the sizing test checks as plain arithmetic.
TEST_F(CustomAlertTest, TheCardSizesItsContentAreaFromWhatItMeasures)
{
    struct Case {
        gfx::Size view;
        int lines;
        double cardWidth;
        bool scrolls;
        const char* why;
    };
    const Case cases[] = {
        { { 400, 600 }, 2, 270, false, "a wide view: 270 wide, the content its own height" },
        { { 300, 600 }, 2, 240, false, "a narrow view: its width less 60" },
        { { 400, 300 }, 30, 270, true, "tall content: the card keeps 30 from the edges and the content scrolls" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own flag, already true, so no state passes from one card to the next.
        auto up = std::make_shared<bool>(true);
        decl::Binding<bool> flag([up] { return *up; }, [up](bool v) { *up = v; });
        std::string text;
        for (int i = 0; i < c.lines; ++i)
            text += (i ? "\n" : "") + std::string("Line of the note");
        show(orv::CustomAlert { std::string("Notes"), flag, [text] { return AnyView(decl::Text(text)); },
                 [] { return AnyView(decl::Button("OK", [] {})); } },
            c.view);
        // The content area depends on sizes that are known only after a layout. The second settle
        // leaves time for the card to be laid out again with what the first one measured.
        settle();
        settle();
        std::vector<std::pair<decl::Element*, gfx::Rect>> all;
        frames(root(), *hosting, all);
        std::optional<gfx::Rect> button;
        std::optional<gfx::Rect> scroll;
        for (auto& [element, frame] : all) {
            if (element->uiView()->takesTapsFromAncestorRecognizers())
                button = frame;
            // Dereferencing the view makes typeid report its dynamic class. The text of name()
            // depends on the compiler, so only a part of it is looked for. Renaming that class
            // leaves `scroll` empty and stops the test at the assertion below.
            if (std::string(typeid(*element->uiView()).name()).find("ScrollView") != std::string::npos)
                scroll = frame;
        }
        ASSERT_TRUE(button);
        ASSERT_TRUE(scroll);
        EXPECT_EQ(button->width(), c.cardWidth);
        // For the wide view this is (400 - 270) / 2 = 65, for the narrow one (300 - 240) / 2 = 30.
        EXPECT_NEAR(button->minX(), (c.view.width - c.cardWidth) / 2, 0.5) << "centred";
        if (c.scrolls) {
            // In the 300-point view the card spans 30 to 270: the content area starts at the top
            // margin and the button ends at the bottom one.
            EXPECT_NEAR(scroll->minY(), 30, 0.5);
            EXPECT_NEAR(button->maxY(), c.view.height - 30, 0.5) << "the actions stay in view";
        } else {
            EXPECT_NEAR(scroll->maxY(), button->minY() - 1, 1.5) << "the content area ends above the separator";
        }
    }
}

TEST_F(CustomAlertTest, AScreenWithAnAlertGoesWithItsWindow)
{
    // The alert's handler lives in the window's own view tree: it must not keep the window, and so the tree, alive.
    for (bool up : { true, false }) {
        SCOPED_TRACE(up ? "the alert up" : "the alert down");
        auto flag = std::make_shared<bool>(up);
        decl::Binding<bool> shown([flag] { return *flag; }, [flag](bool v) { *flag = v; });
        show(orv::customAlert(decl::Text("Gallery"), std::string("Saved"), shown,
            [] { return AnyView(decl::Text("The shot was saved.")); }));
        settle();
        EXPECT_EQ(orv::AlertWindow::count(), up ? 1u : 0u);
        // Weak pointers are taken while everything is alive. They observe the window and the
        // screen without adding an owner.
        std::weak_ptr<ui::Window> window = host->window();
        std::weak_ptr<decl::HostingView> screen = hosting;
        // The alert is dismissed and the fixture's own references dropped before the loop runs, so
        // that steps still queued can finish and release what they captured. Anything alive after
        // that is held by a cycle or a forgotten owner.
        orv::AlertWindow::dismiss();
        hosting.reset();
        host.reset();
        loop.runUntilIdle();
        EXPECT_TRUE(window.expired()) << "the window is freed";
        EXPECT_TRUE(screen.expired()) << "and the screen with it";
        // The host was given up above, and the next round shows and settles its screen on a new
        // one.
        host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    }
}
