#include "platform/ui/VideoLayerView.h"

#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A picture of horizontal stripes one pixel high, so any scaling or offset shows.
gfx::Image stripes(int width, int height, double scale)
{
    return gfx::ImageRenderer({ width / scale, height / scale }, scale, gfx::ImageOpacity::opaque)
        .image([&](gfx::GraphicsContext& context) {
            for (int y = 0; y < height; y += 2) {
                context.setFillColor(gfx::Color::fromHex(0x10c080));
                context.fillRect({ 0, y / scale, width / scale, 1 / scale });
            }
        });
}

struct VideoWindow {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 200, 100 }, 2);
    std::shared_ptr<ui::VideoLayerView> video = ui::VideoLayerView::create({ 20, 10, 120, 80 });

    VideoWindow()
    {
        auto root = ui::View::create();
        window->setRootView(root);
        video->setBackgroundColor(gfx::Color::fromHex(0x303030));
        root->addSubview(video);
    }
};

}

TEST(VideoLayerViewTest, APictureOfTheViewsPixelSizeIsShownPixelForPixel)
{
    pf::markMainThread();
    VideoWindow scene;
    ASSERT_EQ(scene.video->pixelWidth(), 240);
    ASSERT_EQ(scene.video->pixelHeight(), 160);
    gfx::Image picture = stripes(240, 160, 2);
    scene.video->setPicture(picture);
    gfx::Image frame = scene.window->render();
    for (int y = 0; y < 160; y += 37) {
        for (int x = 0; x < 240; x += 29)
            ASSERT_EQ(frame.pixelColor(40 + x, 20 + y), picture.pixelColor(x, y)) << x << "," << y;
    }
    EXPECT_EQ(scene.video->pictureCount(), 1);
    EXPECT_EQ(scene.video->shownPictureCount(), 1);
}

TEST(VideoLayerViewTest, ABufferIsShownWithoutACopyAndOtherFormatsAreRefused)
{
    pf::markMainThread();
    VideoWindow scene;
    auto buffer = gfx::PixelBuffer::create(240, 160, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 160; ++y) {
        auto* row = buffer->planeData(0) + y * buffer->bytesPerRow(0);
        for (int x = 0; x < 240; ++x) {
            row[4 * x] = std::uint8_t(x);
            row[4 * x + 1] = std::uint8_t(y);
            row[4 * x + 2] = 200;
            row[4 * x + 3] = 255;
        }
    }
    std::shared_ptr<const gfx::PixelBuffer> shared = buffer;
    ASSERT_TRUE(scene.video->setPicture(shared));
    EXPECT_GT(shared.use_count(), 2) << "the view holds the buffer itself";
    gfx::Image frame = scene.window->render();
    EXPECT_EQ(frame.pixelColor(40 + 17, 20 + 33), gfx::Color::fromHex(0xc82111));

    EXPECT_FALSE(scene.video->setPicture(gfx::PixelBuffer::create(8, 8, gfx::PixelFormat::yuv420BiPlanar)));
    EXPECT_EQ(scene.video->pictureCount(), 1) << "the picture stays";
    scene.video->setPicture(stripes(240, 160, 2));
    EXPECT_EQ(shared.use_count(), 2) << "a new picture lets the buffer go (this test and the buffer's first owner)";
}

TEST(VideoLayerViewTest, TheFeedKeepsOnlyTheLatestPictureForTheMainThread)
{
    pf::markMainThread();
    pf::RunLoop::main().discardAll();
    VideoWindow scene;
    auto feed = scene.video->feed();
    std::thread producer([&] {
        for (int i = 0; i < 5; ++i)
            feed->push(stripes(240, 160, 2));
    });
    producer.join();
    EXPECT_EQ(scene.video->pictureCount(), 0) << "nothing is taken in off the main thread";
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(scene.video->pictureCount(), 1);
    EXPECT_EQ(feed->pushedCount(), 5);
    EXPECT_EQ(feed->droppedCount(), 4);
    EXPECT_EQ(scene.video->picture().scale(), 2) << "taken in at the window's scale";
}

