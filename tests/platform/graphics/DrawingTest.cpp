// Paths, the graphics state and its painting, probed pixel by pixel on image renderers.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// Straight alpha of a pixel, 0 to 1, at a point of a scale-1 image.
double alphaAt(const Image& image, double x, double y)
{
    // The casts drop the fraction. At scale 1 a point's whole part is its pixel index, so (15, 5)
    // reads the pixel covering x 15 to 16.
    return image.pixelColor(int(x), int(y)).alpha();
}

// Draws at scale 1 onto a clear image. Many tests rely on this: a pixel nothing has painted reads
// as alpha near 0.
Image render(Size size, const std::function<void(GraphicsContext&)>& draw)
{
    return ImageRenderer(size).image(draw);
}

}

TEST(BezierPathTest, OvalBoundsAndTightBounds)
{
    BezierPath oval = BezierPath::oval({ 10, 20, 40, 20 });
    EXPECT_EQ(oval.bounds(), Rect(10, 20, 40, 20));
    Rect tight = oval.tightBounds();
    EXPECT_NEAR(tight.minX(), 10, 1e-9);
    EXPECT_NEAR(tight.maxY(), 40, 1e-9);
    BezierPath bulge;
    bulge.moveTo({ 0, 0 });
    // The end point comes first, then the two control points. Both controls lie at y = 10, so y(t)
    // = 30t(1 - t), which peaks at 7.5 for t = 0.5. bounds() counts the control points and gives
    // 10, while tightBounds() follows the curve itself.
    bulge.curveTo({ 10, 0 }, { 0, 10 }, { 10, 10 });
    EXPECT_EQ(bulge.bounds().height(), 10);
    EXPECT_NEAR(bulge.tightBounds().height(), 7.5, 1e-9) << "the curve reaches 3/4 of its control points";
}

TEST(BezierPathTest, HolesFromWindingOrEvenOdd)
{
    // The rectangle runs clockwise on screen, so the point (5, 5) has winding +1 from it and -1
    // from the inner path. The sum is 0, which the non-zero rule leaves out.
    BezierPath ring = BezierPath::rect({ 0, 0, 10, 10 });
    BezierPath inner;
    inner.moveTo({ 3, 3 }); // Counter-clockwise on screen: a hole under the non-zero rule.
    inner.lineTo({ 3, 7 });
    inner.lineTo({ 7, 7 });
    inner.lineTo({ 7, 3 });
    inner.close();
    ring.append(inner);
    EXPECT_TRUE(ring.contains({ 1, 1 }));
    EXPECT_FALSE(ring.contains({ 5, 5 }));

    BezierPath same = BezierPath::rect({ 0, 0, 10, 10 });
    // Both outlines run the same way, so the middle has winding 2: inside under non-zero, outside
    // under even-odd, since 2 is even.
    same.append(BezierPath::rect({ 3, 3, 4, 4 }));
    EXPECT_TRUE(same.contains({ 5, 5 })) << "same direction under non-zero fills the middle";
    same.setUsesEvenOddFillRule(true);
    EXPECT_FALSE(same.contains({ 5, 5 }));
}

TEST(BezierPathTest, ArcRunsClockwiseOnScreenWithIncreasingAngle)
{
    // y grows downwards, so the angle of 90 degrees is at (0, 10), below the centre. The last
    // argument picks the direction: true takes the short quarter, false the other 270 degrees,
    // passing (-10, 0) on its way.
    BezierPath arc = BezierPath::arc({ 0, 0 }, 10, 0, M_PI / 2, true);
    EXPECT_NEAR(arc.currentPoint().x, 0, 1e-9);
    EXPECT_NEAR(arc.currentPoint().y, 10, 1e-9);
    EXPECT_NEAR(arc.tightBounds().maxX(), 10, 1e-9);
    BezierPath longWay = BezierPath::arc({ 0, 0 }, 10, 0, M_PI / 2, false);
    EXPECT_NEAR(longWay.tightBounds().minX(), -10, 1e-6) << "anticlockwise from 0 to 90 degrees goes round the back";
}

