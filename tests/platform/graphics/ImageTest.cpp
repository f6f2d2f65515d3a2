// Image encoding, decoding, resizing, cropping and conversion to pixel buffers.

#include "platform/core/FileSystem.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/graphics/PixelBuffer.h"

#include "tests/support/LoadedLibraries.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

using namespace gfx;

namespace {

// Two 20 by 20 halves, opaque red on the left and half-transparent blue on the right, so one small
// picture covers both a full and a partial alpha. Tests sample well inside a half, such as (5, 5)
// and (30, 5), and rely on the seam lying at x = 20.
Image quarters()
{
    return ImageRenderer({ 40, 20 }).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 20, 20 });
        g.setFillColor(Color::rgba(0, 0.5, 1, 0.5));
        g.fillRect({ 20, 0, 20, 20 });
    });
}

// Compares channel by channel with EXPECT, so a mismatch names its channel and the test carries on
// to the next sample. Components run from 0 to 1, so a tolerance of 0.01 is about two and a half
// steps of an 8-bit channel.
void expectNear(const Color& a, const Color& b, double tolerance)
{
    EXPECT_NEAR(a.red(), b.red(), tolerance);
    EXPECT_NEAR(a.green(), b.green(), tolerance);
    EXPECT_NEAR(a.blue(), b.blue(), tolerance);
    EXPECT_NEAR(a.alpha(), b.alpha(), tolerance);
}

}

TEST(ImageTest, PngRoundTripKeepsPixelsAndAlpha)
{
    test::TempHome home;
    Image image = quarters();
    auto path = home.path() / "q.png";
    // ASSERT rather than EXPECT: the read below would otherwise report a second failure that only
    // follows from this one.
    ASSERT_FALSE(image.writePng(path).isError());
    auto back = Image::readFile(path);
    ASSERT_FALSE(back.isError());
    EXPECT_EQ(back.value().pixelWidth(), 40);
    expectNear(back.value().pixelColor(5, 5), Color::rgba(1, 0, 0), 0.005);
    // Half alpha and half green have no exact 8-bit value (0.5 · 255 = 127.5), so this sample gets
    // twice the tolerance of the opaque one.
    expectNear(back.value().pixelColor(30, 5), Color::rgba(0, 0.5, 1, 0.5), 0.01);
    // PNG is lossless, so on top of the two samples every byte must come back the same, alpha
    // included.
    EXPECT_EQ(back.value().rgbaBytes(), image.rgbaBytes());
}

TEST(ImageTest, JpegRoundTripIsCloseAndQualityMatters)
{
    test::TempHome home;
    // Opaque, because JPEG stores no alpha. A single flat colour keeps block edges and chroma
    // subsampling out of the comparison, leaving only the loss from colour conversion and
    // quantisation.
    Image image = ImageRenderer({ 64, 64 }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(0.2, 0.6, 0.4));
        g.fillRect({ 0, 0, 64, 64 });
    });
    auto path = home.path() / "x.jpg";
    ASSERT_FALSE(image.writeJpeg(path, 0.8).isError());
    auto back = Image::readFile(path);
    ASSERT_FALSE(back.isError());
    expectNear(back.value().pixelColor(32, 32), Color::rgba(0.2, 0.6, 0.4), 0.03);
    // Only the order of the two sizes is checked, as their exact values depend on the encoder.
    auto low = image.jpegData(0.1), high = image.jpegData(1);
    ASSERT_FALSE(low.isError());
    ASSERT_FALSE(high.isError());
    EXPECT_LT(low.value().size(), high.value().size());
}

TEST(ImageTest, BadInputGivesErrors)
{
    test::TempHome home;
    // Four bytes that begin like no picture format, so decoding has to fail at recognising the
    // form.
    const std::uint8_t junk[] = { 1, 2, 3, 4 };
    EXPECT_EQ(Image::decode(junk).error().code, pf::ErrorCode::malformed);
    // The whole eight-byte PNG signature and then two bytes of a chunk length: enough to be
    // recognised as a PNG, but it ends before any header can be read.
    const std::uint8_t truncatedPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0 };
    EXPECT_EQ(Image::decode(truncatedPng).error().code, pf::ErrorCode::malformed);
    // A JPEG's start marker and an APP0 segment that announces 16 bytes and then stops, so a
    // reader that trusted the length would run past the end.
    const std::uint8_t truncatedJpeg[] = { 0xff, 0xd8, 0xff, 0xe0, 0, 0x10 };
    EXPECT_EQ(Image::decode(truncatedJpeg).error().code, pf::ErrorCode::malformed);
    EXPECT_EQ(Image::readFile(home.path() / "missing.png").error().code, pf::ErrorCode::notFound);
    // A picture's file that claims more than a read takes (sparse: no disk is spent) is refused unread.
    auto huge = home.path() / "huge.png";
    ASSERT_FALSE(quarters().writePng(huge).isError());
    // The file starts as a valid PNG and is only lengthened, one byte past the limit, so its size
    // is the one thing left to refuse it for. The check on the message below tells this refusal
    // from a decoding error.
    std::filesystem::resize_file(huge, pf::defaultReadLimit + 1);
    auto refused = Image::readFile(huge);
    ASSERT_TRUE(refused.isError());
    EXPECT_NE(refused.error().message.find("more than"), std::string::npos) << refused.error().message;
    // The directory "no" is never made, so the file cannot be opened for writing.
    EXPECT_TRUE(quarters().writeJpeg(home.path() / "no" / "such.jpg", 0.8).isError());
    EXPECT_TRUE(Image().pngData().isError());
}

