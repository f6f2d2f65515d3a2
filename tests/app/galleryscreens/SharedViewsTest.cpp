/*
 * Puts shared gallery views on a headless tablet screen and follows them over simulated time. Each
 * view is presented full screen above an empty root controller, so a view that dismisses itself is
 * seen as the root no longer presenting anything. Stepping moves the run loop and the host
 * together, a frame at a time, which lets a test look at fades, turns and clips at chosen moments.
 * Labels and icons are found by walking the window's view tree and are tapped at window
 * coordinates.
 */
#include "app/galleryscreens/GalleryHelpView.h"
#include "app/galleryscreens/GestureAnimationsSwiftUI.h"
#include "app/galleryvideo/VideoExportFinishedView.h"
#include "app/galleryviews/AbsolutePositionReader.h"
#include "app/galleryviews/AnimationType.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/RotatingCloseButton.h"

#include "app/controls/SwiftUIPlainIcon.h"
#include "platform/core/Bundle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/Preferences.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/app/galleryscreens/TestMovies.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orv {
namespace {

class SharedViewsTest : public ::testing::Test {
protected:
    // The engine is shared by the whole process, so it is reset before each test; otherwise state
    // from an earlier test would carry over.
    SharedViewsTest() { ui::AnimationEngine::shared().reset(0); }

    void show(decl::AnyView view)
    {
        root = ui::ViewController::create();
        host.window()->setRootViewController(root);
        controller = decl::HostingController::create(std::move(view));
        controller->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
        ASSERT_TRUE(root->present(controller, false));
        // Zero seconds still makes one full pass, because the loop in step runs its body before
        // testing the condition. The view is therefore laid out when this helper returns.
        step(0);
    }
    /// Moves both clocks on by the seconds, a frame at a time.
    void step(double seconds)
    {
        double done = 0;
        do {
            // The last frame is cut to what remains, so 0.1 seconds is three frames of 1/30. The
            // small tolerance in the loop's condition keeps a rounding remainder from adding a
            // fourth, tiny frame.
            double frame = std::min(1.0 / 30, seconds - done);
            loop.advance(frame);
            host.advance(frame);
            // Layout runs on both sides of the idle pass: work queued by the first layout gets
            // done, and what that work changes is laid out before the next frame or the caller's
            // checks.
            host.window()->layoutPass();
            loop.runUntilIdle();
            host.window()->layoutPass();
            done += frame;
        } while (done < seconds - 1e-9);
    }
    // Visits a view before its children, and children in order, so the label list comes out in
    // tree order. The help page test compares its captions in that order.
    void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    std::vector<ui::Label*> labels()
    {
        std::vector<ui::Label*> found;
        walk(*host.window(), [&](ui::View& view) {
            // The check asks the label alone, not the views around it, whether it is hidden.
            if (auto* label = dynamic_cast<ui::Label*>(&view); label && !label->isHidden())
                found.push_back(label);
        });
        return found;
    }
    // Matches the whole text exactly and gives the first match in tree order, or null when there
    // is none.
    ui::Label* label(const std::string& text)
    {
        for (auto* found : labels())
            if (found->text() == text)
                return found;
        return nullptr;
    }
    void tapAt(gfx::Point point)
    {
        host.tap(point);
        // The short step lets the tap's action and the updates it queues run before the helper
        // returns.
        step(0.1);
    }
    void tap(ui::View& view)
    {
        // A null target converts to window coordinates, which is what the host's tap expects. The
        // view must already be laid out.
        auto frame = view.convertRectTo(view.bounds(), nullptr);
        tapAt({ frame.midX(), frame.midY() });
    }

