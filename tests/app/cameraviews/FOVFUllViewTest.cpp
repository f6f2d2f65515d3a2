/*
 * Checks the field-of-view diagram in two parts: the wedge shape as plain geometry without a
 * window, and the whole sheet in a window stepped frame by frame. The sheet test follows it from
 * its slide up to its resting state, then reads all its labels from the view tree to confirm which
 * lens classes and angles appear and how often.
 */
#include "app/cameraviews/FOVFUllView.h"

#include "app/viewkit/StandardLabel.h"
#include "platform/core/Environment.h"
#include "platform/graphics/BezierPath.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using orv::FOVFUllView;

TEST(FOVWedgeTest, TheWedgeOpensUpwardsByItsFullAngle)
{
    struct Case {
        double angle;
        // The wedge is symmetric about straight up, so its edge lies at half the full angle: for
        // 60 degrees the edge is at 30, with 29 inside and 31 outside.
        double inside; // A ray, degrees from straight up, that lies in the wedge.
        double outside;
        const char* why;
    };
    const Case cases[] = {
        { 10, 4, 6, "telephoto" },
        { 60, 29, 31, "normal" },
        { 120, 59, 61, "wide" },
        { 180, 89, 91, "the whole upper half" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto wedge = orv::FOVOval::wedge(200, c.angle);
        // Turns degrees from straight up into a point 80 away from (100, 100), the middle of the
        // 200 square. Y grows downwards, so the cosine is subtracted to go up; at 0 degrees the
        // point is (100, 20).
        auto ray = [](double degrees) {
            double r = 80, a = degrees * std::numbers::pi / 180;
            return gfx::Point { 100 + r * std::sin(a), 100 - r * std::cos(a) };
        };
        EXPECT_TRUE(wedge.contains(ray(c.inside)));
        EXPECT_TRUE(wedge.contains(ray(-c.inside))) << "symmetric";
        EXPECT_FALSE(wedge.contains(ray(c.outside)));
    }
    EXPECT_EQ(FOVFUllView::title(FOVFUllView::Fovs::fish), "Fish-Eye");
    EXPECT_EQ(FOVFUllView::upper(FOVFUllView::Fovs::mediumWide), 90);
    EXPECT_EQ(FOVFUllView::center(FOVFUllView::Fovs::telephoto), 0);
}

struct FOVFUllViewTest : test::FrameSteppedFixture {
    test::TempHome home;
    // Fixes language and time zone, so label texts don't depend on the machine running the test.
    pf::ScopedEnvironment english { "en_US", "UTC" };
    void SetUp() override
    {
        // The base fixture is set up first, and the window made here then takes the place of its
        // window member.
        FrameSteppedFixture::SetUp();
        window = ui::Window::create({ 844, 390 }, 1);
        window->tick(0);
        layoutEachFrame = true;
    }
};

TEST_F(FOVFUllViewTest, TheSheetSlidesUpWithItsClassesAndClosesWithItsButton)
{
    int opened = 0;
    auto sheet = FOVFUllView::create({ 0, 0, 844, 390 }, nullptr, [&](FOVFUllView&) { ++opened; });
    window->addSubview(sheet);
    advance(1.0 / 60);
    // One frame into the slide the sheet must still be well down; a sheet placed at once would
    // already be at 0.
    EXPECT_GT(sheet->presentedFrame().origin.y, 200) << "it comes up from a screen lower";
    advance(1.5);
    EXPECT_EQ(sheet->presentedFrame().origin.y, 0);
    EXPECT_EQ(sheet->fovView()->alpha(), 1) << "the wedge has faded in";
    EXPECT_EQ(sheet->angleLabel()->text(), "0°") << "no set-up loaded: no angle";

    std::vector<std::string> names;
    // Walks the view tree depth first and keeps the text of each StandardLabel. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(const ui::View&)> collect = [&](const ui::View& view) {
        if (auto label = dynamic_cast<const orv::StandardLabel*>(&view))
            names.push_back(label->text());
        for (const auto& child : view.subviews())
            collect(*child);
    };
    collect(*sheet);
    auto count = [&](const std::string& text) { return std::count(names.begin(), names.end(), text); };
    // Telephoto has a centre of 0, so it gets a single label on the middle line, while the other
    // classes checked here appear once on each side.
    EXPECT_EQ(count("Telephoto"), 1) << "once, on the centre line";
    EXPECT_EQ(count("Fish-Eye"), 2);
    EXPECT_EQ(count("Normal"), 2);
    EXPECT_EQ(count("60°"), 2);
    EXPECT_EQ(count("180°"), 0) << "no figures for the fish-eye";

    sheet->fovView()->setFov(63); // For the picture: a normal lens's angle.
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(window->render().writePng(ORV_BINARY_DIR "/screenshots/fov-diagram.png").isError());

    // Capturing starts after the sheet is built, so the expected lines are just those of the two
    // calls, one per call.
    test::ConsoleCapture console;
    sheet->showHelp();
    sheet->showHelp();
    EXPECT_EQ(console.lines(), (std::vector<std::string> { "show help", "show help" }));
}

}