namespace {
// Adds one PNG chunk: length, four-letter type, data and checksum. The type must have at least
// four characters, since exactly four are copied from it.
void appendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data)
{
    // PNG numbers are big-endian, so the highest byte goes first: 20000 (0x4e20) becomes 0, 0,
    // 0x4e, 0x20.
    auto be = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(std::uint8_t(v >> shift));
    };
    // The length counts the data alone, while the checksum covers type and data together. That is
    // why the two are joined in one vector before they are appended.
    be(std::uint32_t(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    be(std::uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

// A grey PNG that says it is width×height pixels (20000×20000 unless told); its first rows are there, compressed
// to almost nothing.
std::vector<std::uint8_t> pictureBomb(std::uint32_t width = 20000, std::uint32_t side = 20000)
{
    std::vector<std::uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // Thirteen header bytes: width and height, then 8 bits a sample, colour type 0 (grey), and
    // zeros for compression, filter and interlace. The checksum is right, so a decoder has no
    // reason but the claimed size to turn the header down.
    appendChunk(png, "IHDR",
        { std::uint8_t(width >> 24), std::uint8_t(width >> 16), std::uint8_t(width >> 8), std::uint8_t(width),
            std::uint8_t(side >> 24), std::uint8_t(side >> 16), std::uint8_t(side >> 8), std::uint8_t(side), 8, 0, 0, 0,
            0 });
    // A row of a grey PNG is one filter byte and one byte a pixel. At 20000×20000 this is 20001 ·
    // 64 bytes, exactly 64 rows of zeros; at 16384×8192 it comes to 32 rows and a little. The
    // picture's claimed size is never allocated here.
    std::vector<std::uint8_t> rows(size_t(side + 1) * 64, 0);
    std::vector<std::uint8_t> packed(compressBound(uLong(rows.size())));
    // The length goes in as the room available and comes out as the bytes written. compressBound
    // gives enough room for any input of this size, and the resize below cuts off what was not
    // used.
    uLongf packedLength = uLongf(packed.size());
    compress2(packed.data(), &packedLength, rows.data(), uLong(rows.size()), 9);
    packed.resize(packedLength);
    appendChunk(png, "IDAT", packed);
    return png;
}

long peakMemoryKilobytes()
{
    // On Linux ru_maxrss is in kilobytes and is the highest the process has ever reached; it does
    // not fall when memory is freed. The difference of two readings therefore shows growth past
    // the earlier peak, even if the memory has been given back in between.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}

TEST(ImageTest, APictureBombIsRefusedFromItsHeader)
{
    auto bomb = pictureBomb();
    // The size comes from the header alone, so it can be had even for a picture that decode
    // refuses.
    auto size = imagePixelSize(bomb);
    ASSERT_FALSE(size.isError());
    EXPECT_EQ(size.value(), std::make_pair(20000, 20000));
    // Read after the first bomb is built, so that the memory spent on making it counts as already
    // used.
    const long before = peakMemoryKilobytes();
    // Also a panorama-shaped one of 16384×8192 (half a gigabyte decoded), small enough to come in a shot archive.
    for (const auto& claimed : { bomb, pictureBomb(16384, 8192) }) {
        for (auto limits : { ImageLimits::standard(), ImageLimits::thumbnail(), ImageLimits::mapSnapshot(),
                 ImageLimits::remoteOverlay(), ImageLimits::mapTile() }) {
            auto decoded = Image::decode(claimed, 1, limits);
            ASSERT_TRUE(decoded.isError());
            EXPECT_EQ(decoded.error().code, pf::ErrorCode::malformed);
            EXPECT_NE(decoded.error().message.find("too large"), std::string::npos) << decoded.error().message;
        }
    }
    // One decoded bomb at four bytes a pixel would take about 1.6 GB, or 512 MB for the panorama,
    // so the 64 MB allowance leaves room for ordinary allocations and still catches either.
    EXPECT_LT(peakMemoryKilobytes() - before, 64 * 1024) << "no picture-sized allocation was made";
    // A camera's still is within the standard cap, but no thumbnail.
    auto still = pictureBomb(4032, 3024);
    // The still holds only its first rows, so a complete decode is not expected of it. What
    // matters is that the complaint is not about its size.
    EXPECT_EQ(Image::decode(still, 1, ImageLimits::standard()).error().message.find("too large"), std::string::npos);
    EXPECT_NE(Image::decode(still, 1, ImageLimits::thumbnail()).error().message.find("too large"), std::string::npos);

    // Within its cap, a picture decodes as before; one just over a use's cap is refused for that use only.
    auto tile = ImageRenderer({ 1025, 8 }).image([](GraphicsContext& g) { g.setFillColor(Color::white()); });
    auto png = tile.pngData();
    ASSERT_FALSE(png.isError());
    // At 1025 by 8 the picture has only 8200 pixels, so it is the length of a side that is put to
    // the test here rather than the area.
    EXPECT_TRUE(Image::decode(png.value(), 1, ImageLimits::mapTile()).isError());
    EXPECT_FALSE(Image::decode(png.value(), 1, ImageLimits::remoteOverlay()).isError());
    auto jpeg = tile.jpegData(0.8);
    ASSERT_FALSE(jpeg.isError());
    EXPECT_TRUE(Image::decode(jpeg.value(), 1, ImageLimits::mapTile()).isError());
    // 1025 is one more than a multiple of 8, so the width has to be the one the JPEG's header
    // states and not a count of whole blocks.
    EXPECT_EQ(imagePixelSize(jpeg.value()).value(), std::make_pair(1025, 8));
}

// The digest tells a changed shape from an unchanged one: any pixel's alpha changed, wherever it lies in a row (the
// last pixels of a row that is no whole number of steps too), changes it; a change of colour alone does not; the
// same alpha in another region of the image is another digest only when the region's shape differs.
TEST(ImageTest, TheAlphaDigestChangesWithEveryPixelsAlphaAndNothingElse)
{
    // Fills the whole image with one colour and, if asked, clears a single pixel to zero alpha.
    // Two results then differ in one pixel's alpha, in colour, or in nothing.
    auto drawn = [](std::optional<std::pair<int, int>> clearAt, Color colour) {
        return ImageRenderer({ 21, 5 }).image([&](GraphicsContext& g) {
            g.setFillColor(colour);
            g.fillRect({ 0, 0, 21, 5 });
            if (clearAt)
                g.clearRect({ double(clearAt->first), double(clearAt->second), 1, 1 });
        });
    };
    Rect all { 0, 0, 21, 5 };
    // The digest the others are held against: every pixel opaque. The next line fills with blue
    // instead of red, which changes colour but no alpha.
    auto plain = drawn(std::nullopt, Color::rgba(1, 0, 0)).alphaDigest(all);
    EXPECT_EQ(drawn(std::nullopt, Color::rgba(0, 0, 1)).alphaDigest(all), plain);
    // The first pixel and its neighbour, one in the middle, the two on either side of x = 16, and
    // the last of the last row. With 21 pixels a row, x = 16 to 20 are left over after a step of 8
    // or 16, where a loop over whole steps could miss them.
    for (auto at : { std::pair { 0, 0 }, std::pair { 1, 0 }, std::pair { 7, 2 }, std::pair { 15, 3 },
             std::pair { 16, 4 }, std::pair { 20, 4 } }) {
        SCOPED_TRACE(std::to_string(at.first) + ", " + std::to_string(at.second));
        auto cleared = drawn(at, Color::rgba(1, 0, 0));
        EXPECT_NE(cleared.alphaDigest(all), plain);
        // A region around the change tells it too; one beside it does not.
        Rect around { double(at.first), double(at.second), 1, 1 };
        EXPECT_NE(cleared.alphaDigest(around), drawn(std::nullopt, Color::rgba(1, 0, 0)).alphaDigest(around));
        // Three columns to the right, wrapped round so the region stays within the row: x = 7
        // gives 10, x = 20 gives 2. It never covers the cleared pixel.
        Rect beside { double((at.first + 3) % 21), double(at.second), 1, 1 };
        EXPECT_EQ(cleared.alphaDigest(beside), drawn(std::nullopt, Color::rgba(1, 0, 0)).alphaDigest(beside));
    }
}

TEST(ImageTest, ResizeAndCrop)
{
    // Scale is pixels a point: the same 40 by 20 pixels at scale 2 measure 20 by 10 points. Sizes
    // given to resized are in points too, so 10 by 5 points make 20 by 10 pixels and the scale
    // stays 2.
    Image image = quarters().withScale(2);
    EXPECT_EQ(image.size(), (Size { 20, 10 }));
    Image small = image.resized({ 10, 5 });
    EXPECT_EQ(small.pixelWidth(), 20);
    EXPECT_EQ(small.scale(), 2);
    expectNear(small.pixelColor(2, 5), Color::rgba(1, 0, 0), 0.01);
    // The rectangle reaches from x = 20 to 120, but the image ends at 40, so 20 columns remain.
    // Pixel (0, 0) of the crop is then the first column of the blue half.
    Image right = quarters().cropped({ 20, 0, 100, 100 });
    EXPECT_EQ(right.pixelWidth(), 20) << "the crop is clipped to the image";
    expectNear(right.pixelColor(0, 0), Color::rgba(0, 0.5, 1, 0.5), 0.01);
    // A rectangle wholly outside leaves nothing, and the result is a null image rather than an
    // error or one of zero size.
    EXPECT_TRUE(quarters().cropped({ 50, 50, 5, 5 }).isNull());
}

TEST(ImageTest, APictureShrunkForPrintKeepsEveryPixelsShare)
{
    // A grey still with one-pixel white lines every eighth column and row, printed at 300 dots an inch in slots that
    // take from nearly all of its pixels to a tenth of them: however far it is shrunk, the lines' light is spread
    // over the print, not lost between samples, and the print is made once for each size.
    constexpr int side = 480;
    Image still = ImageRenderer({ double(side), double(side) }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(0.25, 0.25, 0.25));
        g.fillRect({ 0, 0, double(side), double(side) });
        g.setFillColor(Color::white());
        // Lines at 3, 11 and so on up to 475, 60 each way. Each stretch of 8 pixels holds one,
        // which gives the share of an eighth used for the average below.
        for (int at = 3; at < side; at += 8) {
            g.fillRect({ double(at), 0, 1, double(side) });
            g.fillRect({ 0, double(at), double(side), 1 });
        }
    });
    // An eighth of each row and column is white: 0.25 + 0.75 · (1 − (7/8)²) of full light on average.
    const double expected = 0.25 + 0.75 * (1 - 49.0 / 64);
    for (int printed : { 470, 300, 233, 120, 47 }) {
        SCOPED_TRACE(std::to_string(printed) + " pixels");
        // A point is 1/72 inch, so 300 pixels at 300 dots an inch are 72 points and 233 pixels are
        // 55.92. The slot has to turn back into exactly the number of pixels it was made from,
        // fractions or not.
        const double points = printed * 72.0 / 300;
        Image print = still.forPrint({ points, points });
        // ASSERT, because the loops below read pixels up to this width and height.
        ASSERT_EQ(print.pixelWidth(), printed);
        ASSERT_EQ(print.pixelHeight(), printed);
        double sum = 0;
        for (int y = 0; y < printed; ++y)
            for (int x = 0; x < printed; ++x)
                sum += print.pixelColor(x, y).green();
        // The average should be about 0.426. Shrinking that skipped the lines between its samples
        // would drift towards the grey's 0.25, far outside the tolerance. Green alone is enough,
        // as the picture is grey throughout.
        EXPECT_NEAR(sum / (double(printed) * printed), expected, 0.03);
        EXPECT_TRUE(print.hasPrintEncoding()) << "an opaque print goes to the page as JPEG";
        EXPECT_EQ(still.forPrint({ points, points }).pixelWidth(), printed);
    }
}

TEST(PixelBufferTest, ConvertsToEveryFormatAndBack)
{
    // Opaque, so that formats without alpha can carry all of it. The seam at x = 16 is far from
    // the samples at x = 4 and 28, where chroma shared between neighbouring pixels cannot mix the
    // two colours.
    Image image = ImageRenderer({ 32, 16 }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 16, 16 });
        g.setFillColor(Color::rgba(0.2, 0.8, 0.4));
        g.fillRect({ 16, 0, 16, 16 });
    });
    struct Case {
        PixelFormat format;
        double tolerance;
        const char* why;
    };
    // The RGB formats only reorder bytes, so they must be right within a few steps. The YUV ones
    // also round through another colour space and share chroma among pixels, and get about 15
    // steps of 255.
    const Case cases[] = {
        { PixelFormat::bgra32, 0.01, "BGRA" },
        { PixelFormat::argb32, 0.01, "ARGB, alpha ignored" },
        { PixelFormat::yuv420BiPlanar, 0.06, "bi-planar 4:2:0" },
        { PixelFormat::yuv422Packed, 0.06, "packed 4:2:2" },
        { PixelFormat::yuv420Planar, 0.06, "planar 4:2:0" },
        { PixelFormat::yuv422Planar, 0.06, "planar 4:2:2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto buffer = PixelBuffer::fromImage(image, 32, 16, c.format);
        ASSERT_FALSE(buffer.isError());
        EXPECT_EQ(buffer.value()->width(), 32);
        auto back = buffer.value()->toImage();
        ASSERT_FALSE(back.isError());
        expectNear(back.value().pixelColor(4, 8), Color::rgba(1, 0, 0), c.tolerance);
        expectNear(back.value().pixelColor(28, 8), Color::rgba(0.2, 0.8, 0.4), c.tolerance);
    }
    auto argb = PixelBuffer::fromImage(image, 32, 16, PixelFormat::argb32).value();
    // The first pixel is opaque red, so alpha and red are both 0xff. In BGRA order the first byte
    // would be blue, which is 0.
    EXPECT_EQ(argb->planeData(0)[0], 0xff);
    EXPECT_EQ(argb->planeData(0)[1], 0xff) << "byte order A, R, G, B";
    auto grey = PixelBuffer::fromImage(image, 16, 16, PixelFormat::oneComponent8).value();
    EXPECT_EQ(grey->width(), 16) << "a 32 x 16 image squeezed into 16 x 16";
    // Column 2 of the squeezed image comes from around column 4 of the original, well inside the
    // red half. Red weighs 0.299 in luma, and 0.299 · 255 is about 76.
    int luma = grey->planeData(0)[2];
    EXPECT_NEAR(luma, 76, 4) << "red's luminance";
    EXPECT_FALSE(PixelBuffer::fromImage(Image(), 4, 4, PixelFormat::bgra32));
    EXPECT_EQ(PixelBuffer::create(0, 4, PixelFormat::bgra32), nullptr);
}