    // Members are destroyed in reverse order: the fixture's hold on the controllers ends first,
    // then come the host, the loop and last the home folder.
    test::TempHome home;
    test::ManualRunLoop loop;
    host::HeadlessHost host { host::HostScreen::tablet() };
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<decl::HostingController> controller;
};

TEST_F(SharedViewsTest, TheNamedCurvesLastAsLongAsAsked)
{
    struct Case {
        AnimationType type;
        std::optional<double> duration;
        double seconds;
        const char* why;
    } cases[] = {
        { AnimationType::lowEaseOut, 3, 0.8, "the slow ease-out always lasts 0.8 seconds" },
        { AnimationType::lowEaseOut, std::nullopt, 0.8, "without a duration too" },
        { AnimationType::lowEaseOutDuration, 1, 1, "its twin lasts what it is asked" },
        { AnimationType::easeInOutBack, std::nullopt, 0.4, "0.4 seconds without a duration" },
        { AnimationType::easeOutQuint, 2.5, 2.5, "the classic curves last what they are asked" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An empty duration has to go through the overload that takes none, since that is where a
        // curve's own default length shows.
        auto made = c.duration ? animation(c.type, *c.duration) : animation(c.type);
        EXPECT_DOUBLE_EQ(made.durationSeconds, c.seconds);
    }
    // Curves are compared by their progress at five inner points. The ends are left out because
    // cubic Bézier timing curves share them: 0 at the start and 1 at the end.
    auto sameCurve = [](const ui::TimingFunction& a, const ui::TimingFunction& b) {
        for (double f : { 0.1, 0.25, 0.5, 0.75, 0.9 })
            if (std::abs(a.progress(f) - b.progress(f)) > 1e-9)
                return false;
        return true;
    };
    EXPECT_TRUE(sameCurve(animation(AnimationType::lowEaseOut).timing, ui::TimingFunction::cubicBezier(0, 1, 0.8, 1)));
    EXPECT_TRUE(
        sameCurve(animation(AnimationType::easeInSine).timing, ui::TimingFunction::cubicBezier(0.47, 0, 0.745, 0.715)));
}

/// The icon's view and how it is turned and faded by the views around it.
struct Look {
    // Starts at 1 because the alphas found on the way up the tree are multiplied into it.
    double alpha { 1 };
    double degrees { 0 };
};

TEST_F(SharedViewsTest, TheCloseButtonTurnsInAsItFadesInAndRunsItsAction)
{
    int closed = 0;
    RotatingCloseButton button;
    button.closeAction = [&] { ++closed; };
    // The spacers push the button into the top right corner, where the tap at the end of the test
    // aims.
    show(decl::VStack({ decl::HStack({ decl::Spacer(), button }), decl::Spacer() }));
    auto look = [&] {
        Look result;
        walk(*host.window(), [&](ui::View& view) {
            if (!dynamic_cast<SwiftUIPlainIcon*>(&view))
                return;
            // The fade and the turn may sit on any view around the icon, so the climb goes up to
            // the window. Alphas multiply, as a faded parent dims what it holds.
            for (auto* v = &view; v; v = v->superview().get()) {
                result.alpha *= v->presentedAlpha();
                auto t = v->presentedTransform();
                // Here b is the sine and a the cosine of the turn: a quarter turn has b 1 and a 0,
                // and atan2 gives 90 degrees. The test on a also catches a half turn, where b is 0
                // again.
                if (std::abs(t.b) > 1e-6 || t.a < 0.999)
                    result.degrees = std::atan2(t.b, t.a) * 180 / 3.14159265358979323846;
            }
        });
        return result;
    };
    step(0.4);
    EXPECT_DOUBLE_EQ(look().alpha, 0) << "invisible for the first half second";
    EXPECT_NEAR(look().degrees, 0, 1e-6);
    // With the 0.4 seconds before, this makes 2.5 in all, enough for the fade and the turn to
    // finish.
    step(2.1);
    EXPECT_DOUBLE_EQ(look().alpha, 1);
    EXPECT_NEAR(look().degrees, 90, 0.5);

    auto size = host.profile().screenSize;
    tapAt({ size.width - 20, 20 });
    EXPECT_EQ(closed, 1);
}

TEST_F(SharedViewsTest, TheHelpPageListsTheLayoutsAndClosesFromItsTopCorner)
{
    // The close button dismisses the top-most screen of the program's window.
    ASSERT_TRUE(ui::Application::shared().launch(host.window(), pf::DeviceProfile::builtInDesktop(), {}));
    auto gallery = GallerySettings::create();
    GalleryHelpView help;
    show(decl::AnyView(help).environmentObject(gallery));
    step(3);
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "gallery-help.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_FALSE(host.writePng(out).isError());

    std::vector<std::string> texts;
    for (auto* found : labels())
        texts.push_back(found->text());
    // The toggle's own counts of shots stand before its caption.
    ASSERT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end()) << "the real toggle, with its counts";
    // Only texts that are exactly "0" go, so that the captions line up with the expected list from
    // its first entry.
    std::erase(texts, "0");
    std::vector<std::string> expected { "Single Image / Single Video View", "Multi-Image / Multi Video View",
        "Map View - Images & Videos shown by location", "Shot Metadata - details and notes for export",
        "Location Metadata - define location and proposed shoot date prior to exporting a Shot Plan",
        "Multi-Image / Multi Video View", "Browse all images / videos",
        "Sort Order - by Shot Number, User Order or Date", "All Images & Videos View - in total or by Project",
        "Toggle between Images and Videos" };
    // Ten captions and at least one more label, the tips read from the end of the list. Without
    // this guard the range below could run past the end.
    ASSERT_GE(texts.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + long(expected.size())), expected);
    EXPECT_EQ(std::count(texts.back().begin(), texts.back().end(), '\n'), 2) << "the tips keep their line breaks";

    // The toggle row shows the gallery's own images/videos toggle, which takes no touches here.
    SwiftUIPlainIcon* films = nullptr;
    std::function<void(ui::View&)> walk = [&](ui::View& view) {
        if (auto* icon = dynamic_cast<SwiftUIPlainIcon*>(&view);
            icon && icon->simpleButtonType() == SimpleButtonType::filmStrip)
            films = icon;
        for (const auto& child : view.subviews())
            walk(*child);
    };
    walk(*host.window());
    ASSERT_TRUE(films) << "the toggle's videos side";
    bool images = *gallery->showImages;
    auto side = films->convertRectTo(films->bounds(), nullptr);
    tapAt({ side.midX(), side.midY() });
    step(1);
    EXPECT_EQ(*gallery->showImages, images) << "a touch on the copy changes nothing";