TEST(GraphicsContextTest, FillsWithTheCurrentFillColourAndKeepsItAfterRestore)
{
    Color after;
    Image image = render({ 20, 20 }, [&](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.saveState();
        g.setFillColor(Color::rgba(0, 0, 1));
        g.translate(10, 0);
        // fill() is given no context and paints through the current one, so it picks up the blue
        // and the translation, and covers x 10 to 20.
        BezierPath::rect({ 0, 0, 10, 10 }).fill();
        g.restoreState();
        // The restore must undo the translation as well as the colour. Were the shift still there,
        // this red square would start at x = 10 and the pixel (5, 15) would stay clear.
        BezierPath::rect({ 0, 10, 10, 10 }).fill();
        after = g.fillColor();
        EXPECT_EQ(g.stateDepth(), 0);
    });
    EXPECT_EQ(after, Color::rgba(1, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 5), Color::rgba(0, 0, 1));
    EXPECT_EQ(image.pixelColor(5, 15), Color::rgba(1, 0, 0));
    // Blue would show here if the translation had been ignored.
    EXPECT_LT(alphaAt(image, 5, 5), 0.1);
}

TEST(GraphicsContextTest, ClipsAlphaAndScale)
{
    // Drawing is in points, reading back in pixels, two to the point. Pixel (4, 10) is point (2,
    // 5), inside the clip; pixel 15 is point 7.5, past the clip's edge at 5.
    Image image = ImageRenderer({ 10, 10 }, 2).image([](GraphicsContext& g) {
        g.clipToRect({ 0, 0, 5, 10 });
        g.setAlpha(0.5);
        g.setFillColor(Color::black());
        g.fillRect({ 0, 0, 10, 10 });
    });
    ASSERT_EQ(image.pixelWidth(), 20);
    // An 8-bit alpha cannot hold one half exactly (128 / 255 is about 0.502), hence the tolerance.
    EXPECT_NEAR(image.pixelColor(4, 10).alpha(), 0.5, 0.01);
    EXPECT_EQ(image.pixelColor(15, 10).alpha(), 0);
}

