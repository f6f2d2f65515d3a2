#include "app/capture/BasicMetalVideo.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureSession.h"
#include "tests/app/capture/CaptureTestSupport.h"

#include <gtest/gtest.h>

namespace {

class BasicMetalVideoTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ManualRunLoop loop;
    test::SyntheticDevices devices;
    test::Settings settings;
};

}

TEST_F(BasicMetalVideoTest, PreviewTakesTheFormatsShapeCentredInTheView)
{
    struct Case {
        double aspect;
        gfx::Rect expected;
        const char* why;
    };
    const Case cases[] = {
        { 1.5, { 125, 0, 750, 500 }, "narrower than the view: full height, centred across" },
        { 2.0, { 0, 0, 1000, 500 }, "the view's own shape: fills it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings.aspect = c.aspect;
        auto view = orv::BasicMetalVideo::create({ 0, 0, 1000, 500 }, settings.environment());
        EXPECT_EQ(view->previewView()->frame(), c.expected);
    }
}

TEST_F(BasicMetalVideoTest, CropAndScaleFollowTheModel)
{
    struct Case {
        double aspect;
        gfx::Rect expected;
        const char* why;
    };
    const Case cases[] = {
        { 1.35, { 0, 0, 1, 1 }, "within the tolerance" },
        { 1.37, { 0, 0.0134, 1, 0.9732 }, "a little wider" },
        { 1.78, { 0, 0.1255, 1, 0.7491 }, "16:9" },
        { 2.39, { 0, 0.2211, 1, 0.5579 }, "scope" },
        { 1.0, { 0.125, 0, 0.75, 1 }, "square" },
        { 0.5, { 0.3125, 0, 0.375, 1 }, "tall" },
    };
    settings.lensScale = 1.6;
    auto view = orv::BasicMetalVideo::create({ 0, 0, 400, 300 }, settings.environment());
    EXPECT_DOUBLE_EQ(view->scaleFilter()->scaleX(), 1.6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings.aspect = c.aspect;
        view->updateSensorWidth(123);
        auto r = view->cropFilter()->region();
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-4);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-4);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(BasicMetalVideoTest, FramesReachThePreviewScaledAndCropped)
{
    settings.aspect = 2.0;
    auto view = orv::BasicMetalVideo::create({ 0, 0, 1000, 500 }, settings.environment());
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->videoCamera()->videoCaptureDevice() != nullptr; }));
    view->startCapture();
    view->startCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->previewView()->imageCount() >= 2; }));
    auto image = view->previewView()->image();
    EXPECT_NEAR(double(image.width()) / image.height(), 2.0, 0.01);
    view->stopCapture();
    view->stopCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !view->videoCamera()->captureSession()->isRunning(); }));
}

TEST_F(BasicMetalVideoTest, PreviewDrawsThePictureInTheFormatsShape)
{
    settings.aspect = 1.5;
    auto view = orv::BasicMetalVideo::create({ 0, 0, 1000, 500 }, settings.environment());
    view->setBackgroundColor(gfx::Color::fromHex(0x202020));
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->videoCamera()->videoCaptureDevice() != nullptr; }));
    view->startCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->previewView()->imageCount() >= 8; }));
    loop.runUntilIdle();
    auto picture = view->renderImage(1);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(picture.writePng(folder / "setup-preview.png").isError());
    EXPECT_NEAR(picture.pixelColor(60, 250).red(), 0x20 / 255.0, 0.01) << "outside the format: the view's ground";
    EXPECT_GT(picture.pixelColor(500, 60).blue(), 0.5) << "the synthetic sky inside the preview";
    view->stopCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !view->videoCamera()->captureSession()->isRunning(); }));
}