    // The close button sits 10 points below the top, at the right; the content in front lets its touches through.
    auto size = host.profile().screenSize;
    // The button alone was hit at y 20 in the close button test; 10 points lower on this page
    // makes 30.
    tapAt({ size.width - 20, 30 });
    step(1);
    EXPECT_FALSE(root->presentedViewController()) << "the page dismissed itself";
    // The application object is shared, so the launch at the top of this test is undone before
    // another test runs.
    ui::Application::shared().shutDown();
}

TEST_F(SharedViewsTest, TheExportNoticeClosesOnDoneAndRunsItsAction)
{
    int done = 0;
    show(VideoExportFinishedView { [&] { ++done; } });
    ASSERT_TRUE(label("Your video was exported"));
    ASSERT_TRUE(label("Done"));
    tap(*label("Done"));
    step(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(done, 1);
}

TEST_F(SharedViewsTest, ReadersReportTheirCentresInTheNamedSpace)
{
    // Optional, so that a callback that never ran can be told from one that reported an empty
    // list.
    std::optional<AbsolutePositionKey::Value> reported;
    // In a top-leading stack, the top and left padding put the reader's corner at (x, y), so its
    // centre is half its size further on. For 100, 50, 40, 20 that is (120, 60); for 300, 200, 10,
    // 10 it is (305, 205).
    auto reader = [](std::optional<std::string> id, double x, double y, double w, double h) {
        return decl::AnyView(AbsolutePositionReader { std::move(id) })
            .frame(w, h)
            .offset(0, 0)
            .padding(decl::EdgeInsets { y, x, 0, 0 });
    };
    decl::AnyView content = decl::ZStack(decl::Alignment::topLeading,
        { decl::ColorView(gfx::Color::black()), reader(std::nullopt, 100, 50, 40, 20), reader("a", 10, 10, 20, 20),
            reader("a", 300, 200, 10, 10) })
                                .frame(600, 400, decl::Alignment::topLeading)
                                .coordinateSpace(absolutePositionSpace)
                                .onPreferenceChange<AbsolutePositionKey>(
                                    [&](const AbsolutePositionKey::Value& value) { reported = value; });
    // The outer padding moves the content off the window's corner, so centres measured in window
    // coordinates would not match the expected ones.
    show(decl::VStack({ content, decl::Spacer() }).padding(decl::EdgeInsets { 30, 70, 0, 0 }));
    step(0.1);
    ASSERT_TRUE(reported);
    AbsolutePositionKey::Value expected { { std::nullopt, { 120, 60 } }, { "a", { 20, 20 } }, { "a", { 305, 205 } } };
    EXPECT_EQ(*reported, expected) << "in the named space, whatever lies outside it; duplicates kept";
    AbsolutePositionKey::Value none = AbsolutePositionKey::defaultValue();
    EXPECT_TRUE(none.empty());
}

class GestureClipTest : public SharedViewsTest {
protected:
    // The folder holds a single clip of 12 frames at 24 a second, half a second in all. A check
    // after 0.1 seconds finds it playing, and 1.5 seconds more is well past its end.
    std::shared_ptr<const pf::Bundle> bundleWithClip(const std::string& title)
    {
        auto folder = home.path() / "clips";
        std::filesystem::create_directories(folder);
        test::writeTestMovie(folder / (title + ".mp4"), test::steppingBarMovie(80, 80, 12));
        return pf::Bundle::create(folder, folder / "orvane");
    }
};

TEST_F(GestureClipTest, AClipThatPlaysToItsEndClearsTheFlagOnce)
{
    int cleared = 0;
    bool visible = true;
    GestureAnimationsSwiftUI clip;
    // The setter counts writes as well as storing the value, so a second write of false would show
    // even though the flag no longer changes.
    clip.visible = decl::Binding<bool>([&] { return visible; },
        [&](bool value) {
            visible = value;
            ++cleared;
        });
    clip.resources = bundleWithClip("swipe");
    show(decl::AnyView(clip).frame(40, 40));
    step(0.1);
    EXPECT_TRUE(visible) << "playing";
    step(1.5);
    EXPECT_FALSE(visible);
    EXPECT_EQ(cleared, 1);
    // Long enough for the clip to play through again, so a repeat would be counted.
    step(1.5);
    EXPECT_EQ(cleared, 1);
}

TEST_F(GestureClipTest, AMissingClipClearsTheFlagAtOnce)
{
    bool visible = true;
    GestureAnimationsSwiftUI clip;
    clip.gestureType = GestureAnimationsSwiftUI::GestureType::pinch;
    clip.visible = decl::Binding<bool>([&] { return visible; }, [&](bool value) { visible = value; });
    clip.resources = bundleWithClip("swipe");
    EXPECT_FALSE(GestureAnimationsSwiftUI::url(clip.gestureType, *clip.resources)) << "only the swipe is there";
    show(decl::AnyView(clip).frame(40, 40));
    step(0.1);
    EXPECT_FALSE(visible);
}

}
}