TEST(GraphicsContextTest, PixelsArePaintedStraightInOnlyWhereTheyAreWholeAndPlain)
{
    // A 10 by 8 point bitmap at scale 2; the picture is 12 by 8 pixels, its top-left pixel expected at (4, 4).
    struct Case {
        const char* what;
        std::function<void(GraphicsContext&)> setUp;
        Rect rect;
        bool painted;
    };
    // The rectangle (2, 2, 6, 4) doubles to 12 by 8 pixels at (4, 4). The translated case adds
    // (0.5, 1) to (1.5, 1) and reaches the same place. The refused ones miss the pixel grid or the
    // size: a clip edge at 3.25 falls on pixel 6.5, an origin at 2.25 on pixel 4.5, and a width of
    // 5 covers 10 pixels instead of 12.
    const Case cases[] = {
        { "whole pixels inside the clip", [](GraphicsContext&) {}, { 2, 2, 6, 4 }, true },
        { "under a translation by whole pixels", [](GraphicsContext& g) { g.translate(0.5, 1); }, { 1.5, 1, 6, 4 },
            true },
        { "a clip that holds it",
            [](GraphicsContext& g) {
                g.clipToRect({ 1, 1, 8, 6 });
            },
            { 2, 2, 6, 4 }, true },
        { "a clip between pixels",
            [](GraphicsContext& g) {
                g.clipToRect({ 3.25, 1, 8, 6 });
            },
            { 2, 2, 6, 4 }, false },
        { "between pixels", [](GraphicsContext&) {}, { 2.25, 2, 6, 4 }, false },
        { "another size than the picture", [](GraphicsContext&) {}, { 2, 2, 5, 4 }, false },
        { "at part alpha", [](GraphicsContext& g) { g.setAlpha(0.5); }, { 2, 2, 6, 4 }, false },
        { "in a transparency layer", [](GraphicsContext& g) { g.beginTransparencyLayer(); }, { 2, 2, 6, 4 }, false },
        { "under a shadow",
            [](GraphicsContext& g) {
                g.setShadow({ 1, 1 }, 2, Color::black());
            },
            { 2, 2, 6, 4 }, false },
        { "turned", [](GraphicsContext& g) { g.rotate(0.1); }, { 2, 2, 6, 4 }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool painted = false, called = false;
        Image image = ImageRenderer({ 10, 8 }, 2, ImageOpacity::opaque).image([&](GraphicsContext& g) {
            g.setFillColor(Color::black());
            g.fillRect({ 0, 0, 10, 8 });
            // Whatever setUp changes, be it clip, alpha, shadow or transform, is undone by the
            // matching restores below, and paintPixels sees it in force.
            g.saveState();
            g.saveState();
            c.setUp(g);
            painted = g.paintPixels(c.rect, 12, 8, [&](const PixelArea& part) {
                called = true;
                // In the accepted cases the clip holds the whole picture, so the single part must
                // be all of it.
                EXPECT_EQ(part.width * part.height, 12 * 8);
                // Each pixel is four bytes in the order blue, green, red, alpha, which is why 20
                // 40 c0 reads back as 0xc04020. Rows are stepped by bytesPerRow and not by width *
                // 4, because the part lies within a larger bitmap.
                for (int y = 0; y < part.height; ++y)
                    for (int x = 0; x < part.width; ++x)
                        std::memcpy(part.pixels + y * part.bytesPerRow + x * 4, "\x20\x40\xc0\xff", 4);
                return true;
            });
            // The layer was begun after both saves, so it has to end before either restore to keep
            // the nesting in order.
            if (std::string(c.what) == "in a transparency layer")
                g.endTransparencyLayer();
            g.restoreState();
            g.restoreState();
        });
        EXPECT_EQ(painted, c.painted);
        EXPECT_EQ(called, c.painted) << "refused before anything is painted";
        if (!c.painted)
            continue;
        // The picture's corners land on the pixels the rectangle covers, and nothing beside them changes.
        EXPECT_EQ(image.pixelColor(4, 4), Color::fromHex(0xc04020));
        // The last pixel covered is (4 + 12 - 1, 4 + 8 - 1). The three black pixels checked next
        // lie just outside: one to the left, one to the right and one below.
        EXPECT_EQ(image.pixelColor(15, 11), Color::fromHex(0xc04020));
        EXPECT_EQ(image.pixelColor(3, 4), Color::black());
        EXPECT_EQ(image.pixelColor(16, 11), Color::black());
        EXPECT_EQ(image.pixelColor(4, 12), Color::black());
    }
}

TEST(GraphicsContextTest, PixelsArePaintedStraightInOnlyWhereTheClipLeavesThem)
{
    // A clip that leaves the right half of a 12 by 8 pixel picture: that part is handed over, at the picture's
    // own pixel positions.
    std::vector<PixelArea> parts;
    Image image = ImageRenderer({ 10, 8 }, 2, ImageOpacity::opaque).image([&](GraphicsContext& g) {
        g.setFillColor(Color::black());
        g.fillRect({ 0, 0, 10, 8 });
        // The clip starts at point 5, pixel 10, and the picture at pixel 4. Its first 6 columns
        // are therefore cut off and 12 - 6 = 6 remain.
        g.clipToRect({ 5, 0, 5, 8 });
        EXPECT_TRUE(g.paintPixels({ 2, 2, 6, 4 }, 12, 8, [&](const PixelArea& part) {
            parts.push_back(part);
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x)
                    std::memcpy(part.pixels + y * part.bytesPerRow + x * 4, "\x20\x40\xc0\xff", 4);
            return true;
        }));
    });
    ASSERT_EQ(parts.size(), 1u);
    // x and y count from the picture's own corner, not the bitmap's, so a caller can use them
    // directly to find the source pixels for the part.
    EXPECT_EQ(parts[0].x, 6);
    EXPECT_EQ(parts[0].y, 0);
    EXPECT_EQ(parts[0].width, 6);
    EXPECT_EQ(parts[0].height, 8);
    EXPECT_EQ(image.pixelColor(9, 4), Color::black()) << "left of the clip";
    EXPECT_EQ(image.pixelColor(10, 4), Color::fromHex(0xc04020));
    EXPECT_EQ(image.pixelColor(15, 11), Color::fromHex(0xc04020));
    EXPECT_EQ(image.pixelColor(16, 11), Color::black());
}

TEST(GraphicsContextTest, ShadowIsOffsetAndBlurredAndOffWithNoOffsetOrBlur)
{
    Image image = render({ 60, 40 }, [](GraphicsContext& g) {
        // The square from 5 to 20 throws a shadow from 15 to 30. (25, 25) is under the shadow but
        // clear of the square, and (31, 22) is just past the shadow's edge, where only the blur
        // reaches.
        g.setShadow({ 10, 10 }, 4, Color::black());
        g.setFillColor(Color::rgba(1, 1, 1));
        g.fillRect({ 5, 5, 15, 15 });
        // This turns off the shadow set above. If it were still on, the second square's shadow
        // would cover x 45 to 60 and y 15 to 30, and (55, 25) would be dark.
        g.setShadow({ 0, 0 }, 0);
        g.fillRect({ 35, 5, 15, 15 });
    });
    EXPECT_EQ(image.pixelColor(10, 10), Color::white());
    EXPECT_GT(alphaAt(image, 25, 25), 0.9) << "the shadow shows below right";
    Color edge = image.pixelColor(31, 22);
    EXPECT_GT(edge.alpha(), 0.02);
    EXPECT_LT(edge.alpha(), 0.9) << "the shadow's edge is blurred";
    EXPECT_LT(alphaAt(image, 3, 3), 0.01);
    EXPECT_LT(alphaAt(image, 55, 25), 0.01) << "offset 0 and blur 0 casts no shadow";
}

