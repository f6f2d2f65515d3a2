// The pictures, clips and places list the artwork tool draws are among the built resources, as the screens load them.

#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/SampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The build directory is compiled in through a macro, so these tests read the resources produced
// by the build and need them to exist beforehand.
std::filesystem::path resources()
{
    return std::filesystem::path(ORV_BINARY_DIR) / "resources";
}

TEST(ArtworkResources, PicturesHaveTheSizesTheScreensExpect)
{
    struct Case {
        std::string path;
        int width;
        int height;
        const char* why;
    };
    // These sizes repeat the ones in artwork::pictures() on purpose, as an independent check; a
    // changed size has to be changed in both places. With the tips and spinner frames added below,
    // 14 + 5 + 14 makes 33 cases.
    std::vector<Case> cases {
        { "images/deer.png", 1024, 768, "the opening splash" },
        { "deer.png", 1024, 768, "the random introduction reads it under its short name" },
        { "images/trees.png", 1024, 576, "the focus help's landscape" },
        { "images/unicorn.png", 800, 600, "the focus help's second picture" },
        { "images/unicorn.jpg", 800, 600, "the streaming teaser's framed picture" },
        { "images/layout.png", 1024, 576, "the measurement help's plan of the set-up" },
        { "images/zebra.png", 1024, 1024, "the accuracy page shows its chart square" },
        { "images/largeGorilla.jpg", 1024, 576, "the storyboard's grey backdrop when no shot is given" },
        { "images/SimpleImage.png", 400, 300, "export tile" },
        { "images/metaImage.png", 400, 300, "export tile" },
        { "images/ShotplanIcon.png", 400, 300, "export tile" },
        { "images/landscape.png", 400, 300, "export tile" },
        { "images/fat.png", 400, 300, "export tile" },
        { "images/NoImage.png", 400, 300, "export tile" },
    };
    for (const char* tip : { "virtualstandin", "fingers", "silhouettes", "edit", "add" })
        cases.push_back(
            { std::string("art.scnassets/images/") + tip + ".png", 600, 600, "a tip page, shown in a circle" });
    for (int i = 0; i < 14; ++i)
        cases.push_back(
            { "logoAnim/" + std::to_string(i) + ".png", 200, 200, "a spinner frame at twice its 100-point view" });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + ": " + c.why);
        auto image = gfx::Image::readFile(resources() / c.path);
        // An unreadable picture ends the whole test here, as value() needs a success. A wrong size
        // is only noted, and the remaining cases still run.
        ASSERT_FALSE(image.isError()) << image.error().message;
        EXPECT_EQ(image.value().pixelWidth(), c.width);
        EXPECT_EQ(image.value().pixelHeight(), c.height);
    }
}

TEST(ArtworkResources, SpinnerFramesTurn)
{
    // Neighbouring frames must differ, or the spinner stands still.
    auto first = gfx::Image::readFile(resources() / "logoAnim/0.png").value();
    auto second = gfx::Image::readFile(resources() / "logoAnim/1.png").value();
    // Compares decoded pixels, so a difference in the files' encoding alone would not count.
    EXPECT_NE(first.rgbaBytes(), second.rgbaBytes());
}

