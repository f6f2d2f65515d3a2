// Pictures people have: colour profiles brought to sRGB, HEIC and WebP opened, damaged and oversized ones refused.

#include "platform/graphics/Image.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

using namespace gfx;

namespace {

/// A picture of tests/fixtures/graphics. Each is one colour: sRGB's (200, 60, 40), or the same colour written in
/// Display P3 (185, 71, 50) or Adobe RGB's (60, 160, 90) as (102, 159, 94), with the profile of its space embedded
/// (a JPEG's APP2, a PNG's iCCP, a HEIC's colour property, a WebP's ICCP chunk). The profiles were made with
/// Little CMS; the HEIC with heif-enc, the WebP files with cwebp and webpmux. The "-nclx", "-pq" and "-hlg" HEICs
/// give their colours by code points instead (an nclx colour box, written by libheif's encoder called directly, as
/// heif-enc leaves the box out): sRGB's brick as itself, in Display P3, and in BT.2020 with PQ (123, 87, 68: the
/// brick's light at 203 cd/m² for white) and with HLG (139, 65, 41: white at 75% of the signal), and a grey of
/// 1000 cd/m² in PQ (192 in each channel).
std::vector<std::uint8_t> fixture(std::string_view name)
{
    std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / "tests/fixtures/graphics" / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

struct Rgb {
    int red, green, blue;
};

void expectColour(const Image& image, Rgb want, int tolerance, int alpha = 255)
{
    auto rgba = image.rgbaBytes();
    ASSERT_EQ(rgba.size(), std::size_t(image.pixelWidth()) * image.pixelHeight() * 4);
    // Every pixel, so a picture converted only in part is caught.
    int worst = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        worst = std::max({ worst, std::abs(rgba[i] - want.red), std::abs(rgba[i + 1] - want.green),
            std::abs(rgba[i + 2] - want.blue) });
        ASSERT_EQ(rgba[i + 3], alpha);
    }
    EXPECT_LE(worst, tolerance) << "first pixel " << int(rgba[0]) << ", " << int(rgba[1]) << ", " << int(rgba[2]);
}

long peakMemoryKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}