TEST(GraphicsContextTest, TransparencyLayerCompositesOnceWithCapturedAlpha)
{
    Image image = render({ 20, 10 }, [](GraphicsContext& g) {
        // The alpha in force when the layer begins applies to the finished layer, and inside it
        // the alpha starts again at 1. Fills painted at one half each would build up to 0.75 where
        // they overlap.
        g.setAlpha(0.5);
        g.beginTransparencyLayer();
        EXPECT_EQ(g.alpha(), 1);
        g.setFillColor(Color::black());
        g.fillRect({ 0, 0, 15, 10 });
        g.fillRect({ 5, 0, 15, 10 }); // Overlap: within the layer it is still opaque black.
        g.endTransparencyLayer();
        EXPECT_EQ(g.alpha(), 0.5);
        // The layer's end must also give back any state its beginning saved.
        EXPECT_EQ(g.stateDepth(), 0);
    });
    EXPECT_NEAR(alphaAt(image, 10, 5), 0.5, 0.01);
    EXPECT_NEAR(alphaAt(image, 2, 5), 0.5, 0.01);
}

TEST(GraphicsContextTest, SourceOutLayerKeepsOnlyThePartOutsideTheDestination)
{
    Image image = render({ 30, 10 }, [](GraphicsContext& g) {
        g.setFillColor(Color::black());
        // The outer layer holds the destination, so that the clearing done by source-out works on
        // this layer's content alone.
        g.beginTransparencyLayer();
        g.fillRect({ 0, 0, 20, 10 });
        // The mode is set before the inner layer begins because it decides how that layer is laid
        // onto the outer one. The destination covers 0 to 20 and the source 10 to 30, so only 20
        // to 30 survives.
        g.setBlendMode(BlendMode::sourceOut);
        g.beginTransparencyLayer();
        g.fillRect({ 10, 0, 20, 10 });
        g.endTransparencyLayer();
        g.endTransparencyLayer();
    });
    EXPECT_LT(alphaAt(image, 5, 5), 0.1) << "source-out is unbounded: the destination outside the source clears";
    EXPECT_LT(alphaAt(image, 15, 5), 0.1);
    EXPECT_GT(alphaAt(image, 25, 5), 0.9);
}

TEST(GraphicsContextTest, LinearGradientStopsAndExtends)
{
    Image image = render({ 100, 10 }, [](GraphicsContext& g) {
        // The stops run from x = 25 to x = 75, so x = 50 is halfway, a mid grey. The tolerance
        // covers the half pixel to the pixel's centre and the rounding to bytes.
        g.drawLinearGradient({ { Color::black(), 0 }, { Color::white(), 1 } }, { 25, 0 }, { 75, 0 });
    });
    EXPECT_LT(alphaAt(image, 10, 5), 0.01) << "nothing before the start without the option";
    EXPECT_NEAR(image.pixelColor(50, 5).red(), 0.5, 0.03);
    EXPECT_LT(alphaAt(image, 90, 5), 0.01);
    Image extended = render({ 100, 10 }, [](GraphicsContext& g) {
        g.drawLinearGradient({ { Color::black(), 0 }, { Color::white(), 1 } }, { 25, 0 }, { 75, 0 },
            gradientDrawsBeforeStart | gradientDrawsAfterEnd);
    });
    EXPECT_EQ(extended.pixelColor(10, 5), Color::black());
    EXPECT_EQ(extended.pixelColor(90, 5), Color::white());
}

