/*
 * Tests reading a picture's GPS place and the picker that delivers a chosen picture together with
 * that place. The first half builds its input by hand: a small EXIF block is assembled byte by
 * byte and spliced into a freshly encoded JPEG, so each reference letter and degree value is under
 * the test's control. The picker test writes such a file to disk, answers the file chooser from a
 * queue, and reads what arrives from a recording delegate once the run loop is idle.
 */
#include "app/galleryviews/DocumentPicker.h"

#include "app/gallerydata/ImageLocation.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the high byte first, as the block's MM byte order requires. Bits above the lowest 16 are
// dropped by the casts.
void put16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void append(Bytes& out, std::initializer_list<std::uint8_t> bytes)
{
    for (auto byte : bytes)
        out.push_back(byte);
}

void append(Bytes& out, const Bytes& bytes)
{
    for (auto byte : bytes)
        out.push_back(byte);
}

void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// A big-endian EXIF block whose GPS directory holds the given references and whole-degree values; an empty
// reference leaves that entry out.
Bytes exifWithGps(const std::string& latitudeRef, double latitude, const std::string& longitudeRef, double longitude)
{
    Bytes tiff;
    append(tiff, { 'M', 'M' });
    put16(tiff, 42);
    put32(tiff, 8);
    // IFD0 at 8: one entry, the GPS pointer.
    put16(tiff, 1);
    put16(tiff, 0x8825);
    put16(tiff, 4);
    put32(tiff, 1);
    // The GPS directory follows IFD0 directly: 8 for the header, 2 for the entry count, 12 for the
    // entry and 4 for the next-directory offset make 26.
    put32(tiff, 26);
    put32(tiff, 0);
    // GPS IFD at 26.
    struct Entry {
        unsigned tag;
        std::string ref;
        double value;
    };
    std::vector<Entry> entries;
    if (!latitudeRef.empty())
        entries.push_back({ 1, latitudeRef, 0 });
    // The value is written even when its reference is left out, so such a block has a latitude but
    // no hemisphere. Entries stay in ascending tag order.
    entries.push_back({ 2, "", latitude });
    if (!longitudeRef.empty())
        entries.push_back({ 3, longitudeRef, 0 });
    entries.push_back({ 4, "", longitude });
    // Rationals do not fit in an entry's four value bytes, so they go after the directory. Offsets
    // count from the start of the TIFF header: with four entries the data begins at 26 + 2 + 48 +
    // 4 = 80, the latitude at 80 and the longitude at 104.
    std::size_t dataAt = 26 + 2 + entries.size() * 12 + 4;
    Bytes data;
    put16(tiff, static_cast<unsigned>(entries.size()));
    for (const auto& entry : entries) {
        put16(tiff, entry.tag);
        if (entry.tag == 1 || entry.tag == 3) {
            put16(tiff, 2);
            put32(tiff, 2);
            // Two ASCII bytes, the letter and its terminating zero, fit in the entry itself; the
            // other two zeros fill up the four-byte field.
            tiff.push_back(static_cast<std::uint8_t>(entry.ref[0]));
            append(tiff, { 0, 0, 0 });
        } else {
            put16(tiff, 5);
            put32(tiff, 3);
            put32(tiff, static_cast<std::uint32_t>(dataAt + data.size()));
            // Degrees are stored as hundredths over 100, with minutes and seconds as 0/1. For
            // 48.85 the sum is 4885.5, which truncates to 4885, so 4885/100 gives the value back.
            // The value must not be negative; the sign lives in the reference letter.
            auto hundredths = static_cast<std::uint32_t>(entry.value * 100 + 0.5);
            put32(data, hundredths);
            put32(data, 100);
            put32(data, 0);
            put32(data, 1);
            put32(data, 0);
            put32(data, 1);
        }
    }
    put32(tiff, 0);
    append(tiff, data);
    Bytes segment;
    append(segment, { 0xFF, 0xE1 });
    // The segment length counts its own two bytes and the six of the Exif identifier, but not the
    // marker, and has to fit in 16 bits.
    put16(segment, static_cast<unsigned>(tiff.size() + 8));
    append(segment, { 'E', 'x', 'i', 'f', 0, 0 });
    append(segment, tiff);
    return segment;
}