namespace {
// The exit status tells which step failed (0: both held).
void scalerLoadedByTheFirstConversion()
{
    // Drawn before the first look at the loaded libraries, so the check also shows that making a
    // picture does not bring the scaler in.
    Image image = ImageRenderer({ 8, 8 }).image([](GraphicsContext& g) { g.fillRect({ 0, 0, 8, 8 }); });
    // Status 2: the library was there before any conversion, so the second step would prove
    // nothing.
    if (test::libraryLoaded("libswscale"))
        std::exit(2);
    auto frame = PixelBuffer::fromImage(image, 8, 8, PixelFormat::yuv420BiPlanar);
    // Status 3 covers both a failed conversion and one that did not load the library. The function
    // always ends in exit, as EXPECT_EXIT needs the child process to end by itself.
    std::exit(!frame.isError() && test::libraryLoaded("libswscale") ? 0 : 3);
}
}

// Pixels are scaled by a module of their own: libswscale is loaded by the first conversion, not with pictures.
TEST(PixelBufferTest, TheScalerIsLoadedByTheFirstConversion)
{
    // In this style the child runs the test program afresh for this one test. A plain fork would
    // inherit a library that earlier conversions had already loaded, and the child would end with
    // 2.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(scalerLoadedByTheFirstConversion(), ::testing::ExitedWithCode(0), "");
}

