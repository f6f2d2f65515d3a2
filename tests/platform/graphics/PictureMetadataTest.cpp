/*
 * Checks that metadata fields written into a JPEG come back through the EXIF reader, and that
 * bytes which are no picture are refused. Both tests hand bytes in memory to writePictureMetadata,
 * which yields either new picture bytes or an error. The round trip passes those new bytes to
 * readExifFacts, so writer and reader must agree. The pictures are read from the source tree,
 * which the build names in ORV_SOURCE_DIR.
 */
#include "platform/graphics/PictureMetadata.h"

#include "platform/graphics/ExifFacts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Field = gfx::PictureMetadataField;

// A file that cannot be opened gives an empty vector, not an error, so callers check for empty
// first.
std::vector<std::uint8_t> fixture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / "tests/fixtures/graphics" / name, std::ios::binary);
    // Stream buffer iterators take every byte as it is; formatted ones would skip those that look
    // like white space.
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(PictureMetadataTest, FieldsWrittenIntoAPictureAreReadBackAsItsFacts)
{
    // A picture with no metadata, and one whose own facts the written ones replace (the rest of them kept).
    struct Case {
        const char* file;
        // No written field sets the orientation, so this is what the picture itself says, or up
        // where it says nothing.
        gfx::ImageOrientation orientation;
    } cases[] = { { "no-metadata.jpg", gfx::ImageOrientation::up },
        { "turned-right-paris.jpg", gfx::ImageOrientation::right } };
    const std::vector<Field> fields {
        { Field::Block::exif, "Exif.Image.Make", "Orvane Test Camera Co", Field::Type::asTagHas },
        { Field::Block::exif, "Exif.Image.Model", "Model 9", Field::Type::asTagHas },
        { Field::Block::exif, "Exif.Photo.LensModel", "35mm f/1.4", Field::Type::asTagHas },
        { Field::Block::exif, "Exif.GPSInfo.GPSVersionID", "2 3 0 0", Field::Type::unsignedByte },
        { Field::Block::exif, "Exif.GPSInfo.GPSLatitudeRef", "S", Field::Type::asTagHas },
        { Field::Block::exif, "Exif.GPSInfo.GPSLatitude", "33/1 51/1 2448/100", Field::Type::unsignedRational },
        { Field::Block::exif, "Exif.GPSInfo.GPSLongitudeRef", "E", Field::Type::asTagHas },
        { Field::Block::exif, "Exif.GPSInfo.GPSLongitude", "151/1 12/1 5508/100", Field::Type::unsignedRational },
        { Field::Block::xmp, "Xmp.tiff.Model", "Model 9", Field::Type::asTagHas },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto picture = fixture(c.file);
        ASSERT_FALSE(picture.empty());
        auto written = gfx::writePictureMetadata(picture, fields);
        ASSERT_TRUE(written) << written.error().message;
        auto facts = gfx::readExifFacts(written.value());
        EXPECT_EQ(facts.cameraMake, "Orvane Test Camera Co");
        EXPECT_EQ(facts.cameraModel, "Model 9");
        EXPECT_EQ(facts.lensModel, "35mm f/1.4");
        EXPECT_EQ(facts.orientation, c.orientation);
        ASSERT_TRUE(facts.place);
        // 2448/100 is 24.48 seconds, so the latitude is 33.8568 degrees, negative because its
        // reference is S.
        EXPECT_NEAR(facts.place->latitude, -(33 + 51 / 60.0 + 24.48 / 3600), 1e-6);
        EXPECT_NEAR(facts.place->longitude, 151 + 12 / 60.0 + 55.08 / 3600, 1e-6);
    }
}

TEST(PictureMetadataTest, DataThatIsNoPictureIsRefusedAsMalformed)
{
    const std::vector<Field> fields { { Field::Block::exif, "Exif.Image.Make", "Orvane", Field::Type::asTagHas } };
    // The last one's segment length, 0x0010, counts 16 bytes with itself, but only 8 follow the
    // marker.
    const std::vector<std::vector<std::uint8_t>> cases {
        {}, { 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e' },
        { 0xff, 0xd8, 0xff, 0xe1, 0x00, 0x10, 'E', 'x', 'i', 'f', 0, 0 }, // A JPEG cut in its EXIF block.
    };
    for (const auto& data : cases) {
        // The sizes 0, 13 and 12 differ, so the size alone tells which case failed.
        SCOPED_TRACE(data.size());
        auto written = gfx::writePictureMetadata(data, fields);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().code, pf::ErrorCode::malformed);
    }
}

}
