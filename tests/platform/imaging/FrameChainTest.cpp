// The live chain rendered in one pass: the same pixels as the step-by-step chain gave, with and without the vector
// kernels, and the stretch to the shown size.

#include "platform/imaging/KernelFilter.h"
#include "tests/platform/imaging/FrameChainCases.h"
#include "tests/platform/imaging/KernelForms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using test::Bgra;

namespace {

using test::compare;
using test::KernelsUpTo;
using test::nameOf;
using test::Pixels;
using test::pixelsOf;
using test::Vectors;

Pixels readFixture(const std::string& path)
{
    Pixels p;
    std::ifstream in(path, std::ios::binary);
    int size[2] = { 0, 0 };
    in.read(reinterpret_cast<char*>(size), sizeof size);
    p.width = size[0];
    p.height = size[1];
    p.bytes.resize(std::size_t(p.width) * p.height * 4);
    in.read(reinterpret_cast<char*>(p.bytes.data()), std::streamsize(p.bytes.size()));
    if (!in)
        p.width = p.height = 0;
    return p;
}

img::Image coordinateFrame(int w, int h)
{
    return img::Image::fromPixelBuffer(test::makeFrame(w, h, [](int x, int y) {
        return Bgra { std::uint8_t(x), std::uint8_t(y), 100, 255 };
    }));
}

}

TEST(FrameChainTest, OnePassGivesThePixelsOfTheStepByStepChain)
{
    // The fixtures were rendered by the chain as it was before it ran in one pass; within 1 of 255 each byte.
    for (Vectors form : test::availableForms()) {
        KernelsUpTo guard(form);
        for (const auto& c : test::chainCases()) {
            SCOPED_TRACE(std::string(c.name) + " " + nameOf(form));
            auto expected = readFixture(test::chainFixturePath(c));
            ASSERT_GT(expected.width, 0) << "missing fixture " << test::chainFixturePath(c);
            for (int bands : { 1, 5 }) {
                auto out = test::render(test::chainOutput(c), bands);
                ASSERT_TRUE(out);
                auto actual = pixelsOf(*out);
                ASSERT_EQ(actual.width, expected.width);
                ASSERT_EQ(actual.height, expected.height);
                auto d = compare(actual, expected);
                EXPECT_LE(d.most, 1) << "at " << d.x << "," << d.y << " in " << bands << " bands";
            }
        }
    }
}

TEST(FrameChainTest, VectorKernelsGiveTheBytesOfThePlainOnes)
{
    // Camera-sized pictures across scales, looks and mixes: each vector form must not differ by a single byte. The
    // scales take the AVX-512 sampler through its three ways (sixteen pixels within 32 source pixels, within 64,
    // and farther apart), a third of the size through rows read alone; the translucent source takes the look
    // through its pixel-by-pixel groups.
    struct Case {
        double scale, mix;
        int tableSize;
        gfx::Rect crop;
        bool translucent;
    };
    const Case cases[] = {
        { 1.32, 0.8, 64, { 0, 0.125, 1, 0.75 }, false },
        { 0.71, 1.0, 64, { 0, 0, 1, 1 }, false },
        { 0.4, 1.0, 64, { 0, 0, 1, 1 }, false },
        { 1.0 / 3, 1.0, 64, { 0, 0, 1, 1 }, false },
        { 0.2, 0.6, 17, { 0, 0, 1, 1 }, false },
        { 2.5, 0.3, 17, { 0.2, 0.1, 0.5, 0.6 }, false },
        { 1.0, 1.0, 64, { 0, 0.125, 1, 0.75 }, false },
        { 1.32, 1.0, 64, { 0, 0.125, 1, 0.75 }, true },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << k.scale << (k.translucent ? " translucent" : ""));
        test::ChainCase c { "camera", 643, 482, k.translucent, k.scale, k.tableSize, k.mix, k.crop };
        auto picture = test::chainOutput(c).stretched(401, 233);
        for (const auto& shown : { test::chainOutput(c), picture }) {
            Pixels plain;
            {
                KernelsUpTo guard(Vectors::plain);
                plain = pixelsOf(*test::render(shown, 3));
            }
            for (Vectors form : test::availableForms()) {
                SCOPED_TRACE(nameOf(form));
                KernelsUpTo guard(form);
                auto d = compare(pixelsOf(*test::render(shown, 3)), plain);
                EXPECT_EQ(d.most, 0) << "at " << d.x << "," << d.y;
            }
        }
    }
}

