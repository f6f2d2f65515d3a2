/*
 * Follows a composition guide from its stored number, through the child view built for it, down to
 * pixels. A number becomes a kind; setThirdsType() then replaces the guide's child with straight
 * lines or a figure of squares, with or without a spiral, and mirrors the figure by a transform.
 * Setting the kind rebuilds the child, and so does the layout after a guide without a size gets
 * one, but a new colour alone does not. Geometry is checked on the paths and boxes themselves,
 * while mirroring, the spiral and shadows are checked in rendered pictures.
 */
#include "app/viewfinder/GuideShadow.h"
#include "app/viewfinder/LinedThirdsView.h"
#include "app/viewfinder/SnailView.h"
#include "app/viewfinder/ThirdsType.h"
#include "app/viewfinder/ThirdsView.h"

#include "app/shell/GlobalSettingsiCloud.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using orv::ThirdsType;
using CompositionGuideTest = test::OverlayFixture;

// Narrows the shared check to a millionth of a point, so that a box snapped to the wrong place
// cannot pass as a rounding difference.
void expectRect(const gfx::Rect& actual, const gfx::Rect& expected)
{
    test::expectRect(actual, expected, 1e-6);
}

TEST_F(CompositionGuideTest, KindsKeepTheirStoredNumbersAndReadBackFromTheSetting)
{
    // 11 and -1 are the nearest numbers outside the valid 0 to 10; for them the result is empty.
    EXPECT_FALSE(orv::thirdsType(11));
    EXPECT_FALSE(orv::thirdsType(-1));
    EXPECT_EQ(orv::thirdsType(0), ThirdsType::none);
    EXPECT_EQ(orv::thirdsType(10), ThirdsType::thirdsDotted);
    // The numbers are what the setting stores, so renumbering the kinds would turn a saved guide
    // into another one. Kinds 1 to 4 are those with a spiral. Each kind is written through the
    // setter, compared with the raw setting, then read back.
    for (std::int64_t raw = 0; raw <= 10; ++raw) {
        SCOPED_TRACE(raw);
        auto type = *orv::thirdsType(raw);
        EXPECT_EQ(orv::snail(type), raw >= 1 && raw <= 4);
        orv::setThirdsOverlayType(type);
        EXPECT_EQ(shell::GlobalSettingsiCloud::thirdsType().get(), raw);
        EXPECT_EQ(orv::thirdsOverlayType(), type);
    }
    // Written straight to the setting, as the setter takes a kind and could not store 42.
    shell::GlobalSettingsiCloud::thirdsType().set(42);
    EXPECT_EQ(orv::thirdsOverlayType(), ThirdsType::none) << "a number from another version draws no guide";
}

TEST_F(CompositionGuideTest, TheGuideViewHoldsOneChildForTheKindInItsOrientation)
{
    struct Case {
        ThirdsType type;
        bool lines, dotted, spiral;
        gfx::AffineTransform transform;
        const char* why;
    };
    using T = gfx::AffineTransform;
    const Case cases[] = {
        { ThirdsType::thirds, true, false, false, T::identity(), "solid thirds" },
        { ThirdsType::thirdsDotted, true, true, false, T::identity(), "dashed thirds" },
        { ThirdsType::golden, false, false, true, T::identity(), "the figure as drawn" },
        { ThirdsType::goldenUpsideDown, false, false, true, T::scaling(1, -1), "mirrored top to bottom" },
        { ThirdsType::goldenFlipped, false, false, true, T::scaling(-1, 1), "mirrored left to right" },
        { ThirdsType::goldenMirrored, false, false, true, T::scaling(-1, -1), "turned half a turn" },
        { ThirdsType::squares, false, false, false, T::identity(), "squares as drawn" },
        { ThirdsType::squaresUpsideDown, false, false, false, T::scaling(1, -1), "squares top to bottom" },
        { ThirdsType::squaresFlipped, false, false, false, T::scaling(-1, 1), "squares left to right" },
        { ThirdsType::squaresMirrored, false, false, false, T::scaling(-1, -1), "squares half a turn" },
    };
    // One guide goes through all the kinds, so finding a single child also shows that the previous
    // one was removed.
    auto guide = orv::ThirdsView::create({ 0, 0, 323, 200 });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        guide->setThirdsType(c.type);
        ASSERT_EQ(guide->subviews().size(), 1u);
        auto child = guide->subviews().front();
        // Mirroring about the centre maps the box onto itself, so the child fills the guide in all
        // the orientations.
        EXPECT_EQ(child->frame(), guide->bounds());
        if (c.lines) {
            // The cast tells which class the guide chose: it gives null for a child of the other
            // one.
            auto lines = std::dynamic_pointer_cast<orv::LinedThirdsView>(child);
            ASSERT_TRUE(lines);
            EXPECT_EQ(lines->isDotted(), c.dotted);
        } else {
            auto figure = std::dynamic_pointer_cast<orv::SnailView>(child);
            ASSERT_TRUE(figure);
            EXPECT_EQ(figure->showSnail(), c.spiral);
        }
        EXPECT_EQ(child->transform(), c.transform);
    }
    // No kind means no child at all, not an empty one.
    guide->setThirdsType(ThirdsType::none);
    EXPECT_TRUE(guide->subviews().empty());
}