Bytes jpegWith(const Bytes& segment)
{
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 128);
    auto jpeg = gfx::Image::fromRGBA(rgba.data(), 16, 16, 64).jpegData(0.9).value();
    Bytes out;
    // The block goes straight after the two-byte start-of-image marker, ahead of the encoder's own
    // segments.
    append(out, { jpeg[0], jpeg[1] });
    append(out, segment);
    append(out, Bytes(jpeg.begin() + 2, jpeg.end()));
    return out;
}

TEST(ImageLocationTest, ReadsGpsWithItsReferences)
{
    struct Case {
        std::string latitudeRef, longitudeRef;
        std::optional<loc::Coordinate> expected;
        const char* why;
    };
    const Case cases[] = {
        { "N", "E", loc::Coordinate { 48.85, 2.35 }, "north and east" },
        { "S", "W", loc::Coordinate { -48.85, -2.35 }, "south and west negate" },
        { "s", "w", loc::Coordinate { 48.85, 2.35 }, "lower-case references do not negate" },
        { "", "E", std::nullopt, "a missing reference gives no place" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto place = gpsLocationOfImageFile(jpegWith(exifWithGps(c.latitudeRef, 48.85, c.longitudeRef, 2.35)));
        ASSERT_EQ(place.has_value(), c.expected.has_value());
        if (place) {
            EXPECT_NEAR(place->latitude, c.expected->latitude, 1e-9);
            EXPECT_NEAR(place->longitude, c.expected->longitude, 1e-9);
        }
    }
}

TEST(ImageLocationTest, DamagedMetadataGivesNoPlace)
{
    auto good = jpegWith(exifWithGps("N", 10, "E", 20));
    // Cuts at 2, 9, 16 and so on up to 114. The EXIF segment runs to byte 140, so every cut falls
    // before its end.
    for (std::size_t cut = 2; cut < 120; cut += 7) {
        Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        (void)gpsLocationOfImageFile(truncated); // Must neither crash nor read past the bytes.
    }
    auto damaged = good;
    // The TIFF header starts at byte 12 of the file, so bytes 30 and 31 are the upper half of the
    // GPS pointer at TIFF offset 18: 26 becomes 0xFFFF001A.
    damaged[30] = 0xFF; // An offset that points far beyond the file.
    damaged[31] = 0xFF;
    (void)gpsLocationOfImageFile(damaged);
    EXPECT_FALSE(gpsLocationOfImageFile(Bytes { 0x89, 'P', 'N', 'G' }));
}

// Records deliveries in two parallel lists; the same index in both belongs to the same picture.
class Receiver : public DocumentDelegate {
public:
    void addNewImage(const gfx::Image& image, std::optional<loc::Coordinate> location) override
    {
        sizes.push_back(image.size());
        places.push_back(location);
    }
    std::vector<gfx::Size> sizes;
    std::vector<std::optional<loc::Coordinate>> places;
};

TEST(DocumentPickerTest, DeliversThePickedImageWithItsPlace)
{
    test::TempHome home;
    test::ManualRunLoop loop;
    auto file = home.path() / "picked.jpg";
    ASSERT_FALSE(pf::writeFileAtomically(file, jpegWith(exifWithGps("N", 48.85, "E", 2.35))).isError());
    // The name ends like a picture's, so refusing this file has to depend on its contents.
    auto text = home.path() / "notes.png";
    ASSERT_FALSE(pf::writeFileAtomically(text, std::string_view("not a picture")).isError());
    std::vector<std::filesystem::path> answers { file, text };
    ui::FileChooser::setBackend([&](const ui::FileChooserRequest& request, ui::FileChooser::Completion done) {
        EXPECT_EQ(request.kind, ui::FileChooserKind::image);
        // Requests are answered in order, the first picker getting the picture and the second the
        // text. A third request would find the queue empty.
        auto answer = answers.front();
        answers.erase(answers.begin());
        done(answer);
    });
    auto receiver = std::make_shared<Receiver>();
    auto picker = DocumentPicker::create(receiver);
    auto second = DocumentPicker::create(receiver);
    loop.runUntilIdle();
    // The backend refers to local variables, so it is removed before they go out of scope.
    ui::FileChooser::setBackend({});
    ASSERT_EQ(receiver->sizes.size(), 1u) << "a file that is no picture is not delivered";
    EXPECT_EQ(receiver->sizes[0], gfx::Size(16, 16));
    ASSERT_TRUE(receiver->places[0]);
    EXPECT_NEAR(receiver->places[0]->latitude, 48.85, 1e-9);
}

}
}
