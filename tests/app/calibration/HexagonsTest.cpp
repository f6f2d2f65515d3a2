// The hexagon decoration: the outline, the rings and their picture, the opening springs and the turn away.

#include "app/calibration/Hexagons.h"

#include "platform/ui/ImageView.h"
#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

using HexagonsTest = test::ControlsFixture;

// Only the linear part (scale and rotation) is compared; a difference in translation goes
// unnoticed.
bool near(const gfx::AffineTransform& t, const gfx::AffineTransform& u)
{
    return std::abs(t.a - u.a) < 1e-6 && std::abs(t.b - u.b) < 1e-6 && std::abs(t.c - u.c) < 1e-6
        && std::abs(t.d - u.d) < 1e-6;
}

// This is 120 degrees, so a and d are -0.5, and b and c are about 0.866 in size with opposite
// signs.
const gfx::AffineTransform third = gfx::AffineTransform::rotation(2 * M_PI / 3);

TEST_F(HexagonsTest, TheOutlineRunsClockwiseFromTheTopVertex)
{
    auto hexagon = HexagonView::create(100);
    const auto& elements = hexagon->bezier().elements();
    // Six vertices plus the closing element make seven.
    ASSERT_EQ(elements.size(), 7u);
    // The hexagon has radius 50 and stands on a vertex, so its flat sides lie 50 * sqrt(3) / 2 =
    // 43.3 either side of the centre, at x 6.7 and 93.3.
    double half = 50 * std::sqrt(3.0) / 2;
    const gfx::Point expected[]
        = { { 50, 0 }, { 50 + half, 25 }, { 50 + half, 75 }, { 50, 100 }, { 50 - half, 75 }, { 50 - half, 25 } };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(elements[i].point.x, expected[i].x, 1e-9);
        EXPECT_NEAR(elements[i].point.y, expected[i].y, 1e-9);
    }
    EXPECT_EQ(elements[6].kind, gfx::PathElement::Kind::close);

    auto image = hexagon->renderImage(1);
    EXPECT_EQ(image.pixelColor(50, 50), gfx::Color::white());
    // x = 3 lies left of the flat side at 6.7, so this pixel is inside the view but outside the
    // shape.
    EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0) << "outside the hexagon nothing is painted";
}

TEST_F(HexagonsTest, FiveRingsGrowMoreOpaqueInwardsAndTheInnermostHoldsThePicture)
{
    auto rings = Hexagons::create(200);
    ASSERT_EQ(rings->hexagons().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto& ring = *rings->hexagons()[i];
        // Going inwards the widths are 200, 180, 160, 140 and 120, and the alphas 0, 0.2, 0.4, 0.6
        // and 0.8, so the outermost ring is fully transparent.
        EXPECT_NEAR(ring.bounds().width(), 200 * (1 - 0.1 * double(i)), 1e-9);
        EXPECT_NEAR(ring.alpha(), 0.2 * double(i), 1e-9);
        EXPECT_EQ(ring.center(), (gfx::Point { 100, 100 }));
        EXPECT_EQ(ring.superview(), rings);
    }
    auto picture = rings->centerImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->superview(), rings->hexagons()[4]);
    EXPECT_EQ(picture->frame(), (gfx::Rect { 0, 0, 120, 120 }));
    EXPECT_EQ(picture->contentMode(), ui::ContentMode::scaleAspectFit);
}

TEST_F(HexagonsTest, RingsSpringOpenOneAfterAnother)
{
    auto rings = Hexagons::create(200);
    window->addSubview(rings);
    advance(0.05);
    auto& outer = *rings->hexagons()[0];
    auto& inner = *rings->hexagons()[4];
    // With no rotation, a is the horizontal scale. After 0.05 s the inner ring still shows its
    // small starting scale.
    EXPECT_LT(inner.presentedTransform().a, 0.25) << "the innermost waits 0.4 s";
    EXPECT_GT(outer.presentedTransform().a, 0.2) << "the outermost opens at once";
    advance(1.5);
    for (auto& ring : rings->hexagons())
        EXPECT_TRUE(near(ring->presentedTransform(), gfx::AffineTransform::identity()));
}

TEST_F(HexagonsTest, TurningAwayRipplesOutwardsAndLeavesTheInnermostStill)
{
    auto rings = Hexagons::create(200);
    window->addSubview(rings);
    advance(1.5);
    rings->rotateAway();
    EXPECT_TRUE(rings->isAnimating());
    advance(0.2);
    auto& outermost = *rings->hexagons()[0];
    EXPECT_TRUE(near(outermost.presentedTransform(), gfx::AffineTransform::identity())) << "starts at 0.375 s";
    EXPECT_FALSE(near(rings->hexagons()[3]->presentedTransform(), gfx::AffineTransform::identity()));
    // This brings the time to 1.25 s after the turn began. isAnimating() turning false therefore
    // does not mean that the rings have come to rest.
    advance(1.05);
    EXPECT_FALSE(rings->isAnimating()) << "false from 1.2 s, while the outermost still turns";
    EXPECT_FALSE(near(outermost.presentedTransform(), third));
    advance(0.5);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(near(rings->hexagons()[i]->transform(), third)) << i;
    EXPECT_TRUE(near(rings->hexagons()[4]->transform(), gfx::AffineTransform::identity()));

    // The target is an absolute angle, so a second call moves nothing. A turn added to the first
    // would head for 240 degrees, where b changes sign and near() fails.
    rings->rotateAway();
    advance(0.3);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(near(rings->hexagons()[i]->presentedTransform(), third)) << "already at the absolute third turn";
}

}
}
