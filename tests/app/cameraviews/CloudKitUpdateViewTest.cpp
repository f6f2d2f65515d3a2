/*
 * Drives the update pop-up the way the camera service does, through its delegate interface, and
 * checks the result both in the view's properties and in rendered pixels. Time moves when a test
 * advances the headless host: each frame sets the run loop's clock and then drains the loop, so
 * fades and delayed removal happen at exact moments. The tests cover the first layout, status
 * changes, later resizing and the fade at the end. The last one writes a screenshot without
 * comparing it to anything.
 */
#include "app/cameraviews/CloudKitUpdateView.h"
#include "app/viewkit/Palette.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// The pop-up over a stand-in screen on the headless host; the run loop steps on the host's clock, frame by frame.
class CloudKitUpdateViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The animation engine is shared by the whole process, so its time goes back to zero
        // before each test to agree with the new host and loop, which also start at 0.
        ui::AnimationEngine::shared().reset(0);
        // The clock is set before the loop runs; the other way round, timers due at this frame
        // would fire one frame late.
        m_host.onFrame = [this](double now) {
            m_loop.clock().setNow(now);
            m_loop.runUntilIdle();
        };
        m_screen
            = ui::View::create(gfx::Rect(0, 0, m_host.profile().screenSize.width, m_host.profile().screenSize.height));
        m_screen->setBackgroundColor(gfx::Color::white());
        m_host.setRootView(m_screen);
        m_view = orv::CloudKitUpdateView::create(m_screen->bounds());
        m_screen->addSubview(m_view);
        // The same object seen through the service's interface. This is also a second owning
        // reference, which matters once the view leaves its superview.
        m_delegate = m_view;
        m_host.advance(0);
    }

    // Layout is in points and the image in pixels, so both coordinates are multiplied by the
    // screen's scale and cut down to whole pixels.
    gfx::Color pixelAt(const gfx::Image& image, gfx::Point point) const
    {
        double scale = m_host.profile().scale;
        return image.pixelColor(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    }

    // Members are destroyed in reverse order, so the loop, declared first, outlives the host whose
    // frame callback uses it.
    test::ManualRunLoop m_loop { 0 };
    host::HeadlessHost m_host { host::HostScreen::phone(), 0 };
    std::shared_ptr<ui::View> m_screen;
    std::shared_ptr<orv::CloudKitUpdateView> m_view;
    std::shared_ptr<orv::CameraServiceDelegate> m_delegate;
};

}

TEST_F(CloudKitUpdateViewTest, DimsWhatItCoversAndShowsTheTitleInACentredGreyBox)
{
    EXPECT_EQ(m_view->frame(), m_screen->bounds());
    EXPECT_EQ(m_view->backgroundColor(), gfx::Color::black().withAlpha(0.5));
    const auto& box = m_view->popUpView();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->bounds().size, (gfx::Size { 300, 100 }));
    EXPECT_EQ(box->center(), m_view->bounds().center());
    EXPECT_EQ(box->backgroundColor(), orv::backgroundGrey());
    EXPECT_EQ(box->cornerRadius(), 5);
    EXPECT_TRUE(box->clipsToBounds());

    const auto& label = m_view->titleLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->superview(), box);
    EXPECT_EQ(label->text(), "UPDATING CAMERAS AND LENSES");
    EXPECT_EQ(label->textColor(), orv::appColor());
    EXPECT_EQ(label->textAlignment(), gfx::TextAlignment::center);
    EXPECT_EQ(label->font().pointSize(), 12);
    // In the 300 x 100 box, (300 - 280) / 2 gives x 10 and (100 - 15) / 2 gives y 42.5.
    EXPECT_EQ(label->frame(), gfx::Rect(10, 42.5, 280, 15)) << "centred in the box, not at y 30";

    auto image = m_host.frame();
    gfx::Color dimmed = pixelAt(image, { 5, 5 });
    EXPECT_NEAR(dimmed.red(), 0.5, 0.01) << "white under half black";
    // This point is clear of both the 5-point corner and the label, which starts at y 42.5, so it
    // shows plain box colour.
    EXPECT_EQ(pixelAt(image, box->frame().origin + gfx::Point { 20, 8 }), orv::backgroundGrey());
    // The corner's arc has its centre at (5, 5) and radius 5. The point (0.5, 0.5) is about 6.4
    // away from that centre, so it lies outside the rounded box and shows the dimmed screen.
    EXPECT_EQ(pixelAt(image, box->frame().origin + gfx::Point { 0.5, 0.5 }), dimmed) << "the corner is rounded off";
}