// At start-up the camera's first picture comes while the main thread prepares the window's first frame: that frame
// shows it, and the producer makes no second one until the frame is through.
TEST(VideoLayerViewTest, APictureFedBeforeARenderIsShownByItAndHoldsTheProducerUntilItIsThrough)
{
    pf::markMainThread();
    pf::RunLoop::main().discardAll();
    VideoWindow scene;
    auto feed = scene.video->feed();
    EXPECT_FALSE(feed->holdsFirstPicture()) << "no picture yet";
    gfx::Image picture = stripes(240, 160, 2);
    std::thread producer([&] { feed->push(picture); });
    producer.join();
    EXPECT_TRUE(feed->holdsFirstPicture());

    // The render comes before the main queue's turn that would take the picture in.
    gfx::Image frame = scene.window->render();
    EXPECT_EQ(scene.video->shownPictureCount(), 1);
    for (int y = 0; y < 160; y += 37)
        for (int x = 0; x < 240; x += 29)
            ASSERT_EQ(frame.pixelColor(40 + x, 20 + y), picture.pixelColor(x, y)) << x << "," << y;
    EXPECT_TRUE(feed->holdsFirstPicture()) << "until the host has sent the frame";
    pf::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(feed->holdsFirstPicture());
    EXPECT_EQ(scene.video->pictureCount(), 1) << "the queued take-in finds nothing more";

    // Later pictures never hold the producer, and come in at the main queue's turn: renders in a row between two
    // turns show the same picture.
    feed->push(stripes(240, 160, 2));
    EXPECT_FALSE(feed->holdsFirstPicture());
    scene.window->render();
    EXPECT_EQ(scene.video->pictureCount(), 1);
    pf::RunLoop::main().runUntilIdle();
    scene.window->render();
    EXPECT_EQ(scene.video->pictureCount(), 2);
    EXPECT_EQ(scene.video->shownPictureCount(), 2);
}

// A picture taken in at the main queue's turn holds nothing back: no render need follow (a view in no window, or a
// window nobody renders yet).
TEST(VideoLayerViewTest, APictureTakenInByTheMainQueueDoesNotHoldItsProducer)
{
    pf::markMainThread();
    pf::RunLoop::main().discardAll();
    VideoWindow scene;
    auto alone = ui::VideoLayerView::create({ 0, 0, 120, 80 });
    for (const auto& video : { scene.video, alone }) {
        auto feed = video->feed();
        feed->push(stripes(240, 160, 2));
        EXPECT_TRUE(feed->holdsFirstPicture());
        pf::RunLoop::main().runUntilIdle();
        EXPECT_EQ(video->pictureCount(), 1);
        EXPECT_FALSE(feed->holdsFirstPicture());
    }
}

TEST(VideoLayerViewTest, APictureWithAClearRimShowsTheViewsBackgroundThere)
{
    // A lens wider than the camera leaves the rendered picture a clear rim; the preview's own colour shows through.
    pf::markMainThread();
    VideoWindow scene;
    gfx::Image picture
        = gfx::ImageRenderer({ 120, 80 }, 2, gfx::ImageOpacity::transparent).image([](gfx::GraphicsContext& context) {
              context.setFillColor(gfx::Color::fromHex(0x10c080));
              context.fillRect({ 10, 10, 100, 60 });
          });
    scene.video->setPicture(picture);
    gfx::Image frame = scene.window->render();
    EXPECT_EQ(frame.pixelColor(44, 24), gfx::Color::fromHex(0x303030)) << "the rim";
    EXPECT_EQ(frame.pixelColor(140, 100), gfx::Color::fromHex(0x10c080)) << "the picture";

    scene.video->setPicture(stripes(240, 160, 2));
    frame = scene.window->render();
    EXPECT_EQ(frame.pixelColor(44, 24), gfx::Color::fromHex(0x10c080)) << "an opaque picture covers it all";
}