TEST(PixelBufferTest, AYuvFrameIsReadInItsOwnRange)
{
    // The same bytes, luma 235 on the left and 16 on the right, neutral chroma: white and black in the video range,
    // light and dark grey in the full one.
    for (auto range : { YuvRange::video, YuvRange::full }) {
        auto frame = PixelBuffer::create(8, 4, PixelFormat::yuv422Planar, range);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->planeCount(), 3);
        // 4:2:2 halves the chroma across but not down: 8 by 4 pixels have chroma planes of 4 by 4.
        EXPECT_EQ(frame->planeWidth(1), 4);
        EXPECT_EQ(frame->planeHeight(1), 4);
        // Rows are found by bytesPerRow and not by the width, since a row may be padded. Each
        // plane has its own.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x)
                frame->planeData(0)[y * frame->bytesPerRow(0) + x] = x < 4 ? 235 : 16;
            for (int p = 1; p < 3; ++p)
                for (int x = 0; x < 4; ++x)
                    frame->planeData(p)[y * frame->bytesPerRow(p) + x] = 128;
        }
        auto image = frame->toImage();
        ASSERT_FALSE(image.isError());
        // In the video range luma 16 is black and 235 white. In the full range the same bytes are
        // plain fractions, about 0.92 and 0.06. Chroma of 128 adds no colour, so all three
        // channels equal the luma.
        double light = range == YuvRange::video ? 1 : 235 / 255.0, dark = range == YuvRange::video ? 0 : 16 / 255.0;
        expectNear(image.value().pixelColor(1, 1), Color::rgba(light, light, light), 0.02);
        expectNear(image.value().pixelColor(6, 1), Color::rgba(dark, dark, dark), 0.02);
    }
}

