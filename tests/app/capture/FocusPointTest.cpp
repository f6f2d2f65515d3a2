/*
 * Checks where a tap on the preview lands in the camera picture, then that a synthetic camera
 * moves its lens to suit the point it is given. The first test is a table of pure calculations.
 * The second feeds timed frames, since the lens position is read only after frames have passed.
 */
#include "app/capture/MetalCamera.h"

#include "platform/media/SyntheticCamera.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FocusPointTest, ATapMapsIntoTheWholeCameraPicture)
{
    struct Case {
        gfx::Point tapped;
        gfx::Size layer;
        gfx::Size crop;
        double scale;
        gfx::Point expected;
        const char* what;
    };
    // With a usable crop and scale, an axis works out as 0.5 + (tapped / layer - 0.5) * crop /
    // scale, held to 0..1. The layer's corner gives x = 0.5 - 0.5 * 1 / 2 = 0.25 and y = 0.5 - 0.5
    // * 0.75 / 2 = 0.3125.
    const Case cases[] = {
        { { 300, 169 }, { 600, 338 }, { 1, 0.75 }, 2, { 0.5, 0.5 }, "the centre stays the centre" },
        { { 0, 0 }, { 600, 338 }, { 1, 0.75 }, 2, { 0.25, 0.3125 }, "the layer's corner, cropped and magnified" },
        { { 600, 338 }, { 600, 338 }, { 1, 0.75 }, 2, { 0.75, 0.6875 }, "the opposite corner" },
        { { 0, 0 }, { 600, 338 }, { 1, 1 }, 1, { 0, 0 }, "uncropped at scale 1 the layer is the picture" },
        { { 150, 0 }, { 600, 400 }, { 0.5, 0.5 }, 1, { 0.375, 0.25 }, "a crop to the middle half" },
        { { 100, 100 }, { 600, 338 }, { 0, 0.75 }, 2, { 0.5, 0.5 }, "an empty crop maps to the centre" },
        { { 100, 100 }, { 600, 338 }, { 1, 1 }, std::nan(""), { 0.5, 0.5 }, "no usable scale" },
        { { -900, 5000 }, { 600, 338 }, { 1, 1 }, 0.5, { 0, 1 }, "a point off the layer is kept in the picture" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto point = orv::focusPointForTap(c.tapped, c.layer, c.crop, c.scale);
        EXPECT_NEAR(point.x, c.expected.x, 1e-9);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4);
    }
}

TEST(FocusPointTest, TheSyntheticCameraFocusesWhereItIsTold)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    ASSERT_TRUE(camera->isFocusPointOfInterestSupported());
    ASSERT_FALSE(camera->lockForConfiguration().isError());
    camera->setActiveFormat(camera->formats().front());
    camera->setFocusPointOfInterest(0.5, 0.95); // the ground near the bottom
    camera->setFocusMode(media::FocusMode::autoFocus);
    camera->unlockForConfiguration();
    // Twelve frames at 30 a second give the lens 0.4 s to settle, here at about 0.233.
    for (int i = 0; i < 12; ++i)
        camera->nextVideoFrame(i / 30.0);
    EXPECT_NEAR(camera->lensPosition(), 0.5 - 0.4 / 0.45 * 0.3, 1e-6) << "the near ground";
    ASSERT_FALSE(camera->lockForConfiguration().isError());
    // The focus mode is not set again: a new point alone must move the lens.
    camera->setFocusPointOfInterest(0.5, 0.05); // the sky
    camera->unlockForConfiguration();
    for (int i = 12; i < 24; ++i)
        camera->nextVideoFrame(i / 30.0);
    EXPECT_NEAR(camera->lensPosition(), 0.9375, 1e-6) << "far away";
    EXPECT_EQ(camera->focusPointOfInterest()[1], 0.05);
}