TEST(VideoLayerViewTest, APaintedPictureIsPaintedStraightIntoTheWindowAndLooksAsTheSamePicture)
{
    pf::markMainThread();
    VideoWindow painted, shown;
    gfx::Image picture = stripes(240, 160, 2);
    int paints = 0;
    int paintedPixels = 0;
    auto painter = [&](const gfx::PixelArea& part) {
        ++paints;
        paintedPixels += part.width * part.height;
        for (int y = 0; y < part.height; ++y)
            std::memcpy(part.pixels + std::ptrdiff_t(y) * part.bytesPerRow,
                picture.pixelBytes() + (part.y + y) * picture.bytesPerRow() + part.x * 4, std::size_t(part.width) * 4);
        return true;
    };
    // A view over the picture, whose change repaints only part of it.
    auto badge = ui::View::create({ 40, 30, 20, 20 });
    badge->setBackgroundColor(gfx::Color::fromHex(0xff8800));
    painted.window->rootView()->addSubview(badge);
    auto copy = ui::View::create({ 40, 30, 20, 20 });
    copy->setBackgroundColor(gfx::Color::fromHex(0xff8800));
    shown.window->rootView()->addSubview(copy);
    painted.window->render();
    shown.window->render();

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        painted.video->setPicture(painter, 240, 160);
        shown.video->setPicture(picture);
        gfx::Image a = painted.window->render(), b = shown.window->render();
        for (int y = 0; y < 200; y += 7) {
            for (int x = 0; x < 400; x += 9)
                ASSERT_EQ(a.pixelColor(x, y), b.pixelColor(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(paints, 3) << "each new picture painted once, into the window's own pixels";
    EXPECT_EQ(painted.video->shownPictureCount(), 3);
    EXPECT_TRUE(painted.video->picture().isNull()) << "no picture of its own was made";

    // A repaint of part of the picture paints only that part.
    int before = paintedPixels;
    badge->setCenter({ 60, 50 });
    copy->setCenter({ 60, 50 });
    gfx::Image a = painted.window->render(), b = shown.window->render();
    for (int y = 40; y < 140; y += 3) {
        for (int x = 60; x < 160; x += 3)
            ASSERT_EQ(a.pixelColor(x, y), b.pixelColor(x, y)) << x << "," << y;
    }
    EXPECT_GT(paintedPixels, before);
    EXPECT_LT(paintedPixels - before, 240 * 160 / 2) << "not the whole picture";
    EXPECT_TRUE(painted.video->picture().isNull());
}

TEST(VideoLayerViewTest, APainterThatFailsShowsNoPicture)
{
    pf::markMainThread();
    VideoWindow scene;
    scene.window->render();
    scene.video->setPicture([](const gfx::PixelArea&) { return false; }, 240, 160);
    gfx::Image frame = scene.window->render();
    EXPECT_EQ(scene.video->shownPictureCount(), 0);
    EXPECT_EQ(frame.pixelColor(100, 60), gfx::Color::fromHex(0x303030)) << "the view's own colour";
}

TEST(VideoLayerViewTest, APainterOfAnySizePaintsThePictureAtTheSizeItTakesWhereDrawnSmaller)
{
    // Drawn at a quarter of the window's scale (as a blur's backdrop draws what lies behind it), a painter of any
    // size is asked for the picture at the size the view takes there, on the nearest pixels; a painter of its own
    // size only paints that size, which is then scaled.
    pf::markMainThread();
    const gfx::Color green = gfx::Color::fromHex(0x10c080);
    struct Case {
        bool anySize;
        std::pair<int, int> asked;
    };
    for (const Case& c : { Case { true, { 60, 40 } }, Case { false, { 240, 160 } } }) {
        SCOPED_TRACE(c.anySize ? "any size" : "its own size");
        VideoWindow scene;
        auto after = ui::View::create({ 0, 0, 10, 10 });
        scene.window->rootView()->addSubview(after);
        std::vector<std::pair<int, int>> asked;
        auto paint = [&](const gfx::PixelArea& part, int width, int height) {
            asked.push_back({ width, height });
            for (int y = 0; y < part.height; ++y)
                for (int x = 0; x < part.width; ++x) {
                    std::uint8_t* pixel = part.pixels + std::ptrdiff_t(y) * part.bytesPerRow + std::ptrdiff_t(x) * 4;
                    pixel[0] = 0x80;
                    pixel[1] = 0xc0;
                    pixel[2] = 0x10;
                    pixel[3] = 0xff;
                }
            return true;
        };
        if (c.anySize)
            scene.video->setPicture(paint, 240, 160);
        else
            scene.video->setPicture([&](const gfx::PixelArea& part) { return paint(part, 240, 160); }, 240, 160);
        gfx::Image small = scene.window->renderBackdrop(*after, 0.5, scene.window->bounds());
        ASSERT_EQ(small.pixelWidth(), 100);
        ASSERT_FALSE(asked.empty());
        for (auto size : asked)
            EXPECT_EQ(size, c.asked);
        // The view's 120 by 80 points from (20, 10) at half a pixel a point.
        EXPECT_EQ(small.pixelColor(10, 5), green);
        EXPECT_EQ(small.pixelColor(69, 44), green);
        EXPECT_NE(small.pixelColor(9, 5), green);
        EXPECT_NE(small.pixelColor(70, 44), green);
    }
}