TEST(PixelBufferTest, APoolHandsOutOnlyBuffersNobodyElseHolds)
{
    gfx::PixelBufferPool pool(2);
    auto first = pool.take(8, 4);
    ASSERT_TRUE(first);
    // A mark to recognise the buffer by when it comes round again.
    first->planeData(0)[0] = 7;
    auto second = pool.take(8, 4);
    EXPECT_NE(second, first) << "the first is still held";
    // Kept as a bare address, since another shared pointer would count as a holder and the pool
    // could not hand the buffer out again.
    const PixelBuffer* firstAddress = first.get();
    first.reset();
    auto again = pool.take(8, 4);
    EXPECT_EQ(again.get(), firstAddress) << "let go, it is reused";
    EXPECT_EQ(again->planeData(0)[0], 7) << "as it was left, not cleared";
    // Beyond what it keeps, buffers are made and dropped; another size replaces the free ones.
    auto third = pool.take(8, 4);
    EXPECT_TRUE(third && third != again && third != second);
    again.reset();
    second.reset();
    // 16 by 2 has as many pixels as 8 by 4, so a pool that matched free buffers by their amount of
    // memory alone would return one with the wrong width.
    auto other = pool.take(16, 2);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->width(), 16);
    // A size with a zero side yields no buffer, just as PixelBuffer::create gives null for one.
    EXPECT_FALSE(pool.take(0, 2));
}

