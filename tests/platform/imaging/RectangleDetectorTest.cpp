/*
 * Draws filled outlines on a grey ground, reads them into a BGRA buffer and runs the detector over
 * it. One test checks the corners and confidence of a sheet that must be found, the other takes
 * pictures that must give no observation. Outlines are in pixels from the top, found corners in
 * fractions of the picture.
 */
#include "platform/imaging/RectangleDetector.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <gtest/gtest.h>

namespace {

// A grey picture of 640 × 480 with a white sheet drawn as the given outline.
std::shared_ptr<gfx::PixelBuffer> pictureWith(const std::vector<gfx::Point>& sheet)
{
    auto image = gfx::ImageRenderer({ 640, 480 }, 1, gfx::ImageOpacity::opaque).image([&](gfx::GraphicsContext& g) {
        g.setFillColor(gfx::Color::rgba(0.3, 0.32, 0.35, 1));
        g.fillRect({ 0, 0, 640, 480 });
        gfx::BezierPath path;
        // The outline needs at least one point, as the first is read unchecked.
        path.moveTo(sheet[0]);
        for (size_t i = 1; i < sheet.size(); ++i)
            path.lineTo(sheet[i]);
        path.close();
        g.setFillColor(gfx::Color::rgba(0.95, 0.95, 0.92, 1));
        g.fillPath(path);
    });
    return gfx::PixelBuffer::fromImage(image, 640, 480, gfx::PixelFormat::bgra32).value();
}

TEST(RectangleDetectorTest, FindsASheetAndNamesItsCorners)
{
    // A sheet from (160, 120) to (480, 360), its top edge falling 8 pixels to the right.
    auto picture = pictureWith({ { 160, 120 }, { 480, 128 }, { 480, 360 }, { 160, 352 } });
    img::RectangleDetector detector;
    detector.maximumObservations = 0;
    detector.minimumSize = 0.1;
    auto found = detector.detect(*picture);
    // Stops the test here on a wrong count, since found[0] of an empty result must not be read.
    ASSERT_EQ(found.size(), 1u);
    const auto& sheet = found[0];
    EXPECT_NEAR(sheet.topLeft.x, 160.0 / 640, 0.01);
    EXPECT_NEAR(sheet.topLeft.y, 1 - 120.0 / 480, 0.01) << "y counts up from the bottom";
    EXPECT_NEAR(sheet.topRight.x, 480.0 / 640, 0.01);
    // This is 0.733 against 0.75 on the left, so swapped top corners would miss the tolerance of
    // 0.01.
    EXPECT_NEAR(sheet.topRight.y, 1 - 128.0 / 480, 0.01);
    EXPECT_NEAR(sheet.bottomLeft.y, 1 - 352.0 / 480, 0.01);
    EXPECT_GT(sheet.confidence, 0.9);
}

TEST(RectangleDetectorTest, WhatIsNoRectangleIsPassedOver)
{
    struct Case {
        std::vector<gfx::Point> outline;
        const char* why;
    };
    // The small one is 40 by 30 pixels, 0.0625 of each side and under the minimum of 0.1; the
    // parallelogram's corners are about 50 and 130 degrees.
    const Case cases[] = {
        { { { 320, 100 }, { 480, 380 }, { 160, 380 } }, "a triangle" },
        { { { 300, 230 }, { 340, 230 }, { 340, 260 }, { 300, 260 } }, "too small" },
        { { { 100, 200 }, { 600, 200 }, { 600, 240 }, { 100, 240 } }, "a strip too thin for the aspect range" },
        { { { 260, 120 }, { 580, 120 }, { 380, 360 }, { 60, 360 } }, "a parallelogram far from square corners" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        img::RectangleDetector detector;
        detector.maximumObservations = 0;
        detector.minimumSize = 0.1;
        EXPECT_TRUE(detector.detect(*pictureWith(c.outline)).empty());
    }
    auto blank = gfx::PixelBuffer::create(64, 48, gfx::PixelFormat::oneComponent8);
    EXPECT_TRUE(img::RectangleDetector {}.detect(*blank).empty()) << "a blank picture";
}

}
