/*
 * Tests the live video view from its layout through to the pixels it shows, using synthetic
 * capture devices. The settings object supplies the format's aspect ratio and the lens scale
 * through its environment; the view turns these into a preview frame, a crop region and a scale.
 * Frames arrive asynchronously, so the tests pump the run loop until a condition holds before they
 * read anything, and wait for the session to stop before they end. The last test leaves the camera
 * out and looks at how the preview image view treats transparent edges.
 */
#include "app/capture/BasicMetalVideo.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/Window.h"
#include "tests/app/capture/CaptureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A view made in a test body is destroyed before these members, so the devices, loop and settings
// it works with outlast it.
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
    // For 1.5 the full height of 500 gives a width of 750, and (1000 - 750) / 2 = 125 is left on
    // each side.
    const Case cases[] = {
        { 1.5, { 125, 0, 750, 500 }, "narrower than the view: full height, centred across" },
        { 2.0, { 0, 0, 1000, 500 }, "the view's own shape: fills it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The aspect is set before the view is created, because here the frame is checked straight
        // after creation with no update call.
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
    // The values follow from a 4:3 picture, about 1.3333. A wider format keeps the full width and
    // crops the height: 1.3333 / 1.78 = 0.7491, with half the remainder, 0.1255, above and below.
    // A narrower one crops the width: 1.0 / 1.3333 = 0.75, with 0.125 on each side. At 1.35 the
    // difference is small enough to leave the picture whole.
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
        // Makes the view read the aspect again from the settings it was created with. The width
        // passed is the same in every case, so the change in the region comes from the aspect
        // alone.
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
    // The capture device turns up some time after creation, so the test waits for it before
    // starting.
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->videoCamera()->videoCaptureDevice() != nullptr; }));
    // Start and stop are each called twice in a row, to check that a repeated call neither halts
    // the frames nor keeps the session running.
    view->startCapture();
    view->startCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->previewView()->imageCount() >= 2; }));
    auto image = view->previewView()->image();
    // Image sides are whole pixels, so the ratio can miss 2.0 slightly.
    EXPECT_NEAR(double(image.width()) / image.height(), 2.0, 0.01);
    view->stopCapture();
    view->stopCapture();
    // Stopping is asynchronous as well; waiting here keeps the session from still running while
    // the view and the devices are torn down.
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !view->videoCamera()->captureSession()->isRunning(); }));
}

TEST_F(BasicMetalVideoTest, PreviewDrawsThePictureInTheFormatsShape)
{
    settings.aspect = 1.5;
    auto view = orv::BasicMetalVideo::create({ 0, 0, 1000, 500 }, settings.environment());
    // A dark grey that the synthetic picture can be told apart from, so the strips beside the
    // preview can be recognised.
    view->setBackgroundColor(gfx::Color::fromHex(0x202020));
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->videoCamera()->videoCaptureDevice() != nullptr; }));
    view->startCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return view->previewView()->imageCount() >= 8; }));
    // Lets work already queued finish, so that the view is rendered in a settled state.
    loop.runUntilIdle();
    auto picture = view->renderImage(1);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(picture.writePng(folder / "setup-preview.png").isError());
    // At aspect 1.5 the preview spans x 125 to 875, so x 60 falls in the left strip and x 500 in
    // the picture.
    EXPECT_NEAR(picture.pixelColor(60, 250).red(), 0x20 / 255.0, 0.01) << "outside the format: the view's ground";
    EXPECT_GT(picture.pixelColor(500, 60).blue(), 0.5) << "the synthetic sky inside the preview";
    view->stopCapture();
    ASSERT_TRUE(test::pumpUntil(loop, [&] { return !view->videoCamera()->captureSession()->isRunning(); }));
}

TEST_F(BasicMetalVideoTest, APictureWithAClearRimIsLaidOverThePreviewsColourWhenRendered)
{
    // A lens wider than the camera leaves a clear rim. Over an opaque colour the rim is flattened as the picture is
    // rendered, so the video layer copies an opaque picture; over a clear colour the rim stays clear and what lies
    // under the preview shows through it, as before.
    auto window = ui::Window::create({ 200, 100 }, 2);
    // Three distinct colours tell the layers apart in the pixels: red for the root, grey for the
    // preview's backing and green for the picture.
    auto root = ui::View::create();
    root->setBackgroundColor(gfx::Color::fromHex(0xc02020));
    window->setRootView(root);
    auto preview = orv::ThreadSafeImageView::create({ 20, 10, 120, 80 });
    preview->setBackgroundColor(gfx::Color::fromHex(0x303030));
    root->addSubview(preview);
    // The fill leaves 10 points clear on every side of the 120 x 80 picture.
    gfx::Image rimmed
        = gfx::ImageRenderer({ 120, 80 }, 2, gfx::ImageOpacity::transparent).image([](gfx::GraphicsContext& context) {
              context.setFillColor(gfx::Color::fromHex(0x10c080));
              context.fillRect({ 10, 10, 100, 60 });
          });
    // The picture is taken in asynchronously, so the count is read before setImage and the loop is
    // pumped until it has grown. Reading it afterwards could miss a picture that had already
    // arrived, and the wait would then run out.
    auto show = [&] {
        int before = preview->pictureCount();
        preview->setImage(img::Image::fromImage(rimmed));
        EXPECT_TRUE(test::pumpUntil(loop, [&] { return preview->pictureCount() > before; }));
        return window->render();
    };
    gfx::Image frame = show();
    // Opaque, the picture is painted straight into the window's pixels.
    EXPECT_TRUE(preview->picture().isNull());
    // Byte 3 is the alpha of the first pixel, which lies in the rim, so 255 there shows that the
    // clear edge was filled.
    auto shown = preview->renderedFrame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->planeData(0)[3], 255) << "the picture itself is opaque";
    // The window renders at scale 2, so pixel (44, 24) is point (22, 12), or (2, 2) within the
    // preview and inside the rim. Pixel (140, 100) is point (70, 50), or (50, 40) within the
    // preview and inside the green fill.
    EXPECT_EQ(frame.pixelColor(44, 24), gfx::Color::fromHex(0x303030)) << "the rim";
    EXPECT_EQ(frame.pixelColor(140, 100), gfx::Color::fromHex(0x10c080)) << "the picture";

    preview->setBackgroundColor(gfx::Color::clear());
    (void)show(); // The view reads its colour again as each picture is taken in.
    frame = show();
    // With a clear backing the preview does hold a picture of its own, unlike the opaque case
    // above where picture() was null.
    EXPECT_LE(preview->picture().pixelColor(0, 0).alpha(), 0) << "a clear backing leaves the rim clear";
    EXPECT_EQ(frame.pixelColor(44, 24), gfx::Color::fromHex(0xc02020)) << "what lies under the preview";
    EXPECT_EQ(frame.pixelColor(140, 100), gfx::Color::fromHex(0x10c080));
}
