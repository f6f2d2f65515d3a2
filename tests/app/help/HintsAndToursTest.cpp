// The one-off cut-out hint and the coach-mark tour: holes in the dimming, the box, dismissal, the once-only guard,
// and a tour stepping through its views with its closures.

#include "app/controls/StandardButton.h"
#include "app/help/CoachMarksController.h"
#include "app/help/HelpCoachMarkBodyView.h"
#include "app/help/OrvaneInstructions.h"
#include "app/help/PartiallyTransparentView.h"
#include "app/help/QuickHelp.h"
#include "app/help/TransparentCoachMarkArrowView.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Puts one real control under the hints, so a test can look through a hole at it and can tell
// whether a tap got past the hint. The tour tests build on the same screen.
struct HintTest : test::ScreensFixture {
    test::TempHome home;
    /// A red square under everything, where the holes are cut.
    std::shared_ptr<StandardButton> control;
    // Counts the taps that reach the control itself. It stays at zero while a hint above takes
    // them.
    int controlTaps = 0;

    HintTest()
    {
        // White and pure red both have a full red channel, so a clear probe can be judged by red
        // alone, whether it falls on the control or beside it.
        root->setBackgroundColor(gfx::Color::white());
        control = StandardButton::create({ 40, 40, 60, 40 }, "", gfx::Color::pureRed());
        control->setDidTouchUpInside([this] { ++controlTaps; });
        root->addSubview(control);
    }
};

