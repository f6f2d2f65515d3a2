// The measurement helps: their pages, the plan's marker per page, the swipe and the close button.

#include "app/calibration/FOVHelp.h"
#include "app/ui/AnimatingCloseButtonFromNothing.h"
#include "app/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/calibration/CalibrationFixture.h"

#include <gtest/gtest.h>

using orv::AddLensHelp;
using orv::FOVHelp;
using Marker = FOVHelp::Marker;

namespace {

struct FOVHelpTest : test::CalibrationFixture {
    template <class T> std::shared_ptr<T> open()
    {
        auto help = T::create(screen->view()->bounds());
        screen->view()->addSubview(help);
        advance(0.5);
        return help;
    }
};

}

TEST_F(FOVHelpTest, EachPageMarksItsPartOfTheSetUp)
{
    struct Case {
        std::shared_ptr<FOVHelp> help;
        std::vector<Marker> markers;
        const char* why;
    };
    const Case cases[] = {
        { open<FOVHelp>(), { Marker::none, Marker::none, Marker::lines, Marker::distance, Marker::width },
            "the angle measurement: corners, then the distance, then the width" },
        { open<AddLensHelp>(),
            { Marker::none, Marker::none, Marker::lines, Marker::adapter, Marker::lines, Marker::none },
            "the lens measurement: corners, the adapter, corners again with it on" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(c.help->pageControl()->numberOfPages(), static_cast<int>(c.markers.size()));
        for (int page = 0; page < static_cast<int>(c.markers.size()); ++page) {
            c.help->showPage(page, false);
            EXPECT_EQ(c.help->pageControl()->currentPage(), page);
            EXPECT_EQ(c.help->marker(), c.markers[std::size_t(page)]) << "page " << page;
        }
        c.help->showPage(99, false);
        EXPECT_EQ(c.help->pageControl()->currentPage(), static_cast<int>(c.markers.size()) - 1) << "clamped";
    }
}

TEST_F(FOVHelpTest, ASwipeTurnsOnePageAndTheCloseButtonStartsTheHostFirst)
{
    auto help = open<FOVHelp>();
    auto area = help->scrollView()->convertRectTo(help->scrollView()->bounds(), nullptr);
    gfx::Point middle = area.center();
    press(middle);
    for (int step = 1; step <= 10; ++step) {
        advance(1.0 / 60);
        move({ middle.x - 10 * step, middle.y });
    }
    lift({ middle.x - 100, middle.y });
    advance(0.5);
    EXPECT_EQ(help->pageControl()->currentPage(), 1);

    std::vector<std::string> events;
    help->completionHandler = [&] { events.push_back(help->superview() ? "started while shown" : "started late"); };
    tapView(*help->closeButton());
    EXPECT_EQ(events, (std::vector<std::string> { "started while shown" }));
    advance(0.6);
    EXPECT_EQ(help->superview(), nullptr);
}

TEST_F(FOVHelpTest, TheDistanceMarkerPulsesWhileItsPageIsShown)
{
    auto help = open<FOVHelp>();
    help->showPage(3, false);
    auto plan = help->sceneView();
    std::vector<double> seen;
    for (int i = 0; i < 8; ++i) {
        advance(0.5);
        seen.push_back(plan->presentedNumber("animatedValue", -1));
    }
    EXPECT_NEAR(seen[1], 1, 1e-6) << "grown after a second";
    EXPECT_NEAR(seen[3], 0, 1e-6) << "shrunk after two";
    EXPECT_NEAR(seen[5], 1, 1e-6) << "and again";
    help->showPage(1, false);
    advance(0.5);
    EXPECT_FALSE(plan->hasAnimations()) << "another page stops it";
}