TEST_F(CompositionGuideTest, ANewColourWaitsForTheNextRebuild)
{
    auto guide = orv::ThirdsView::create({ 0, 0, 330, 210 });
    guide->setThirdsType(ThirdsType::thirds);
    guide->setColor(gfx::Color::pureRed());
    auto lines = std::dynamic_pointer_cast<orv::LinedThirdsView>(guide->subviews().front());
    // The existing child keeps the white it was built with.
    EXPECT_EQ(lines->color(), gfx::Color::white());
    // Setting the same kind again is not skipped: it builds a new child, which takes up the red.
    // The child therefore has to be fetched again.
    guide->setThirdsType(ThirdsType::thirds);
    lines = std::dynamic_pointer_cast<orv::LinedThirdsView>(guide->subviews().front());
    EXPECT_EQ(lines->color(), gfx::Color::pureRed());
}

TEST_F(CompositionGuideTest, ThirdsLinesLieOnTheirFractionsOfTheInsetBox)
{
    auto lines = orv::LinedThirdsView::create({ 0, 0, 330, 210 }, gfx::Color::white(), false);
    auto elements = lines->guidePath().elements();
    // The box (a rectangle path), then four lines of a move and a line each.
    ASSERT_GE(elements.size(), 8u);
    std::vector<gfx::Point> ends;
    // Counting back from the end picks the four lines however many elements the rectangle before
    // them takes.
    for (size_t i = elements.size() - 8; i < elements.size(); ++i)
        ends.push_back(elements[i].point);
    // The box is the view less 5 points on each side, 320 by 200. The first vertical line lies at
    // an exact third, the others at rounded fractions: 5 + 0.666 * 320 = 218.12, 5 + 0.333 * 200 =
    // 71.6 and 5 + 0.666 * 200 = 138.2.
    const gfx::Point expected[] = { { 5 + 320.0 / 3, 5 }, { 5 + 320.0 / 3, 205 }, { 218.12, 5 }, { 218.12, 205 },
        { 5, 71.6 }, { 325, 71.6 }, { 5, 138.2 }, { 325, 138.2 } };
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ends[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(ends[i].y, expected[i].y, 1e-9);
    }
    expectRect(lines->guidePath().bounds(), { 5, 5, 320, 200 });
}