TEST(GraphicsContextTest, DashedStrokeLeavesGaps)
{
    Image image = render({ 40, 10 }, [](GraphicsContext& g) {
        g.setStrokeColor(Color::black());
        // Five on and five off from the start of the path: ink at 0 to 5 and 10 to 15, a gap at 5
        // to 10. The dash comes from the context and the line width from the path, and stroke()
        // uses both.
        g.setLineDash(0, { 5, 5 });
        BezierPath line;
        line.moveTo({ 0, 5 });
        line.lineTo({ 40, 5 });
        line.setLineWidth(4);
        line.stroke();
    });
    EXPECT_GT(alphaAt(image, 2, 5), 0.9);
    EXPECT_LT(alphaAt(image, 7, 5), 0.1);
    EXPECT_GT(alphaAt(image, 12, 5), 0.9);
}

TEST(GraphicsContextTest, CurrentContextStackNests)
{
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    render({ 4, 4 }, [](GraphicsContext& outer) {
        EXPECT_EQ(GraphicsContext::current(), &outer);
        // A pass started inside another becomes current only for its own duration; the outer
        // context has to be current again once it ends.
        render({ 2, 2 }, [&](GraphicsContext& inner) { EXPECT_EQ(GraphicsContext::current(), &inner); });
        EXPECT_EQ(GraphicsContext::current(), &outer);
    });
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    BezierPath::rect({ 0, 0, 1, 1 }).fill(); // Outside a drawing pass: nothing happens.
}

TEST(GraphicsContextTest, DrawsImagesStretchedAndOriented)
{
    Image source = render({ 2, 1 }, [](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 1, 1 });
        g.setFillColor(Color::rgba(0, 0, 1));
        g.fillRect({ 1, 0, 1, 1 });
    });
    Image drawn = render({ 20, 10 }, [&](GraphicsContext& g) { g.drawImage(source, { 0, 0, 20, 10 }); });
    // The samples are taken near the ends, since scaling may mix red and blue around the middle.
    EXPECT_EQ(drawn.pixelColor(2, 5), Color::rgba(1, 0, 0));
    EXPECT_EQ(drawn.pixelColor(18, 5), Color::rgba(0, 0, 1));
    // Turning swaps the reported size from 2 by 1 to 1 by 2, and drawImage must then apply the
    // turn while stretching.
    Image turned = source.withOrientation(ImageOrientation::right);
    EXPECT_EQ(turned.size(), (Size { 1, 2 }));
    Image upright = render({ 10, 20 }, [&](GraphicsContext& g) { g.drawImage(turned, { 0, 0, 10, 20 }); });
    EXPECT_EQ(upright.pixelColor(5, 2), Color::rgba(1, 0, 0)) << "a right-turned image shows its first column on top";
    EXPECT_EQ(upright.pixelColor(5, 18), Color::rgba(0, 0, 1));
}

TEST(GraphicsContextTest, ZeroScalePaintsNothingUntilRestored)
{
    Image image = render({ 20, 10 }, [](GraphicsContext& g) {
        g.setFillColor(Color::black());
        g.saveState();
        // A scale of 0 has no inverse. Cairo treats such a matrix as an error that sticks to its
        // context, so it must not get that far, or the fill after the restore would be lost too.
        g.scale(0, 1);
        g.fillRect({ 0, 0, 20, 10 });
        // The determinant is 1 * 4 - 2 * 2 = 0, and it arrives while the transform is already
        // collapsed.
        g.concatenate({ 1, 2, 2, 4, 0, 0 }); // No inverse either.
        g.fillRect({ 0, 0, 20, 10 });
        g.restoreState();
        g.fillRect({ 10, 0, 10, 10 });
    });
    EXPECT_LT(alphaAt(image, 5, 5), 0.01) << "a collapsed transform shows nothing";
    EXPECT_GT(alphaAt(image, 15, 5), 0.9) << "and leaves the context working after the restore";
}

TEST(GraphicsContextTest, RadialGradientFromCentreToRim)
{
    Image image = render({ 40, 40 }, [](GraphicsContext& g) {
        g.drawRadialGradient(
            { { Color::rgba(1, 0, 0), 0 }, { Color::rgba(0, 0, 1), 1 } }, { 20, 20 }, 0, { 20, 20 }, 15);
    });
    EXPECT_GT(image.pixelColor(20, 20).red(), 0.9);
    // About 13 of the 15 points from centre to rim, so nearly all blue. The corner (2, 2) is some
    // 25 points away, well outside the circle.
    EXPECT_GT(image.pixelColor(33, 20).blue(), 0.7);
    EXPECT_LT(alphaAt(image, 2, 2), 0.01) << "nothing beyond the end circle without the option";
}
