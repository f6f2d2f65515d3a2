/*
 * Checks the helpers that read, move, size and place views against frames worked out by hand.
 * Within a test the calls often build on each other, so an expected number can depend on the lines
 * above it. Frames are given in the superview's coordinates with y growing downwards, which
 * matters for placement, bearings and overlap.
 */
#include "app/viewkit/ViewGeometry.h"
#include "app/animation/ViewMotion.h"
#include "app/viewkit/ViewLook.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/Font.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using ui::View;

}

TEST(ViewGeometryTest, AccessorsChangeOnlyWhatTheySay)
{
    auto view = orv::makeView<View>(40);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 40, 40));
    view = orv::makeView<View>(40, 10);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 40, 10));

    view = orv::makeView<View>(gfx::Size { 30, 10 });
    // The size stays and the origin moves: x becomes 100 - 30 = 70, and below, y becomes 50 - 10 =
    // 40.
    orv::setRightX(*view, 100);
    EXPECT_EQ(orv::x(*view), 70);
    EXPECT_EQ(orv::right(*view), 100);
    orv::setBottomY(*view, 50);
    EXPECT_EQ(view->frame(), gfx::Rect(70, 40, 30, 10)) << "moving an edge never resizes";
    orv::setHalfWidth(*view, 30);
    EXPECT_EQ(orv::width(*view), 60);
    EXPECT_EQ(orv::halfWidth(*view), 30);
    EXPECT_EQ(orv::x(*view), 70) << "the origin stays";
    // Centring on 0 puts the top at 0 - 10 / 2 = -5. The horizontal centre is still 70 + 60 / 2 =
    // 100.
    orv::setCenterY(*view, 0);
    EXPECT_EQ(orv::centerX(*view), 100);
    EXPECT_EQ(orv::y(*view), -5);
    // This centre is in the view's own coordinates, half of 60 by 10, while its centre in the
    // superview is (100, 0).
    EXPECT_EQ(orv::centerPoint(*view), (gfx::Point { 30, 5 }));
    EXPECT_EQ(orv::prop(*view), 6);
    EXPECT_EQ(orv::moveX(*orv::makeView<View>(40, 10), 10), 30);
}

TEST(ViewGeometryTest, PlacementAgainstTheSuperviewAndSiblings)
{
    auto parent = View::create({ 0, 0, 320, 480 });
    auto view = orv::makeView<View>(20);
    orv::centerInSuperView(*view);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 20, 20)) << "nothing without a superview";
    orv::position(*view, {}, 8);
    EXPECT_EQ(orv::origin(*view), (gfx::Point { 8, 8 })) << "the corner is set even without a superview";

    parent->addSubview(view);
    // The margin is kept from the far edges: 320 - 20 - 8 = 292 and 480 - 20 - 8 = 452.
    orv::position(*view, { orv::ViewPosition::right, orv::ViewPosition::bottom }, 8);
    EXPECT_EQ(orv::origin(*view), (gfx::Point { 292, 452 }));
    orv::centerInSuperView(*view);
    EXPECT_EQ(view->center(), (gfx::Point { 160, 240 }));
    orv::flushRight(*view, 10);
    EXPECT_EQ(orv::rightX(*view), 310);
    orv::placeAtBottom(*view);
    EXPECT_EQ(orv::bottomY(*view), 480);

    auto upper = View::create({ 0, 0, 10, 100 });
    auto lower = View::create({ 0, 200, 10, 10 });
    // Halfway between the bottom of upper at 100 and the top of lower at 200.
    orv::centerVerticallyBetween(*view, *upper, *lower);
    EXPECT_EQ(orv::centerY(*view), 150);

    orv::empty(*parent);
    EXPECT_TRUE(parent->subviews().empty());
}

TEST(ViewGeometryTest, AspectRatioFitsInsideAndKeepsTheCentre)
{
    struct Case {
        gfx::Rect frame;
        double ratio;
        gfx::Rect expected;
        const char* why;
    };
    // The ratio is width over height, and the side that is too long shrinks. A 100 by 100 frame at
    // ratio 2 becomes 100 by 50 and moves down by 25 to keep its centre.
    const Case cases[] = {
        { { 0, 0, 100, 100 }, 2, { 0, 25, 100, 50 }, "wider ratio shortens" },
        { { 0, 0, 300, 100 }, 1, { 100, 0, 100, 100 }, "narrower ratio narrows" },
        { { 10, 10, 160, 90 }, 16.0 / 9, { 10, 10, 160, 90 }, "the same ratio keeps the frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = View::create(c.frame);
        orv::resizeForAspectRatio(*view, c.ratio);
        EXPECT_NEAR(view->frame().minX(), c.expected.minX(), 1e-9);
        EXPECT_NEAR(view->frame().minY(), c.expected.minY(), 1e-9);
        EXPECT_NEAR(view->frame().width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(view->frame().height(), c.expected.height(), 1e-9);
    }
}

TEST(ViewGeometryTest, EdgeIntersectionFollowsCompassBearings)
{
    struct Case {
        gfx::Rect frame;
        double degrees;
        gfx::Point expected;
        const char* why;
    };
    // The ray starts at the centre, (100, 50) in the wide frames, and bearings turn clockwise from
    // north. The expected point is where the ray leaves the frame.
    const Case cases[] = {
        { { 0, 0, 200, 100 }, 0, { 100, 0 }, "north is up" },
        { { 0, 0, 200, 100 }, 90, { 200, 50 }, "east is right" },
        { { 0, 0, 200, 100 }, 180, { 100, 100 }, "south is down" },
        { { 0, 0, 200, 100 }, 270, { 0, 50 }, "west is left" },
        { { 0, 0, 100, 100 }, 45, { 100, 0 }, "the diagonal of a square meets a corner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto view = View::create(c.frame);
        gfx::Point p = orv::edgeScreenIntersection(*view, c.degrees);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

TEST(ViewGeometryTest, OverlapsIsTheSameFromEitherSide)
{
    auto root = View::create({ 0, 0, 300, 300 });
    auto a = View::create({ 10, 10, 50, 50 });
    auto holder = View::create({ 40, 40, 100, 100 });
    // The frame is relative to holder, so in root this view spans 40 to 70 on both axes and meets
    // the other one, which spans 10 to 60. The frame set below starts at 40 + 60 = 100, clear of
    // it.
    auto b = View::create({ 0, 0, 30, 30 });
    root->addSubview(a);
    root->addSubview(holder);
    holder->addSubview(b);
    EXPECT_TRUE(orv::overlaps(*a, *b, *root));
    EXPECT_TRUE(orv::overlaps(*b, *a, *root));
    b->setFrame({ 60, 60, 10, 10 });
    EXPECT_FALSE(orv::overlaps(*a, *b, *root));
}