TEST_F(CompositionGuideTest, GoldenSquaresAreSnappedToWholePointsAndNearlySquare)
{
    // The side margins are equal: 1 + 126 + 1 = 128.
    expectRect(orv::SnailView::drawingBox({ 0, 0, 128, 80 }), { 1, 0, 126, 79.05 });
    auto small = orv::SnailView::squares({ 0, 0, 128, 80 });
    expectRect(small[0], { 1, 0, 77.7, 78.7 });
    // The second square starts where the first ends, at 1 + 77.7 = 78.7, and reaches the box's
    // right edge: 78.7 + 48.3 = 127.
    expectRect(small[1], { 78.7, 0.05, 48.3, 48.3 });

    gfx::Rect golden { 0, 0, 1000, 619.195 };
    expectRect(orv::SnailView::drawingBox(golden), { 5, 4, 990, 611.05 });
    auto large = orv::SnailView::squares(golden);
    expectRect(large[0], { 5, 4, 611.7, 610.7 });
    expectRect(large[2], { 760.62, 381.33, 234.35, 233.35 });
    // In the largest square the sides differ by a full point, 611.7 against 610.7, so the
    // tolerance lies just above 1.
    for (const auto& square : large)
        EXPECT_NEAR(square.width(), square.height(), 1.05);

    auto spiral = orv::SnailView::spiral(golden);
    auto start = spiral.elements().front().point;
    // The spiral's points are fractions of the drawing box and not of the view, so it stays in
    // step with the squares. It starts on the box's bottom edge at y 615.05, close to the left
    // side, and ends inside at about (707.5, 452.6).
    EXPECT_NEAR(start.x, 5 + 0.00073 * 990, 1e-9);
    EXPECT_NEAR(start.y, 4 + 611.05, 1e-9);
    EXPECT_NEAR(spiral.currentPoint().x, 5 + 0.70961 * 990, 1e-9);
    EXPECT_NEAR(spiral.currentPoint().y, 4 + 0.73415 * 611.05, 1e-9);
}