TEST_F(CloudKitUpdateViewTest, EachStatusReplacesTheLineAndThePercentageChangesNothingElse)
{
    struct Case {
        const char* status;
        double percentage;
        const char* why;
    };
    // Both frames are taken before the first status, so the loop compares with the untouched
    // layout and not with the previous case.
    const auto boxFrame = m_view->popUpView()->frame();
    const auto labelFrame = m_view->titleLabel()->frame();
    // The cases run in order on one view, each replacing the text of the one before. The
    // percentages include values outside 0 to 1 and a NaN, none of which may reach the layout, the
    // alpha or the text.
    for (auto c : { Case { "DOWNOLOADING CAMERAS", 0, "the first status replaces the title" },
             Case { "Retrieved 102", 0.5, "a fraction" }, Case { "Retrieved 103", 250, "more than whole" },
             Case { "Retrieved 104", -3, "below nothing" },
             Case { "Retrieved 105", std::numeric_limits<double>::quiet_NaN(), "not a number" },
             Case { "", 1, "an empty status empties the line" } }) {
        SCOPED_TRACE(c.why);
        m_delegate->updateWithStatus(c.status, c.percentage);
        m_host.advance(0.1);
        EXPECT_EQ(m_view->titleLabel()->text(), c.status);
        EXPECT_EQ(m_view->popUpView()->frame(), boxFrame);
        EXPECT_EQ(m_view->titleLabel()->frame(), labelFrame);
        EXPECT_EQ(m_view->titleLabel()->textColor(), orv::appColor());
        EXPECT_EQ(m_view->alpha(), 1);
        EXPECT_EQ(m_view->superview(), m_screen);
    }
}

TEST_F(CloudKitUpdateViewTest, TheBoxIsCentredOnceWhateverTheFrame)
{
    auto offset = orv::CloudKitUpdateView::create(gfx::Rect(10, 20, 400, 300));
    // (400 - 300) / 2 = 50 and (300 - 100) / 2 = 100. The view's own origin of (10, 20) must not
    // be added, because the box is placed in the view's bounds.
    EXPECT_EQ(offset->popUpView()->frame(), gfx::Rect(50, 100, 300, 100)) << "centred in its own bounds";

    auto small = orv::CloudKitUpdateView::create(gfx::Rect(0, 0, 200, 80));
    // The same sum goes negative here: (200 - 300) / 2 = -50 and (80 - 100) / 2 = -10, so the box
    // sticks out evenly on both sides.
    EXPECT_EQ(small->popUpView()->frame(), gfx::Rect(-50, -10, 300, 100)) << "keeps its size in a smaller frame";

    const auto before = m_view->popUpView()->frame();
    // Centring again in 500 x 300 would put the box at (100, 100); the test expects the frame from
    // creation to stay.
    m_view->setFrame(gfx::Rect(0, 0, 500, 300));
    m_host.advance(0.1);
    EXPECT_EQ(m_view->popUpView()->frame(), before) << "a later frame does not move it";
}

TEST_F(CloudKitUpdateViewTest, FinishingFadesTheViewOutAndTakesItAwayAfterTheFade)
{
    m_delegate->updateWithStatus("DOWNOLOADING EXTENDERS", 0.9);
    m_delegate->finished();
    // The model value drops to 0 at once, while presentedAlpha, checked below, follows the running
    // animation.
    EXPECT_EQ(m_view->alpha(), 0);
    EXPECT_TRUE(m_view->progress().isFinished());

    // The three steps add up to 0.2, 0.38 and 0.42 seconds, placing the checks in the middle of
    // the fade, just before its end and just after it.
    m_host.advance(0.2);
    EXPECT_GT(m_view->presentedAlpha(), 0.05);
    EXPECT_LT(m_view->presentedAlpha(), 0.95) << "half-way through the fade";
    EXPECT_EQ(m_view->superview(), m_screen);
    m_host.advance(0.18);
    EXPECT_EQ(m_view->superview(), m_screen) << "still there just before 0.4 s";
    m_host.advance(0.04);
    EXPECT_EQ(m_view->superview(), nullptr) << "gone 0.4 s after the call";
    EXPECT_EQ(m_view->presentedAlpha(), 0);
    // The fixture's m_view and m_delegate still own the view, so its label can be read after it
    // has left the screen.
    EXPECT_EQ(m_view->titleLabel()->text(), "DOWNOLOADING EXTENDERS") << "lives on while something holds it";

    auto image = m_host.frame();
    EXPECT_EQ(pixelAt(image, m_screen->bounds().center()), gfx::Color::white()) << "the screen shows undimmed";
}

TEST_F(CloudKitUpdateViewTest, LooksRightOnAPhone)
{
    // Something to dim: coloured bands across the screen under the pop-up.
    const auto colors = { orv::water(), orv::goodGreen(), orv::darkOrange(), orv::petrol() };
    double band = m_screen->bounds().width() / static_cast<double>(colors.size());
    double left = 0;
    for (const auto& color : colors) {
        auto stripe = ui::View::create(gfx::Rect(left, 0, band, m_screen->bounds().height()));
        stripe->setBackgroundColor(color);
        // Index 0 puts each stripe at the back, under the pop-up that SetUp has already added.
        m_screen->insertSubview(stripe, 0);
        left += band;
    }
    m_delegate->updateWithStatus("DOWNOLOADING LENSES", 0.4);
    m_host.advance(0.1);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(m_host.writePng(folder / "update-popup.png").isError());
}
