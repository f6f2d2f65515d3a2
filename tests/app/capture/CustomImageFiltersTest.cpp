/*
 * Checks the image filters in two stages: first the parameters they hand to their kernels, then
 * the pixels the kernels produce. The pixel tests render small solid or graded images and read
 * single pixels back, with inputs chosen so that the expected value can be worked out by hand.
 */
#include "app/capture/ArriFalseColor.h"
#include "app/capture/GammaFilter.h"
#include "app/capture/OffsetFilter.h"
#include "app/capture/PinCushionFilter.h"
#include "app/capture/RGBFilter.h"
#include "app/capture/WhiteBalanceFilter.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"

#include <gtest/gtest.h>

namespace {

// Renders the whole image on each call and returns the bytes in BGRA order, so index 0 is blue and
// index 2 is red.
std::array<int, 4> pixelAt(const img::Image& image, int x, int y)
{
    auto buffer = img::Context().render(image).value();
    const std::uint8_t* p = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
    return { p[0], p[1], p[2], p[3] };
}

}

TEST(CustomImageFiltersTest, ParametersStartNeutralAndFollowTheProperties)
{
    auto white = orv::WhiteBalanceFilter::create();
    EXPECT_EQ(white->parameters(), (img::KernelParameters { { "temperature", 0 }, { "tint", 0 } }));
    struct Case {
        float temperature, tint, expectedTemperature, expectedTint;
        const char* why;
    };
    // The slope changes at 5000, where the result is 0: (4000 - 5000) * 0.0004 = -0.4, but (7000 -
    // 5000) * 0.00006 = 0.12. Tint is simply divided by 100.
    const Case cases[] = {
        { 4000, 0, -0.4f, 0, "below 5000: 0.0004 a kelvin" },
        { 7000, 0, 0.12f, 0, "above 5000: 0.00006 a kelvin" },
        { 5000, -50, 0, -0.5f, "tint over 100" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // One filter serves all the cases, so both properties are set each time and nothing
        // carries over from the case before.
        white->setTemperature(c.temperature);
        white->setTint(c.tint);
        auto p = white->parameters();
        EXPECT_NEAR(p["temperature"], c.expectedTemperature, 1e-6);
        EXPECT_NEAR(p["tint"], c.expectedTint, 1e-6);
    }
    auto rgb = orv::RGBFilter::create();
    EXPECT_EQ(rgb->parameters(),
        (img::KernelParameters { { "redAdjustment", 1 }, { "greenAdjustment", 1 }, { "blueAdjustment", 1 } }));
    EXPECT_EQ(orv::GammaFilter::create()->parameters(), (img::KernelParameters { { "gamma", 1 } }));
    EXPECT_EQ(
        orv::OffsetFilter::create()->parameters(), (img::KernelParameters { { "xOffset", 0 }, { "yOffset", 0 } }));
    EXPECT_EQ(
        orv::PinCushionFilter::create()->parameters(), (img::KernelParameters { { "alphaX", 0 }, { "alphaY", 0 } }));
    EXPECT_TRUE(orv::ArriFalseColor::create()->parameters().empty());
    EXPECT_EQ(orv::WhiteBalanceFilter::fragmentFunctionName(), "WhiteBalance");
}

TEST(CustomImageFiltersTest, KernelsDoWhatTheirNamesSay)
{
    auto grey = img::Image::solid(20, 10, 128, 128, 128, 255);
    EXPECT_EQ(pixelAt(orv::WhiteBalanceFilter::create()->outputImage(grey), 5, 5),
        (std::array<int, 4> { 128, 128, 128, 255 }))
        << "neutral at 5000 K without tint";
    auto warm = orv::WhiteBalanceFilter::create();
    warm->setTemperature(9000);
    auto warmed = pixelAt(warm->outputImage(grey), 5, 5);
    EXPECT_GT(warmed[2], warmed[0]) << "warmer: more red than blue";

    auto rgb = orv::RGBFilter::create();
    // Halving red turns 128 into 64 at index 2 and leaves the other channels alone.
    rgb->setRedAdjustment(0.5f);
    EXPECT_EQ(pixelAt(rgb->outputImage(grey), 0, 0), (std::array<int, 4> { 128, 128, 64, 255 }));

    auto gamma = orv::GammaFilter::create();
    gamma->setGamma(2);
    // Gamma works on values from 0 to 1: (128 / 255) squared is about 0.252, which is 64 of 255.
    EXPECT_NEAR(pixelAt(gamma->outputImage(grey), 0, 0)[1], 64, 1);

    auto ramp = img::Image::fromPixelBuffer([] {
        auto frame = gfx::PixelBuffer::create(100, 4, gfx::PixelFormat::bgra32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 100; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                // Blue is twice the column, so a rendered value tells which column it came from;
                // the largest, 99 * 2 = 198, still fits a byte.
                p[0] = std::uint8_t(x * 2);
                p[3] = 255;
            }
        return frame;
    }());
    auto offset = orv::OffsetFilter::create();
    offset->setXOffset(0.1f);
    // A tenth of 100 pixels is 10, so column 50 now shows what was in column 40, with the value
    // 80.
    EXPECT_NEAR(pixelAt(offset->outputImage(ramp), 50, 2)[0], 80, 2) << "the picture moves right by a tenth";
    auto cushion = orv::PinCushionFilter::create();
    cushion->setAlphaX(1);
    EXPECT_NEAR(pixelAt(cushion->outputImage(ramp), 50, 2)[0], 100, 2) << "the centre stays";
    // Column 10 of the untouched ramp holds 20, so a lower value shows that the picture there has
    // shifted, while column 50 keeps its 100.
    EXPECT_LT(pixelAt(cushion->outputImage(ramp), 10, 2)[0], 20) << "the edges are pulled outwards";

    auto falseColour = orv::ArriFalseColor::create();
    auto clipped = pixelAt(falseColour->outputImage(img::Image::solid(4, 4, 255, 255, 255, 255)), 0, 0);
    EXPECT_EQ(clipped, (std::array<int, 4> { 0, 0, 255, 255 })) << "clipped white shows red";
}
