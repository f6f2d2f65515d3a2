/*
 * Checks the nested frame-line boxes drawn for the ticked lenses of a zoom: their sizes, labels,
 * colours and position. The fixture loads a camera package, and the view reads its lenses from
 * that package through a function given at creation. Tests first shape the lens bag, then build
 * the view, then look at its boxes. Later changes to the bag are followed by an explicit call that
 * makes the view look again.
 */
#include "app/viewfinder/WireBoxes.h"
#include "app/viewfinder/Wireframe.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/app/viewfinder/OverlayFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

struct WireBoxesTest : test::SetupFixture {
    void SetUp() override
    {
        SetupFixture::SetUp();
        m_package->initialLoad();
        m_package->switchCurrentCamera(test::fullFrameCamera());
    }

    /// The zoom series with the given focal lengths ticked, at its widest mark.
    void zoomBag(std::vector<float> lenses)
    {
        // Precondition: the list must not be empty, because its first entry becomes the current
        // lens.
        m_package->switchLensBag("Zoom 24-290");
        auto& bag = *m_package->lensBag();
        for (float lens : lenses)
            bag.addNewMM(lens, lens);
        // Unticks what the series had ticked beyond the request, so the number of boxes depends on
        // the given list alone. For { 24 } a single tick remains.
        for (float lens : bag.checkedLensesInOrder())
            if (std::find(lenses.begin(), lenses.end(), lens) == lenses.end())
                bag.unselectLens(lens);
        bag.setCurrentLensto(lenses.front());
    }

    std::shared_ptr<orv::WireBoxes> boxes(gfx::Rect frame = { 0, 0, 400, 300 })
    {
        // The function returns the package held at the time of the call. It captures the fixture
        // by pointer, so the view must not call it after the fixture is gone.
        return orv::WireBoxes::create(frame, [this] { return m_package; });
    }

    test::ManualRunLoop m_loop { 0 };
};

TEST_F(WireBoxesTest, OneBoxPerTickedFocalLengthSizedByTheCurrentOne)
{
    zoomBag({ 24, 35, 50, 70 });
    auto view = boxes();
    auto lenses = view->wireframeLensesToShow();
    ASSERT_EQ(lenses.size(), 4u);
    // A box's ratio is the current focal length divided by its own, so longer lenses get smaller
    // boxes and the current one fills the view.
    const double ratios[] = { 1, 24.0 / 35, 24.0 / 50, 24.0 / 70 };
    const char* labels[] = { "24", "35", "50", "70" };
    const auto& shown = view->currentWireframes();
    ASSERT_EQ(shown.size(), 4u);
    // Worked through for 50 mm: the ratio is 24 / 50 = 0.48, so the box is 192 by 144 and starts
    // at (200 - 96, 150 - 72) = (104, 78).
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_NEAR(lenses[i].first, ratios[i], 1e-9);
        EXPECT_EQ(shown[i]->label()->text(), labels[i]);
        // Built off screen the spring lands at once, each box centred.
        test::expectRect(shown[i]->frame(),
            { 200 - 200 * ratios[i], 150 - 150 * ratios[i], 400 * ratios[i], 300 * ratios[i] }, 1e-6);
        // The widest and the tightest box are highlighted, here 24 and 70; those between stay
        // white.
        bool highlighted = i == 0 || i == 3;
        EXPECT_EQ(shown[i]->linesColor(), highlighted ? orv::hilightBlue() : gfx::Color::white());
        EXPECT_EQ(shown[i]->label()->backgroundColor(), shown[i]->linesColor());
        EXPECT_EQ(shown[i]->label()->textColor(), gfx::Color::black());
    }
    EXPECT_EQ(view->currentlyHighlighted(), shown.back());
    EXPECT_FALSE(view->isUserInteractionEnabled());
}