TEST_F(CompositionGuideTest, FlippingPutsTheLargestSquareOnTheRight)
{
    // The largest square's right edge lies at x 616.7 as drawn, and at 383.3 mirrored left to right.
    struct Case {
        ThirdsType type;
        bool lineAt616, lineAt383;
        const char* why;
    };
    const Case cases[] = {
        { ThirdsType::golden, true, false, "as drawn" },
        { ThirdsType::goldenFlipped, false, true, "mirrored left to right" },
        { ThirdsType::squaresMirrored, false, true, "turned half a turn" },
        { ThirdsType::squaresUpsideDown, true, false, "mirrored top to bottom only" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // On black, the red channel alone tells a white line from the empty field.
        auto back = picture({ 1000, 620 }, gfx::Color::black());
        auto guide = orv::ThirdsView::create({ 0, 0, 1000, 619.195 });
        back->addSubview(guide);
        guide->setThirdsType(c.type);
        // Row 300 is near mid-height, where the square's long edge is crossed whether or not the
        // figure is turned upside down. The edge at 616.7 falls in pixel column 616, and its
        // mirror image, 1000 - 616.7 = 383.3, in column 383.
        EXPECT_EQ(pixel(616, 300).red() > 0.5, c.lineAt616);
        EXPECT_EQ(pixel(383, 300).red() > 0.5, c.lineAt383);
    }
}

TEST_F(CompositionGuideTest, TheGoldenKindsAddTheSpiralOverTheSameSquares)
{
    // Halfway along its first quarter arc the spiral passes (185, 183) of a 1000 by 619 box, far from any square.
    auto back = picture({ 1000, 620 }, gfx::Color::black());
    auto guide = orv::ThirdsView::create({ 0, 0, 1000, 619.195 });
    back->addSubview(guide);
    guide->setThirdsType(ThirdsType::golden);
    // Two neighbouring rows are read and the brighter one counts, since a thin antialiased curve
    // may lie mostly in either.
    EXPECT_GT(std::max(pixel(185, 183).red(), pixel(185, 182).red()), 0.5);
    EXPECT_GT(pixel(616, 300).red(), 0.5);
    // Changing the kind on the same guide takes the spiral away and leaves the square's edge where
    // it was.
    guide->setThirdsType(ThirdsType::squares);
    EXPECT_LT(std::max(pixel(185, 183).red(), pixel(185, 182).red()), 0.1);
    EXPECT_GT(pixel(616, 300).red(), 0.5);
}

TEST_F(CompositionGuideTest, AGuideMadeWithoutASizeIsBuiltWhenItGetsOne)
{
    auto back = picture({ 400, 300 }, gfx::Color::black());
    auto guide = orv::ThirdsView::create({});
    back->addSubview(guide);
    // The kind arrives while the guide is still empty, so it has to be remembered until there is
    // room to draw it.
    guide->setThirdsType(ThirdsType::thirds);
    guide->setFrame({ 0, 0, 330, 210 });
    // The new frame takes effect on the child in this layout pass, so the checks have to come
    // after it.
    window->layoutPass();
    ASSERT_EQ(guide->subviews().size(), 1u);
    EXPECT_EQ(guide->subviews().front()->frame(), gfx::Rect(0, 0, 330, 210));
}

TEST_F(CompositionGuideTest, TheShadowStrokedWithTheLinesLooksAsTheGuidesWholeShadowDid)
{
    // The guide once cast its shadow as a view (the window kept the whole guide as a layer, and its shadow, for it);
    // its lines now stroke it themselves. Over the same grey, in every kind and turn and at two scales, the two
    // pictures agree but for antialiasing, and the shadow shows: where lines cross it is cast once, and it falls a
    // point down and right on the picture however the figure is turned.
    struct Case {
        ThirdsType type;
        double scale;
        const char* why;
    };
    const Case cases[] = {
        { ThirdsType::thirds, 1, "solid thirds" },
        { ThirdsType::thirdsDotted, 1, "dashed thirds" },
        { ThirdsType::golden, 1, "the figure as drawn" },
        { ThirdsType::goldenFlipped, 1, "mirrored left to right" },
        { ThirdsType::squaresUpsideDown, 1, "squares top to bottom" },
        { ThirdsType::goldenMirrored, 2, "turned half a turn, two pixels a point" },
        { ThirdsType::thirds, 2, "solid thirds, two pixels a point" },
    };
    // Large enough that the figure lies more than its shadow's reach inside the guide's bounds.
    const gfx::Size size { 620, 400 };
    // Black at half strength over the 0.5 grey gives about 0.25, which makes the shadow easy to
    // count.
    const orv::GuideShadow hard { gfx::Color::black(), 0.5, { 1, 1 } };
    // Draws one case in a window of its own at the case's scale, with the shadow either cast by
    // the guide as a view or stroked with its lines. All else is equal, so a difference between
    // two pictures comes from the shadow.
    auto render = [&](const Case& c, bool asView) {
        auto shown = ui::Window::create(size, c.scale);
        shown->tick(now());
        auto back = ui::View::create({ 0, 0, size.width, size.height });
        back->setBackgroundColor(gfx::Color::rgba(0.5, 0.5, 0.5));
        shown->addSubview(back);
        auto guide = orv::ThirdsView::create({ 10, 10, 600, 380 });
        if (asView) {
            ui::ViewShadow shadow;
            shadow.color = hard.color;
            // No blur, to match the hard-edged shadow of the lines.
            shadow.radius = 0;
            shadow.opacity = hard.opacity;
            shadow.offset = hard.offset;
            guide->setShadow(shadow);
        } else {
            // Given before the kind is set, so it is already there when the child is built.
            guide->setLineShadow(hard);
        }
        back->addSubview(guide);
        guide->setThirdsType(c.type);
        shown->layoutPass();
        return shown->render();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto before = render(c, true);
        auto drawn = render(c, false);
        // The loops below take their limits from one picture and read both, so a difference in
        // size has to end the test first.
        ASSERT_EQ(before.pixelWidth(), drawn.pixelWidth());
        ASSERT_EQ(before.pixelHeight(), drawn.pixelHeight());
        double worst = 0;
        int shadowed = 0;
        for (int y = 0; y < drawn.pixelHeight(); ++y) {
            for (int x = 0; x < drawn.pixelWidth(); ++x) {
                auto a = before.pixelColor(x, y), b = drawn.pixelColor(x, y);
                // The largest difference in any one channel counts, so a slight tint cannot hide
                // in an average.
                double d = std::max(
                    { std::fabs(a.red() - b.red()), std::fabs(a.green() - b.green()), std::fabs(a.blue() - b.blue()) });
                worst = std::max(worst, d);
                // The lines are white: only the shadow darkens the grey.
                if (b.red() < 0.45)
                    ++shadowed;
            }
        }
        EXPECT_LT(worst, 0.02) << "the shadow stroked with the lines differs from the one cast by the whole guide";
        // Two pictures without a shadow would agree perfectly, so the comparison alone would not
        // show that one was drawn.
        EXPECT_GT(shadowed, 0) << "no shadow shows under the lines";
    }
}

}