TEST(PixelBufferTest, ARefusingPoolHoldsItsBoundAndReusesWhatIsLetGo)
{
    // With refuse, the count is a bound on the buffers in existence and not just on those kept:
    // take returns null when both are held, where the pool in the test above makes an extra one.
    gfx::PixelBufferPool pool(2, gfx::PixelBufferPool::WhenAllHeld::refuse);
    auto first = pool.take(8, 4, PixelFormat::yuv420Planar);
    auto second = pool.take(8, 4, PixelFormat::yuv420Planar);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(pool.take(8, 4, PixelFormat::yuv420Planar)) << "both are held: no third is made";
    const PixelBuffer* secondAddress = second.get();
    second.reset();
    auto again = pool.take(8, 4, PixelFormat::yuv420Planar);
    EXPECT_EQ(again.get(), secondAddress) << "let go, it is reused";
    EXPECT_FALSE(pool.take(8, 4, PixelFormat::yuv420Planar));
    // Another size replaces a free buffer, within the bound still.
    again.reset();
    auto other = pool.take(16, 2, PixelFormat::yuv420Planar);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->width(), 16);
    // The bound counts buffers of every size together: the 8 by 4 one still held in first and the
    // 16 by 2 one in other fill both places.
    EXPECT_FALSE(pool.take(16, 2, PixelFormat::yuv420Planar));
}

TEST(PixelBufferTest, APoolThatLetsGoKeepsNothingAndItsHoldersKeepTheirs)
{
    gfx::PixelBufferPool pool(3);
    auto held = pool.take(8, 4);
    // The shared pointer that take returns is gone at the end of this statement, so the pool is
    // left as the only owner. The weak pointer watches the buffer without holding it. As held is
    // still taken, this is a second buffer.
    std::weak_ptr<PixelBuffer> idle = pool.take(8, 4);
    ASSERT_TRUE(held);
    ASSERT_FALSE(idle.expired()) << "kept by the pool for the next take";
    held->planeData(0)[0] = 9;
    pool.letGo();
    EXPECT_TRUE(idle.expired()) << "a buffer nobody holds is freed";
    EXPECT_EQ(held->planeData(0)[0], 9) << "a held one stays as it is";
    // Watches the held buffer past its last holder. Had the pool kept a reference through letGo,
    // the buffer would outlive the reset on the next line.
    std::weak_ptr<PixelBuffer> wasHeld = held;
    held.reset();
    EXPECT_TRUE(wasHeld.expired()) << "and is freed once let go, not kept";
    auto next = pool.take(8, 4);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->width(), 8) << "the pool makes buffers again";
}

