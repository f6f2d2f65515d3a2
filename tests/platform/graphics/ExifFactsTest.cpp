/*
 * Checks the facts read from picture files against known values, then the same reader on damaged
 * bytes, and last the effect of the orientation on decoded pixels. Files are loaded whole into
 * memory by fixture(), and readExifFacts() works on those bytes alone. The last test goes through
 * Image::decode(), which turns the pixels instead of just reporting the turn.
 */
#include "platform/graphics/ExifFacts.h"

#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using gfx::ImageOrientation;

/// A picture of tests/fixtures/graphics, each made with exiftool from a 32×16 picture, red on the left half and
/// blue on the right.
std::vector<std::uint8_t> fixture(const std::string& name)
{
    // A file that cannot be opened gives an empty vector, so the callers assert that the bytes are
    // not empty before judging the facts.
    std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / "tests/fixtures/graphics" / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(ExifFactsTest, PicturesTellTheirTurnPlaceCameraAndDate)
{
    struct Case {
        const char* file;
        ImageOrientation orientation;
        std::optional<gfx::ExifPlace> place;
        std::string make, model, lens, date;
    };
    // South and west are negative. A place is given whole or not at all, and absent text fields
    // read as empty strings.
    const Case cases[] = {
        { "turned-right-paris.jpg", ImageOrientation::right, gfx::ExifPlace { 48.8584, 2.2945 },
            "Orvane Test Camera Co", "Model 7", "24-70mm f/2.8", "2024:05:01 18:30:00" },
        { "south-west.jpg", ImageOrientation::up, gfx::ExifPlace { -33.8568, -151.2153 }, "", "", "", "" },
        { "upside-down-little-endian.jpg", ImageOrientation::down, std::nullopt, "", "", "", "" },
        { "turned-left-png.png", ImageOrientation::left, gfx::ExifPlace { 51.5007, -0.1246 }, "", "", "", "" },
        { "no-gps-reference.jpg", ImageOrientation::up, std::nullopt, "", "", "", "" },
        { "off-the-globe.jpg", ImageOrientation::up, std::nullopt, "", "", "", "" },
        { "no-metadata.jpg", ImageOrientation::up, std::nullopt, "", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        auto facts = gfx::readExifFacts(bytes);
        EXPECT_EQ(facts.orientation, c.orientation);
        // This has to stop the case on a mismatch, because the lines below dereference facts.place
        // whenever a place is expected.
        ASSERT_EQ(facts.place.has_value(), c.place.has_value());
        if (c.place) {
            // exiftool keeps seconds to two decimals: a hundredth of a second is under 3e-6 degrees.
            EXPECT_NEAR(facts.place->latitude, c.place->latitude, 1e-5);
            EXPECT_NEAR(facts.place->longitude, c.place->longitude, 1e-5);
        }
        EXPECT_EQ(facts.cameraMake, c.make);
        EXPECT_EQ(facts.cameraModel, c.model);
        EXPECT_EQ(facts.lensModel, c.lens);
        EXPECT_EQ(facts.dateTaken, c.date);
    }
}

TEST(ExifFactsTest, DamagedOrForeignDataTellsNothing)
{
    auto good = fixture("turned-right-paris.jpg");
    ASSERT_FALSE(good.empty());
    for (std::size_t cut = 0; cut < good.size(); cut += 5) {
        std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(cut));
        auto facts = gfx::readExifFacts(truncated); // Must neither crash nor read past the bytes.
        // A cut file may lose its place, but a latitude that is still reported must be the right
        // one, not one put together from half the data.
        if (facts.place) {
            EXPECT_NEAR(facts.place->latitude, 48.8584, 1e-5) << cut;
        }
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        auto damaged = good;
        // Flips all eight bits of a single byte. Each round starts from a fresh copy, so damage
        // never adds up and every byte of the file gets its turn.
        damaged[at] ^= 0xFF;
        // discard: any answer will do, as long as one is given without reading past the bytes
        (void)gfx::readExifFacts(damaged);
    }
    // An Exif marker and the start of a big-endian TIFF header, with no picture around them and
    // nothing after the 42, so there is no directory to follow.
    const std::vector<std::uint8_t> text = { 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42 };
    auto facts = gfx::readExifFacts(text);
    EXPECT_EQ(facts.orientation, ImageOrientation::up);
    EXPECT_FALSE(facts.place);
    EXPECT_TRUE(facts.cameraMake.empty());
}

TEST(ExifFactsTest, APhotographHeldOnItsSideDecodesUpright)
{
    auto decoded = gfx::Image::decode(fixture("turned-right-paris.jpg"));
    ASSERT_FALSE(decoded.isError());
    const auto& image = decoded.value();
    // Had the orientation stayed at right, drawing the image would turn it a second time.
    EXPECT_EQ(image.orientation(), ImageOrientation::up) << "the pixels themselves are upright";
    EXPECT_EQ(image.pixelWidth(), 16);
    EXPECT_EQ(image.pixelHeight(), 32);
    // Turned a quarter clockwise, the red left half is on top.
    auto top = image.pixelColor(8, 4), bottom = image.pixelColor(8, 28);
    // The limits are loose because JPEG does not keep colours exactly.
    EXPECT_GT(top.red(), 0.8);
    EXPECT_LT(top.blue(), 0.2);
    EXPECT_GT(bottom.blue(), 0.8);
    EXPECT_LT(bottom.red(), 0.2);
}

}
