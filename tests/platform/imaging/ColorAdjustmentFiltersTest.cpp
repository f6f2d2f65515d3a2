// The standard colour adjustments: neutral at their start values, and each moving a known colour as it should.

#include "platform/imaging/BrightnessFilter.h"
#include "platform/imaging/ContrastFilter.h"
#include "platform/imaging/ExposureFilter.h"
#include "platform/imaging/SaturationFilter.h"
#include "tests/platform/imaging/ImagingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// One opaque pixel of B, G, R = 64, 128, 192, through the filter.
test::Bgra through(const img::UnaryFilter& filter)
{
    auto frame = test::makeFrame(1, 1, [](int, int) { return test::Bgra { 64, 128, 192, 255 }; });
    auto out = test::render(filter.outputImage(img::Image::fromPixelBuffer(frame)));
    // A failed render gives a pixel of zeros. Its alpha of 0 is far from the 255 each case
    // expects, so the failure shows as a mismatch instead of a crash.
    return out ? test::pixel(*out, 0, 0) : test::Bgra {};
}

void expectNear(test::Bgra actual, test::Bgra expected)
{
    // Each channel may be off by one, which leaves room for rounding.
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(int(actual[c]) - int(expected[c])), 1) << "channel " << c;
}

}

TEST(ColorAdjustmentFiltersTest, NeutralAtTheStartValuesAndMovingAsTheyShould)
{
    auto brightness = img::BrightnessFilter::create();
    auto contrast = img::ContrastFilter::create();
    auto exposure = img::ExposureFilter::create();
    auto saturation = img::SaturationFilter::create();
    struct Case {
        std::function<void()> set;
        const img::UnaryFilter& filter;
        test::Bgra expected;
        const char* why;
    };
    // The cases share four filters and run in order, so the neutral ones must come before those
    // that change a value. Brightness 0.25 adds about 64, taking 192 past white to 255. Contrast 2
    // doubles the distance from mid grey, so 64 falls to 0. The grey is the weighted sum 0.2126 *
    // 192 + 0.7152 * 128 + 0.0722 * 64, about 137.
    const Case cases[] = {
        { [] {}, *brightness, { 64, 128, 192, 255 }, "brightness 0 is neutral" },
        { [] {}, *contrast, { 64, 128, 192, 255 }, "contrast 1 is neutral" },
        { [] {}, *exposure, { 64, 128, 192, 255 }, "exposure 0 is neutral" },
        { [] {}, *saturation, { 64, 128, 192, 255 }, "saturation 1 is neutral" },
        { [&] { brightness->setBrightness(0.25f); }, *brightness, { 128, 192, 255, 255 },
            "lift adds, clamped at white" },
        { [&] { contrast->setContrast(2); }, *contrast, { 0, 128, 255, 255 }, "contrast spreads about grey" },
        { [&] { exposure->setExposure(-1); }, *exposure, { 32, 64, 96, 255 }, "a stop down halves" },
        { [&] { saturation->setSaturation(0); }, *saturation, { 137, 137, 137, 255 }, "no saturation is grey" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The change is made here and not while the table is built, or the neutral cases would see
        // filters already altered.
        c.set();
        expectNear(through(c.filter), c.expected);
    }
}