TEST(FrameChainTest, StepsThatCannotJoinStillRenderAsBefore)
{
    // A colour kernel between the scale and the look parts the chain in two; the pixels stay those of one pass.
    const auto& c = test::chainCases().front();
    auto identity = img::KernelFilter::create(
        img::ColorKernel([](std::uint8_t*, int, int, int, int, int, const img::KernelParameters&) {}),
        [] { return img::KernelParameters {}; });
    auto scale = img::TransformFilter::create();
    scale->setScale(c.scale, c.scale);
    auto look = img::ColorLookupFilter::create();
    look->setLookupTable(test::chainTable(c.tableSize));
    look->setIntensity(c.mix);
    auto crop = img::CropFilter::create();
    crop->setRegion(c.crop);
    auto parted = img::compose(
        img::compose(img::compose(scale->function(), identity->function()), look->function()), crop->function());
    auto source = img::Image::fromPixelBuffer(test::chainSource(c));
    auto out = test::render(parted(source), 4);
    ASSERT_TRUE(out);
    auto d = compare(pixelsOf(*out), readFixture(test::chainFixturePath(c)));
    EXPECT_LE(d.most, 1) << "at " << d.x << "," << d.y;
}

TEST(FrameChainTest, StretchShowsThePictureAtAnotherSizeInOnePass)
{
    auto frame = coordinateFrame(200, 100);
    EXPECT_EQ(frame.stretched(200, 100).node(), frame.node());
    EXPECT_TRUE(frame.stretched(0, 10).isNull());

    // Half size: output pixel x shows input position 2x + 0.5.
    auto half = test::render(frame.stretched(100, 50));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width(), 100);
    EXPECT_NEAR(test::pixel(*half, 10, 10)[0], 20.5, 1);
    EXPECT_NEAR(test::pixel(*half, 10, 10)[1], 20.5, 1);

    // Twice the size: the edges repeat the edge pixels, opaque, rather than fading into a transparent rim.
    auto twice = test::render(frame.stretched(400, 200));
    ASSERT_TRUE(twice);
    EXPECT_EQ(test::pixel(*twice, 0, 0), (Bgra { 0, 0, 100, 255 }));
    EXPECT_EQ(test::pixel(*twice, 399, 199), (Bgra { 199, 99, 100, 255 }));

    // Over the scale and crop: one sampling of the frame lands where the two steps would.
    auto scale = img::TransformFilter::create();
    scale->setScale(2, 2);
    auto crop = img::CropFilter::create();
    crop->setRegion({ 0, 0.25, 1, 0.5 });
    auto chain = img::compose(scale->function(), crop->function());
    auto full = test::render(chain(frame));
    auto shown = test::render(chain(frame).stretched(100, 25));
    ASSERT_TRUE(full && shown);
    EXPECT_EQ(full->height(), 50);
    for (int x : { 5, 50, 90 }) {
        // Shown pixel x covers full pixels 2x and 2x + 1.
        double expected = (test::pixel(*full, 2 * x, 24)[0] + test::pixel(*full, 2 * x + 1, 25)[0]) / 2.0;
        EXPECT_NEAR(test::pixel(*shown, x, 12)[0], expected, 1) << x;
    }
}

TEST(FrameChainTest, AFlattenedPictureIsTheClearOneLaidOverTheColourInTheSamePass)
{
    // Every case (the wide lens leaves a clear rim, the translucent source is clear everywhere), shown at its own size
    // and stretched: each pixel is the unflattened one laid over the colour, and opaque.
    const std::uint8_t colour[3] = { 40, 90, 200 }; // B, G, R.
    for (const auto& c : test::chainCases()) {
        for (bool stretched : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (stretched ? " stretched" : ""));
            auto clear = test::chainOutput(c);
            if (stretched)
                clear = clear.stretched(clear.width() * 3 / 2, clear.height() * 5 / 4);
            auto flat = clear.flattened(colour[0], colour[1], colour[2]);
            auto under = test::render(clear, 3), over = test::render(flat, 3);
            ASSERT_TRUE(under && over);
            auto expected = pixelsOf(*under);
            bool anyClear = false;
            for (std::size_t i = 0; i < expected.bytes.size(); i += 4) {
                int a = expected.bytes[i + 3];
                anyClear = anyClear || a < 255;
                for (int k = 0; k < 3; ++k)
                    expected.bytes[i + k]
                        = std::uint8_t(std::min(255, expected.bytes[i + k] + (colour[k] * (255 - a) + 127) / 255));
                expected.bytes[i + 3] = 255;
            }
            auto d = compare(pixelsOf(*over), expected);
            EXPECT_EQ(d.most, 0) << "at " << d.x << "," << d.y;
            if (std::string(c.name) == "wide" || std::string(c.name) == "alpha") {
                EXPECT_TRUE(anyClear);
            }
        }
    }
    // Laid over a second colour, a flattened picture stays as it was; an opaque one needs no step at all.
    auto wide = test::chainOutput(test::chainCases()[1]);
    auto once = pixelsOf(*test::render(wide.flattened(1, 2, 3)));
    EXPECT_EQ(compare(pixelsOf(*test::render(wide.flattened(1, 2, 3).flattened(200, 200, 200))), once).most, 0);
    auto opaque = coordinateFrame(20, 10);
    EXPECT_EQ(opaque.flattened(1, 2, 3).node(), opaque.node());
}