TEST_F(HintTest, TheHoleShowsTheControlAndEverythingElseIsDim)
{
    struct Case {
        std::vector<TransparentPart> parts;
        gfx::Point probe;
        bool clear;
        const char* why;
    };
    // The first hole covers x from 30 to 110 and the second from 60 to 140, both y from 30 to 90.
    // The probe at x 90 lies in both and is dim again, while x 40 lies in the first only and is
    // clear. Holes that touch the same area therefore cancel out there and do not merge.
    const Case cases[] = {
        { { { { 30, 30, 80, 60 }, 5 } }, { 70, 60 }, true, "inside the hole" },
        { { { { 30, 30, 80, 60 }, 5 } }, { 300, 300 }, false, "outside it" },
        { { { { 30, 30, 80, 60 }, 5 }, { { 60, 30, 80, 60 }, 5 } }, { 90, 60 }, false, "where two holes overlap" },
        { { { { 30, 30, 80, 60 }, 5 }, { { 60, 30, 80, 60 }, 5 } }, { 40, 60 }, true, "in one hole only" },
        { { { { 900, 900, 20, 20 }, 5 } }, { 70, 60 }, false, "a hole outside the frame leaves all dim" },
        { {}, { 70, 60 }, false, "no hole" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto dim = PartiallyTransparentView::create(root->bounds(), c.parts);
        root->addSubview(dim);
        // One frame has to pass so that the new view is drawn before its pixel is read.
        advance(1.0 / 60);
        auto seen = pixel(c.probe);
        // Black at 0.8 leaves 0.2 of white, just under the limit of 0.25. All three channels are
        // checked, since a dimmed red control would pass on green and blue alone.
        if (c.clear)
            EXPECT_GT(seen.red(), 0.9) << "the white or red below shows at full strength";
        else
            EXPECT_LT(std::max({ seen.red(), seen.green(), seen.blue() }), 0.25) << "black at 0.8 over the screen";
        // Without this the next round would be seen through two layers of dimming, and its clear
        // probes would fail.
        dim->removeFromSuperview();
    }
}

TEST_F(HintTest, TheBoxGrowsWithItsTextAndATapAnywhereRemovesTheHint)
{
    auto shortHint = show(QuickHelp::create(root->bounds(), "Title", "One line.", control->frame()));
    const auto& box = *shortHint->box();
    EXPECT_DOUBLE_EQ(box.frame().size.width, 400);
    // The screen is 667 points wide, so the centre is 333.5 and the box of 400 starts at 133.5.
    EXPECT_NEAR(centerX(box), 667.0 / 2, 1e-9);
    double oneLine = box.frame().size.height;
    // The fixed parts add up to 90, so a box with one line must be between 90 and 120 points high.
    // The second limit catches a text that wraps when it should not.
    EXPECT_GT(oneLine, 60 + 10 + 20) << "title, gap, a line and the bottom margin";
    EXPECT_LT(oneLine, 60 + 10 + 20 + 30);

    // The tap lands in the middle of the control, which is where the hole is. The time that
    // follows lets the hint leave the screen, and shortHint keeps the object alive so its
    // superview can still be read.
    tapView(*control);
    advance(1);
    EXPECT_EQ(controlTaps, 0) << "the hint takes the tap inside its hole";
    EXPECT_EQ(shortHint->superview(), nullptr);

    std::string longText;
    for (int i = 0; i < 8; ++i)
        longText += "A longer explanation that has to wrap over several lines in the box. ";
    // This hint is not put on the screen: the box already has its final size when create returns.
    // Only the height follows the text, and the width stays at 400.
    auto longHint = QuickHelp::create(root->bounds(), "Title", longText, control->frame());
    EXPECT_GT(longHint->box()->frame().size.height, oneLine + 60);
    EXPECT_DOUBLE_EQ(longHint->box()->frame().size.width, 400);
}

TEST_F(HintTest, TheGalleryHintShowsOnce)
{
    // The first call shows the hint and sets the stored flag; the second finds the flag set,
    // returns false and adds no view. The count below confirms this on the screen and not just by
    // the return value.
    EXPECT_TRUE(QuickHelp::showSavingToGalleryOnce(root, control->frame()));
    EXPECT_TRUE(shell::GlobalSettingsiCloud::homeGalleryShown().get());
    advance(1);
    saveScreenshot("cut-out-hint");
    EXPECT_FALSE(QuickHelp::showSavingToGalleryOnce(root, control->frame()));
    std::size_t hints = 0;
    for (auto& child : root->subviews())
        hints += std::dynamic_pointer_cast<QuickHelp>(child) ? 1 : 0;
    EXPECT_EQ(hints, 1u);
}

struct TourTest : HintTest {
    std::vector<std::shared_ptr<ui::View>> targets;
    std::vector<int> shownMarks;
    int finished = 0;

    // Adds the targets in a row at x 100, 250 and 400 and gives each one a text. The views and
    // texts are matched by position, so both lists must grow together. The closures write to the
    // fixture, which has to outlive the tour.
    std::shared_ptr<OrvaneInstructions> makeTour(std::size_t marks)
    {
        auto tour = OrvaneInstructions::create();
        for (std::size_t i = 0; i < marks; ++i) {
            auto target = ui::View::create({ 100.0 + 150 * double(i), 250, 60, 60 });
            root->addSubview(target);
            targets.push_back(target);
            tour->coachMarksViews.push_back(target);
            tour->coachMarkText.push_back("Mark " + std::to_string(i) + " explains, and explains again.");
        }
        tour->willShowClosure = [this](int index) { shownMarks.push_back(index); };
        tour->finishedClosure = [this] { ++finished; };
        return tour;
    }
    // The half second lets the first mark appear before a test looks at it or taps.
    void startTour(OrvaneInstructions& tour)
    {
        tour.coachMarksController()->start(root);
        advance(0.5);
    }
};

TEST_F(TourTest, ATourStepsThroughItsViewsAndEndsAfterTheLast)
{
    auto tour = makeTour(3);
    startTour(*tour);
    auto& engine = *tour->coachMarksController();
    EXPECT_FALSE(engine.skipView) << "no EXIT without addSkip";
    for (int mark = 0; mark < 3; ++mark) {
        SCOPED_TRACE(mark);
        ASSERT_TRUE(engine.isShown());
        EXPECT_EQ(engine.currentIndex(), mark);
        // Fetched again for each mark, because the body shown belongs to the current mark only.
        auto body = std::dynamic_pointer_cast<HelpCoachMarkBodyView>(engine.currentBody());
        ASSERT_TRUE(body);
        EXPECT_EQ(body->hintLabel()->text(), tour->coachMarkText[std::size_t(mark)]);
        EXPECT_LE(body->frame().size.width, 400);
        // The targets start at y 250 on a screen 375 points high, so the body has to end at 250 or
        // above.
        EXPECT_LE(bottomY(*body), y(*targets[std::size_t(mark)])) << "above a control in the lower half";
        if (mark == 0)
            saveScreenshot("coach-mark");
        // The middle mark is left by a tap on its body and the others by a tap on the empty
        // corner, so both ways of moving on are covered. The tap on the third mark ends the tour.
        if (mark == 1)
            tapView(*body);
        else
            tap({ 600, 30 });
        advance(0.1);
    }
    EXPECT_FALSE(engine.isShown());
    EXPECT_EQ(shownMarks, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(finished, 1);
}

TEST_F(TourTest, ExitOnTheFirstMarkEndsTheTourAndStillReportsIt)
{
    auto tour = makeTour(3);
    tour->addSkip();
    startTour(*tour);
    auto skip = tour->coachMarksController()->skipView;
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->titleLabel()->text(), "EXIT");
    tapView(*skip);
    advance(0.1);
    EXPECT_FALSE(tour->coachMarksController()->isShown());
    // Only the first mark was ever announced, yet the closing report still comes, and comes once.
    // Code that waits for the end need not tell an early exit from a full tour.
    EXPECT_EQ(shownMarks, std::vector<int> { 0 });
    EXPECT_EQ(finished, 1);
}

TEST_F(TourTest, HighlightsColourTheFirstOccurrenceOnly)
{
    auto tour = makeTour(1);
    tour->coachMarkText = { "Share now, Share later" };
    // Share occurs at 0 and again at 11, and only the one at 0 may turn white. A word that is not
    // in the text colours nothing.
    tour->coachMarksHilights = std::vector<std::vector<std::string>> { { "Share", "", "absent" } };
    auto& engine = *tour->coachMarksController();
    CoachMark mark;
    // The views are asked for directly, without starting the tour, so the colours and the arrow
    // can be checked with no mark on the screen.
    auto [body, arrow] = tour->coachMarkViews(engine, 0, mark);
    EXPECT_FALSE(arrow) << "no orientation, no arrow";
    auto text = std::static_pointer_cast<HelpCoachMarkBodyView>(body)->hintLabel()->attributedText();
    ASSERT_TRUE(text);
    std::vector<std::pair<std::size_t, gfx::Color>> colours;
    // A run without a colour of its own counts as black, so the checks below hold whether black is
    // set or left out.
    for (const auto& run : text->runs())
        colours.push_back({ run.start, run.attributes.foregroundColor.value_or(gfx::Color::black()) });
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[0], (std::pair<std::size_t, gfx::Color> { 0, gfx::Color::white() }));
    EXPECT_EQ(colours[1].second, gfx::Color::black());
    for (std::size_t i = 2; i < colours.size(); ++i)
        EXPECT_EQ(colours[i].second, gfx::Color::black()) << "the second Share stays black";

    // The same call with an orientation now gives an arrow as well. For the bottom it points down,
    // and its height is 20 times 6/7, about 17.14.
    mark.arrowOrientation = CoachMark::ArrowOrientation::bottom;
    auto withArrow = tour->coachMarkViews(engine, 0, mark).second;
    auto typed = std::dynamic_pointer_cast<TransparentCoachMarkArrowView>(withArrow);
    ASSERT_TRUE(typed);
    EXPECT_FALSE(typed->arrow()->upwards());
    EXPECT_NEAR(typed->frame().size.height, 20.0 * 6 / 7, 1e-9);
}

}