TEST(ArtworkResources, ClipsPlayAtTheirSizes)
{
    struct Case {
        const char* name;
        int width;
        int height;
        const char* why;
    };
    const Case cases[] = {
        { "pinch.mp4", 480, 480, "square gesture hint" },
        { "swipe.mp4", 480, 480, "square gesture hint" },
        { "1.mp4", 640, 360, "sharing help page" },
        { "2.mp4", 640, 360, "sharing help page" },
        { "3.mp4", 640, 360, "sharing help page" },
        { "4.mp4", 640, 360, "sharing help page" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        auto reader = media::MovieReader::open(resources() / c.name);
        ASSERT_FALSE(reader.isError()) << reader.error().message;
        EXPECT_EQ(reader.value()->width(), c.width);
        EXPECT_EQ(reader.value()->height(), c.height);
        // The margin lies below the shortest clip, which clips() lists with 2.0.
        EXPECT_GT(reader.value()->duration(), 1.5);
        // The first frame and one from the middle must differ, or the clip shows a still picture.
        std::vector<gfx::Image> frames;
        // The loop stops at the end of the movie and also at a read error, so a clip that breaks
        // off early shows up as too few frames in the check below.
        for (auto sample = reader.value()->nextVideoSample(); !sample.isError() && sample.value().isValid();
             sample = reader.value()->nextVideoSample())
            frames.push_back(sample.value().imageBuffer()->toImage().value());
        // Also keeps the middle frame well away from the first: with the minimum of 25 frames it
        // is number 12.
        ASSERT_GT(frames.size(), 24u);
        const auto& middle = frames[frames.size() / 2];
        EXPECT_NE(frames.front().rgbaBytes(), middle.rgbaBytes());
        auto shots = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        // Leaves the middle frame as a picture to look at, under a name such as
        // clip-pinch.mp4.png.
        EXPECT_FALSE(middle.writePng(shots / (std::string("clip-") + c.name + ".png")).isError());
    }
}

TEST(ArtworkResources, PlacesListHoldsCoordinatesAndCounts)
{
    auto bytes = pf::readFile(resources() / "newLocations.plist");
    ASSERT_FALSE(bytes.isError());
    auto list = pf::PropertyList::parse(std::span<const uint8_t>(bytes.value()));
    ASSERT_FALSE(list.isError());
    const auto* entries = list.value().asArray();
    ASSERT_NE(entries, nullptr);
    // A floor and not the exact number, so places can be added or dropped without touching the
    // test; the list now has 22.
    EXPECT_GE(entries->size(), 10u);
    for (const auto& entry : *entries) {
        auto latitude = entry.find("lat") ? entry.find("lat")->asReal() : std::nullopt;
        auto longitude = entry.find("long") ? entry.find("long")->asReal() : std::nullopt;
        // The count is written as an integer and read here as a real, so the check also depends on
        // asReal() accepting integers.
        auto count = entry.find("count") ? entry.find("count")->asReal() : std::nullopt;
        // A missing key and a value of another type both end as an empty optional; stopping here
        // keeps the dereferences below valid.
        ASSERT_TRUE(latitude && longitude && count);
        EXPECT_LE(std::abs(*latitude), 90);
        EXPECT_LE(std::abs(*longitude), 180);
        EXPECT_GT(*count, 0);
    }
}

}

namespace {

TEST(ArtworkResources, TheProgramIconIsDrawnAtTheIconThemeSizes)
{
    for (int size : { 16, 24, 32, 48, 64, 128, 256, 512 }) {
        auto name = std::to_string(size) + "x" + std::to_string(size);
        SCOPED_TRACE(name);
        auto image = gfx::Image::readFile(resources() / "icons/hicolor" / name / "apps/org.orvane.viewfinder.png");
        ASSERT_FALSE(image.isError()) << image.error().message;
        // The size must be asserted and not merely expected, because pixel() below indexes the
        // bytes by `size` and would run past the end of a smaller picture.
        ASSERT_EQ(image.value().pixelWidth(), size);
        ASSERT_EQ(image.value().pixelHeight(), size);
        auto bytes = image.value().rgbaBytes();
        // Four bytes a pixel in rows without padding: at size 16, pixel (3, 2) starts at (2 * 16 +
        // 3) * 4 = 140.
        auto pixel = [&](int x, int y) { return &bytes[(std::size_t(y) * size + x) * 4]; };
        EXPECT_EQ(pixel(0, 0)[3], 0) << "the corner outside the rounded plate is clear";
        // The logo in the accent colour (orange: far more red than blue) covers part of the plate, thick enough
        // to be seen at the smallest size.
        int accentPixels = 0;
        // White frame corners do not count, as their red and blue are equal; the alpha limit
        // leaves out faint edge pixels.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (pixel(x, y)[0] > pixel(x, y)[2] + 100 && pixel(x, y)[3] > 200)
                    ++accentPixels;
        // One twenty-fifth of the area in whole numbers: at size 16 that is 256 / 25 = 10, so at
        // least 11 pixels must match.
        EXPECT_GT(accentPixels, size * size / 25) << "the logo is drawn";
    }
}

}