TEST_F(WireBoxesTest, AnExtenderLabelsBareAndEffectiveFocalLengthsAndKeepsTheRatios)
{
    zoomBag({ 24, 35, 50, 70 });
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
    auto view = boxes();
    auto lenses = view->wireframeLensesToShow();
    ASSERT_EQ(lenses.size(), 4u);
    // The extender doubles both focal lengths, so the factor cancels out: 48 / 70 equals 24 / 35.
    // The doubled value appears only as the second number of the pair and in the label's brackets.
    EXPECT_NEAR(lenses[1].first, 24.0 / 35, 1e-9);
    EXPECT_DOUBLE_EQ(lenses[1].second, 70);
    EXPECT_EQ(view->currentWireframes()[1]->label()->text(), "35 (70)");
    // The tag grows to its text.
    EXPECT_GT(view->currentWireframes()[1]->label()->frame().width(), 20);
}

TEST_F(WireBoxesTest, ASingleTickedLensGivesOneHighlightedFullBox)
{
    zoomBag({ 24 });
    auto view = boxes();
    ASSERT_EQ(view->currentWireframes().size(), 1u);
    // With one lens the ratio is 24 / 24 = 1, so the box equals the bounds. It is first and last
    // at once and therefore highlighted.
    EXPECT_EQ(view->currentWireframes()[0]->frame(), view->bounds());
    EXPECT_EQ(view->currentWireframes()[0]->linesColor(), orv::hilightBlue());
}

TEST_F(WireBoxesTest, FullScreenShowsBoxesOnlyForAZoomAtItsFirstLens)
{
    zoomBag({ 24, 35, 50 });
    auto view = boxes();
    view->setHidden(true);
    view->switchFullScreen();
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->currentWireframes().size(), 3u);

    // Moves the current lens from 24 to 35. The zoom is no longer at its first lens, so the boxes
    // go, but the view itself is not hidden again.
    m_package->lensBag()->nextLens(1);
    view->switchFullScreen();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->isHidden());

    m_package->switchLensBag("Spherical Primes");
    // Hidden beforehand to show that a bag of primes does not reveal the view, whereas the zoom at
    // its first lens did.
    view->setHidden(true);
    view->switchFullScreen();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_TRUE(view->isHidden());
}

TEST_F(WireBoxesTest, NoSetUpShowsNothing)
{
    // The function hands back a null package, which must yield an empty list and no subviews.
    auto view = orv::WireBoxes::create({ 0, 0, 400, 300 }, [] { return std::shared_ptr<orv::CurrentCameraPackage>(); });
    EXPECT_TRUE(view->wireframeLensesToShow().empty());
    view->switchFullScreen();
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(WireBoxesTest, FittingMovesARectangleInsideWithoutResizing)
{
    zoomBag({ 24 });
    auto view = boxes();
    struct Case {
        gfx::Rect rect, expected;
        const char* why;
    };
    // The far edge is corrected by moving: 350 + 100 passes 400 by 50, so x becomes 300. For a
    // rectangle too large to fit, the start wins: one 400 tall in a height of 300 lands at 0, not
    // at -100.
    const Case cases[] = {
        { { 350, -20, 100, 50 }, { 300, 0, 100, 50 }, "past the right and the top" },
        { { -10, 10, 500, 100 }, { 0, 10, 500, 100 }, "wider than the view starts at 0" },
        { { 10, 280, 50, 400 }, { 10, 0, 50, 400 }, "taller than the view starts at 0" },
        { { 20, 30, 40, 50 }, { 20, 30, 40, 50 }, "already inside" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(view->frameThatFits(c.rect), c.expected);
    }
}

TEST_F(WireBoxesTest, MovingTheCentreKeepsBoxesInsideAndIsRemembered)
{
    zoomBag({ 24, 48 });
    auto view = boxes();
    view->updatePosition({ 380, 20 });
    // The centre is kept as a fraction of the view's size: 380 / 400 = 0.95 and 20 / 300.
    EXPECT_EQ(view->wireframesCenterPoint(), gfx::Point(0.95, 20.0 / 300));
    // Half the view, pushed back inside at the top right.
    EXPECT_EQ(view->currentWireframes()[1]->frame(), gfx::Rect(200, 0, 200, 150));
}

}