namespace gfx {
namespace {

/// The JPEG with an EXIF block naming the orientation put after its start marker, in either byte order.
std::vector<std::uint8_t> withExifOrientation(std::vector<std::uint8_t> jpeg, int orientation, bool littleEndian)
{
    // Writes go to the vector passed in, in the byte order chosen for the whole block: 0x0112 is
    // 0x12, 0x01 in little-endian and 0x01, 0x12 in big-endian.
    auto u16 = [&](std::vector<std::uint8_t>& out, int value) {
        if (littleEndian) {
            out.push_back(std::uint8_t(value));
            out.push_back(std::uint8_t(value >> 8));
        } else {
            out.push_back(std::uint8_t(value >> 8));
            out.push_back(std::uint8_t(value));
        }
    };
    // Both the halves and the bytes within them change places with the byte order, so 8 comes out
    // as 8, 0, 0, 0 or as 0, 0, 0, 8.
    auto u32 = [&](std::vector<std::uint8_t>& out, std::uint32_t value) {
        if (littleEndian) {
            u16(out, int(value & 0xffff));
            u16(out, int(value >> 16));
        } else {
            u16(out, int(value >> 16));
            u16(out, int(value & 0xffff));
        }
    };
    std::vector<std::uint8_t> tiff;
    // The block is a small TIFF file. II or MM states the byte order, 42 marks the format, and 8
    // is the offset of the directory, which follows straight after this eight-byte header.
    tiff.push_back(littleEndian ? 'I' : 'M');
    tiff.push_back(littleEndian ? 'I' : 'M');
    u16(tiff, 42);
    u32(tiff, 8);
    // A directory of one entry: tag 0x0112 (orientation), type 3 (a 16-bit number), count 1. The
    // value field is four bytes wide, so the orientation fills the first two and a zero pads the
    // rest. The last zero says that no directory follows.
    u16(tiff, 1);
    u16(tiff, 0x0112);
    u16(tiff, 3);
    u32(tiff, 1);
    u16(tiff, orientation);
    u16(tiff, 0);
    u32(tiff, 0);
    std::vector<std::uint8_t> segment { 0xff, 0xe1 };
    // The length counts its own two bytes, the six of the Exif name and the 26 of the TIFF block,
    // 34 in all. JPEG lengths are big-endian whatever order the block inside uses.
    int length = int(2 + 6 + tiff.size());
    segment.push_back(std::uint8_t(length >> 8));
    segment.push_back(std::uint8_t(length));
    // The explicit length keeps the two zero bytes, at the first of which a plain string would
    // end.
    for (char c : std::string_view("Exif\0\0", 6))
        segment.push_back(std::uint8_t(c));
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The start marker is the first two bytes and has to stay first, so the segment goes in right
    // behind it. The JPEG must be at least that long.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

TEST(ImageTest, APhotographIsTurnedTheWayItsCameraWasHeld)
{
    // Stored pixels: red on the left, blue on the right, 64 by 32.
    Image stored = ImageRenderer({ 64, 32 }, 1, ImageOpacity::opaque).image([](GraphicsContext& g) {
        g.setFillColor(Color::rgba(1, 0, 0));
        g.fillRect({ 0, 0, 32, 32 });
        g.setFillColor(Color::rgba(0, 0, 1));
        g.fillRect({ 32, 0, 32, 32 });
    });
    auto jpeg = stored.jpegData(0.95);
    ASSERT_FALSE(jpeg.isError());
    const Color red = Color::rgba(1, 0, 0), blue = Color::rgba(0, 0, 1);
    struct Case {
        const char* why;
        int orientation;
        bool littleEndian;
        int width, height;
        Point redAt, blueAt;
    };
    // For orientation 6 the stored 64 by 32 pixels are turned a quarter clockwise: the picture
    // becomes 32 by 64 and the red left side its top, so red is looked for at (16, 10) and blue at
    // (16, 54). Orientation 8 turns the other way and puts red at the bottom. The last case uses
    // 9, outside the defined values 1 to 8.
    const Case cases[] = {
        { "upright", 1, false, 64, 32, { 10, 16 }, { 54, 16 } },
        { "upside down", 3, true, 64, 32, { 54, 16 }, { 10, 16 } },
        { "held on its side, turned clockwise", 6, false, 32, 64, { 16, 10 }, { 16, 54 } },
        { "held on its other side", 8, true, 32, 64, { 16, 54 }, { 16, 10 } },
        { "mirrored", 2, false, 64, 32, { 54, 16 }, { 10, 16 } },
        { "an orientation that is none: as stored", 9, false, 64, 32, { 10, 16 }, { 54, 16 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto decoded = Image::decode(withExifOrientation(jpeg.value(), c.orientation, c.littleEndian));
        ASSERT_FALSE(decoded.isError());
        const auto& image = decoded.value();
        EXPECT_EQ(image.orientation(), ImageOrientation::up) << "the pixels themselves are upright";
        EXPECT_EQ(image.pixelWidth(), c.width);
        EXPECT_EQ(image.pixelHeight(), c.height);
        expectNear(image.pixelColor(int(c.redAt.x), int(c.redAt.y)), red, 0.08);
        expectNear(image.pixelColor(int(c.blueAt.x), int(c.blueAt.y)), blue, 0.08);
        // Saved and read again, the width must still be the turned one. A turn that was only noted
        // beside the pixels could be lost or applied twice on the way.
        auto png = image.pngData();
        ASSERT_FALSE(png.isError());
        EXPECT_EQ(Image::decode(png.value()).value().pixelWidth(), c.width) << "and stay so when saved";
    }
    // A block cut short is read no further than it goes.
    auto cut = withExifOrientation(jpeg.value(), 6, false);
    // Byte 5 is the low byte of the segment's length, after the start marker, the segment marker
    // and the high byte. Down from 34 to 12, the segment ends four bytes into the TIFF block,
    // before the directory that names the orientation.
    cut[5] = 12;
    auto decoded = Image::decode(cut);
    // Both refusing the file and opening it are accepted. If it opens, a width of 64 shows that
    // the orientation beyond the stated end was not used, as a turned picture would be 32 wide.
    if (!decoded.isError()) {
        EXPECT_EQ(decoded.value().pixelWidth(), 64);
    }
}

}
}

TEST(ImageTest, AJpegKeptForPrintDecodesItsPixelsOnlyWhenTheyAreRead)
{
    std::vector<std::uint8_t> rgba(640 * 360 * 4);
    // Every fourth byte is an opaque alpha. The others vary along the row and shift by 3 from one
    // row to the next (2560 bytes are one row), so the picture has detail everywhere and a
    // misplaced or missing row would show.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = i % 4 == 3 ? 255 : std::uint8_t((i * 7 + i / 2560 * 3) & 0xff);
    auto jpeg = Image::fromRGBA(rgba.data(), 640, 360, 640 * 4).jpegData(0.85).value();
    // Decoded at once, as the reference for every later comparison of pixels.
    auto eager = Image::decode(jpeg).value();

    // The scale of 2 makes the 640 pixels 320 points wide. Size and encoding are asked for first,
    // ahead of anything that reads the pixels.
    auto kept = Image::decodeKeepingEncoding(jpeg, 2);
    ASSERT_FALSE(kept.isError()) << kept.error().message;
    const Image& picture = kept.value();
    EXPECT_EQ(picture.pixelWidth(), 640);
    EXPECT_EQ(picture.pixelHeight(), 360);
    EXPECT_DOUBLE_EQ(picture.size().width, 320);
    ASSERT_TRUE(picture.hasPrintEncoding());
    EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), picture.printEncoding().begin(), picture.printEncoding().end()));

