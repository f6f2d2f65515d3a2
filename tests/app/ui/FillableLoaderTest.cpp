/*
 * Tests a loader that fills a shape with moving liquid, in the mode that rises and falls by itself
 * and in the one that follows a given progress. The fixture adds a 320 × 480 view to the
 * frame-stepped window, and the tests place loaders in it and advance the clock. Liquid positions
 * are measured downwards, so 0 is full and larger values are emptier. The last test renders the
 * window and checks its colours.
 */
#include "app/ui/FillableLoader.h"

#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using orv::WavesLoader;

struct FillableLoaderTest : test::FrameSteppedFixture {
    std::shared_ptr<ui::View> screen = ui::View::create({ 0, 0, 320, 480 });
    gfx::BezierPath heart()
    {
        // The oval lies at (500, 500), outside the 320 × 480 screen, so it can only end up centred
        // if the loader moves it. Its height of 60 just fits the band.
        auto path = gfx::BezierPath::oval({ 500, 500, 120, 60 });
        return path;
    }
    void SetUp() override
    {
        // The base set-up comes first, so the animation engine and the window both stand at time 0
        // before any view is added.
        FrameSteppedFixture::SetUp();
        window->addSubview(screen);
    }
};

TEST_F(FillableLoaderTest, TheShapeIsCentredInTheBandAndMustFitIt)
{
    auto loader = WavesLoader::createLoader(heart(), screen);
    ASSERT_TRUE(loader->path());
    auto box = loader->path()->bounds();
    EXPECT_NEAR(box.origin.x + box.size.width / 2, 160, 1e-9);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, 30, 1e-9) << "the middle of the 60-point band";
    EXPECT_TRUE(loader->isHidden()) << "made, not shown";
    EXPECT_EQ(loader->superview(), screen);

    test::ConsoleCapture console;
    auto tall = WavesLoader::createLoader(gfx::BezierPath::oval({ 0, 0, 50, 61 }), screen);
    EXPECT_FALSE(tall->path());
    EXPECT_TRUE(console.contains("61 points high"));
}

TEST_F(FillableLoaderTest, TheLiquidRisesFallsAndSwingsWhileShown)
{
    auto loader = WavesLoader::showLoader(heart(), screen);
    // Without extra height the liquid travels exactly the 60 points of the band. The rise takes 10
    // s, so after 5 s it stands at 30.
    loader->extraHeight = 0;
    advance(1.0 / 60);
    EXPECT_NEAR(loader->liquidPosition(), 60, 0.2) << "empty at the start";
    advance(5);
    EXPECT_NEAR(loader->liquidPosition(), 30, 0.5) << "half full after half the rise";
    advance(5);
    EXPECT_NEAR(loader->liquidPosition(), 0, 0.5) << "full";
    advance(5);
    EXPECT_NEAR(loader->liquidPosition(), 30, 0.5) << "falling again";
    double largest = 0;
    // Takes 144 samples, one every 10 frames, over 24 s. The largest tilt seen must lie between
    // about 1.96° (pi / 92) and 5.63° (pi / 32).
    for (int i = 0; i < 24 * 6; ++i) {
        advance(1.0 / 6);
        largest = std::max(largest, std::fabs(loader->liquidAngle()));
    }
    EXPECT_GT(largest, std::numbers::pi / 92 - 1e-9);
    EXPECT_LE(largest, std::numbers::pi / 32 + 1e-9);

    loader->removeLoader(false);
    EXPECT_FALSE(loader->superview());
    EXPECT_FALSE(loader->isAnimating());
    double stopped = loader->liquidPosition();
    advance(3);
    EXPECT_EQ(loader->liquidPosition(), stopped) << "nothing starts again";
}

TEST_F(FillableLoaderTest, ProgressModeStandsAtTheLevelItIsGiven)
{
    auto loader = WavesLoader::showProgressBasedLoader(heart(), screen);
    loader->extraHeight = 10;
    advance(2);
    EXPECT_EQ(loader->liquidPosition(), 0) << "it never rises by itself";
    loader->setProgress(0);
    advance(0.3);
    EXPECT_NEAR(loader->liquidPosition(), 70, 1e-9) << "empty: the band and the extra height below";
    loader->setProgress(1);
    advance(0.1);
    // The move goes from 70 to 0, so half way is 35; the wide tolerance allows for the frame in
    // which the animation starts.
    EXPECT_NEAR(loader->liquidPosition(), 35, 2) << "half way through the 0.2 s move";
    advance(0.2);
    EXPECT_NEAR(loader->liquidPosition(), 0, 1e-9);
    // Values out of range are ignored, not clamped. The -0.1 case proves it, since clamping would
    // have changed the progress from 1 to 0.
    for (double wrong : { 1.5, -0.1 }) {
        loader->setProgress(wrong);
        EXPECT_EQ(loader->progress(), 1) << wrong;
    }
    auto plain = WavesLoader::showLoader(heart(), screen);
    plain->setProgress(0.5);
    EXPECT_EQ(plain->progress(), 0) << "not in progress mode";
}

TEST_F(FillableLoaderTest, TheSecondWaveIsSteady)
{
    auto loader = WavesLoader::createLoader(heart(), screen);
    auto wave = loader->shapePath(1, 14);
    int curves = 0;
    for (const auto& element : wave.elements()) {
        if (element.kind != gfx::PathElement::Kind::curveTo)
            continue;
        ++curves;
        // A quadratic curve of height 10 has its cubic handles two thirds of the way: 20/3 from the surface.
        EXPECT_NEAR(std::fabs(element.control1.y - 30), 20.0 / 3, 1e-9);
    }
    EXPECT_EQ(curves, 8);
    // Asking for 7 gives twice as many shapes.
    EXPECT_EQ(loader->shapesArray(7).size(), 14u);
}

TEST_F(FillableLoaderTest, APictureOfTheLoader)
{
    auto loader = WavesLoader::showLoader(gfx::BezierPath::roundedRect({ 0, 0, 140, 56 }, 14), screen);
    advance(4);
    auto picture = window->render();
    std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
    ASSERT_FALSE(picture.writePng(ORV_BINARY_DIR "/screenshots/waves-loader.png").isError());
    // The shape of 140 × 56 points in the middle of the screen, its liquid at the bottom, white above.
    EXPECT_GT(test::colorShare(picture, { 100, 258, 120, 6 }, loader->loaderColor(), 0.05), 0.9) << "the liquid";
    // The 140 × 56 shape covers x from 90 to 230 and y from 212 to 268. This strip, y 216 to 234,
    // lies near its top, while the one above, y 258 to 264, lies near its bottom; after 4 s of
    // rising the liquid's edge is between them.
    EXPECT_GT(test::colorShare(picture, { 100, 216, 120, 18 }, gfx::Color::white(), 0.05), 0.9) << "above it";
    EXPECT_EQ(test::colorShare(picture, { 10, 10, 60, 60 }, loader->loaderColor(), 0.05), 0) << "nothing outside";
}

}