TEST(PictureFormsTest, EveryPictureOpensInTheProgramsOwnColours)
{
    const Rgb brick { 200, 60, 40 }, leaf { 60, 160, 90 };
    struct Case {
        const char* file;
        int side;
        Rgb want;
        int tolerance;
        bool damagedProfile;
        int alpha = 255;
    };
    const Case cases[] = {
        { "srgb-untagged.jpg", 16, brick, 2, false },
        { "srgb-tagged.jpg", 16, brick, 2, false },
        // Unconverted, these would be off by 15 steps and more.
        { "display-p3.jpg", 16, brick, 3, false },
        { "display-p3.png", 16, brick, 2, false },
        // Half transparent: its colour converted, not its coverage (a step more for the premultiplied pixels).
        { "display-p3-half-clear.png", 16, brick, 3, false, 128 },
        { "adobe-rgb.jpg", 16, leaf, 3, false },
        // Its profile's tags are overwritten: the picture opens with its values taken as sRGB.
        { "damaged-profile.jpg", 16, brick, 2, true },
        { "display-p3.heic", 64, brick, 5, false },
        // Unconverted, these would be off by 14 steps and more, the HDR ones by 60 and more; light brighter than
        // the reference white (a grey at 1000 cd/m²) is clipped to white.
        { "srgb-nclx.heic", 64, brick, 2, false },
        { "display-p3-nclx.heic", 64, brick, 3, false },
        { "bt2020-pq.heic", 64, brick, 5, false },
        { "bt2020-hlg.heic", 64, brick, 4, false },
        { "bt2020-pq-1000-nits.heic", 64, { 255, 255, 255 }, 1, false },
        { "srgb.webp", 64, brick, 1, false },
        { "display-p3.webp", 64, brick, 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        test::ConsoleCapture console;
        auto size = imagePixelSize(bytes);
        ASSERT_FALSE(size.isError()) << size.error().message;
        EXPECT_EQ(size.value(), std::make_pair(c.side, c.side));
        auto decoded = Image::decode(bytes);
        ASSERT_FALSE(decoded.isError()) << decoded.error().message;
        EXPECT_EQ(decoded.value().pixelWidth(), c.side);
        EXPECT_EQ(decoded.value().pixelHeight(), c.side);
        expectColour(decoded.value(), c.want, c.tolerance, c.alpha);
        EXPECT_EQ(console.contains("colour profile is damaged"), c.damagedProfile);
        // Kept for print, a JPEG in another space is converted too, and its bytes (which a page would embed as
        // sRGB) are not kept as its encoding.
        auto kept = Image::decodeKeepingEncoding(bytes);
        ASSERT_FALSE(kept.isError()) << kept.error().message;
        expectColour(kept.value(), c.want, c.tolerance, c.alpha);
        if (kept.value().hasPrintEncoding()) {
            auto encoding = kept.value().printEncoding();
            auto reread = Image::decode(std::vector<std::uint8_t>(encoding.begin(), encoding.end()));
            ASSERT_FALSE(reread.isError());
            expectColour(reread.value(), c.want, c.tolerance + 2);
        }
    }
}

TEST(PictureFormsTest, ADamagedHeicOrWebPIsAClearError)
{
    auto heic = fixture("display-p3.heic");
    auto webp = fixture("display-p3.webp");
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
        bytes.resize(std::min(keep, bytes.size()));
        return bytes;
    };
    auto scrambled = [](std::vector<std::uint8_t> bytes, std::size_t from) {
        for (std::size_t i = from; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t(i * 37 + 11);
        return bytes;
    };
    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
        const char* form;
    };
    const Case cases[] = {
        { "a HEIC cut in half", cut(heic, heic.size() / 2), "HEIC" },
        { "a HEIC with nothing after its file type", cut(heic, 32), "HEIC" },
        { "a HEIC whose boxes are noise", scrambled(heic, 32), "HEIC" },
        { "a WebP cut in half", cut(webp, webp.size() / 2), "WebP" },
        { "a WebP with nothing after its signature", cut(webp, 12), "WebP" },
        { "a WebP whose chunks are noise", scrambled(webp, 12), "WebP" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto decoded = Image::decode(c.bytes);
        ASSERT_TRUE(decoded.isError());
        EXPECT_EQ(decoded.error().code, pf::ErrorCode::malformed);
        EXPECT_NE(decoded.error().message.find(c.form), std::string::npos) << decoded.error().message;
        EXPECT_TRUE(Image::decodeKeepingEncoding(c.bytes).isError());
    }
}

TEST(PictureFormsTest, AnOversizedHeicOrWebPIsRefusedBeforeItIsDecoded)
{
    // Within a use's cap these open; a cap smaller than they are refuses them.
    const ImageLimits small { 32, 32, 32 * 32 };
    for (const char* file : { "display-p3.heic", "srgb.webp", "display-p3.webp" }) {
        SCOPED_TRACE(file);
        auto decoded = Image::decode(fixture(file), 1, small);
        ASSERT_TRUE(decoded.isError());
        EXPECT_NE(decoded.error().message.find("too large"), std::string::npos) << decoded.error().message;
    }
    // Files that claim 20000×20000 and 16384×16384 pixels, their data a small picture's, are refused from what
    // they say without a picture-sized allocation.
    auto heic = fixture("display-p3.heic");
    auto ispe = std::search(heic.begin(), heic.end(), std::begin("ispe"), std::end("ispe") - 1);
    ASSERT_NE(ispe, heic.end());
    for (std::size_t at : { 8u, 12u }) { // After the box's version and flags: width, then height.
        auto* field = &*(ispe + 4 + long(at) - 4);
        field[0] = 0, field[1] = 0, field[2] = 0x4e, field[3] = 0x20;
    }
    auto webp = fixture("srgb.webp");
    ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(&webp[12]), 4), "VP8L");
    webp[21] = 0xff, webp[22] = 0xff, webp[23] = 0xff, webp[24] = std::uint8_t(webp[24] | 0x0f);
    const long before = peakMemoryKilobytes();
    for (const auto& [claimed, side] : { std::pair { heic, 20000 }, std::pair { webp, 16384 } }) {
        auto size = imagePixelSize(claimed);
        ASSERT_FALSE(size.isError()) << size.error().message;
        EXPECT_EQ(size.value(), std::make_pair(side, side));
        for (auto limits : { ImageLimits::standard(), ImageLimits::thumbnail(), ImageLimits::mapTile() }) {
            auto decoded = Image::decode(claimed, 1, limits);
            ASSERT_TRUE(decoded.isError());
            EXPECT_NE(decoded.error().message.find("too large"), std::string::npos) << decoded.error().message;
        }
    }
    EXPECT_LT(peakMemoryKilobytes() - before, 64 * 1024) << "no picture-sized allocation was made";
}