    // Read, drawn on a screen or shrunk, its pixels are the decoder's, and it keeps its encoding.
    EXPECT_EQ(picture.rgbaBytes(), eager.rgbaBytes());
    auto drawn = [](const Image& image) {
        return ImageRenderer({ 160, 90 }).image([&](GraphicsContext& g) { g.drawImage(image, { 0, 0, 160, 90 }); });
    };
    // A fresh picture is made here and for the shrinking below, so drawing and shrinking each have
    // to obtain the pixels themselves. The one above has had them read already.
    EXPECT_EQ(drawn(Image::decodeKeepingEncoding(jpeg).value()).rgbaBytes(), drawn(eager).rgbaBytes());
    // 100 points at 144 dots an inch make 200 pixels across, less than a third of the original, so
    // this goes through real shrinking.
    EXPECT_EQ(Image::decodeKeepingEncoding(jpeg).value().forPrint({ 100, 56.25 }, 144).rgbaBytes(),
        eager.forPrint({ 100, 56.25 }, 144).rgbaBytes());
    EXPECT_TRUE(picture.hasPrintEncoding());

    // Refused as it is read: cut short, or larger than allowed.
    std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2));
    // The damage has to show up in this call, even though nobody has asked for the pixels yet.
    EXPECT_TRUE(Image::decodeKeepingEncoding(cut).isError());
    EXPECT_TRUE(Image::decodeKeepingEncoding(jpeg, 1, ImageLimits { 320, 320, 320 * 320 }).isError());
}
