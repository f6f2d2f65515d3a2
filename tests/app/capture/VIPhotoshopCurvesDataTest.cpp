/*
 * Feeds hand-written curve bytes to VIPhotoshopCurvesData and checks the points, the named
 * channels, the archive round trip and the inputs that yield no object. The byte lists follow one
 * layout: big-endian 16-bit numbers giving the version, the curve count, then for each curve its
 * point count and its points. One test writes such bytes to a temporary file and follows them into
 * a tone curve filter. The last test covers LookUpGroup, which recolours a picture through a
 * lookup image. Tests that decode curves hold a ConsoleCapture, since decoding prints the curve
 * count.
 */
#include "app/capture/VIPhotoshopCurvesData.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/capture/LookUpGroup.h"
#include "platform/imaging/ToneCurveFilter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Takes ints so that computed values such as c * 10 can stand in the braces, where a list of
// std::uint8_t would reject them as narrowing. Each value keeps only its low eight bits, so 256
// would become 0.
std::vector<std::uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

}

TEST(VIPhotoshopCurvesDataTest, ReadsCurvesAsPointsFromZeroToOne)
{
    test::ConsoleCapture console;
    // Reads as version 1, one curve, two points: 0/0 and 255/255.
    auto one = orv::VIPhotoshopCurvesData::createWithData(bytes({ 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 255, 0, 255 }));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->version(), 1);
    ASSERT_TRUE(one->RGBCompositeCurvePoints());
    // The expected end point repeats the float product instead of saying 1, so that its rounding
    // agrees with the scaled value.
    EXPECT_EQ(*one->RGBCompositeCurvePoints(),
        (orv::VIPhotoshopCurvesData::Curve { { 0, 0 }, { 1.0f * 255 * 0.003921569f, 255 * 0.003921569f } }));
    EXPECT_FALSE(one->redCurvePoints());
    EXPECT_FALSE(one->blueCurvePoints());
    EXPECT_TRUE(console.contains("total curves 1"));

    // One point, stored as 64 and then 128. The first number is the output and becomes y (about
    // 0.251), the second is the input and becomes x (about 0.502).
    auto point = orv::VIPhotoshopCurvesData::createWithData(bytes({ 0, 4, 0, 1, 0, 1, 0, 64, 0, 128 }));
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->curves()[0][0].x, 128 / 255.0, 1e-6) << "the input comes second in the file";
    EXPECT_NEAR(point->curves()[0][0].y, 64 / 255.0, 1e-6);

    // A declared count of zero is valid and gives an object without curves, while data with no
    // bytes at all gives no object.
    auto none = orv::VIPhotoshopCurvesData::createWithData(bytes({ 0, 4, 0, 0 }));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->curves().empty());
    EXPECT_TRUE(console.contains("total curves 0"));
    EXPECT_FALSE(orv::VIPhotoshopCurvesData::createWithData({}));
}

TEST(VIPhotoshopCurvesDataTest, KeepsEveryCurveAndStopsAtATruncatedOne)
{
    test::ConsoleCapture console;
    std::vector<std::uint8_t> five = bytes({ 0, 4, 0, 5 });
    for (int c = 0; c < 5; ++c) {
        // Curve c holds a single point with output c * 10 and input c * 20. The largest value is
        // 80, so the high byte can stay 0.
        auto curve = bytes({ 0, 1, 0, c * 10, 0, c * 20 });
        five.insert(five.end(), curve.begin(), curve.end());
    }
    auto all = orv::VIPhotoshopCurvesData::createWithData(five);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->curves().size(), 5u);
    ASSERT_TRUE(all->blueCurvePoints());
    // Blue is the fourth curve, after composite, red and green. Its index is 3, so its output is 3
    // * 10 = 30.
    EXPECT_NEAR(all->blueCurvePoints()->front().y, 30 / 255.0, 1e-6);

    // Declares three curves of two points; the data ends inside the second.
    auto cut
        = orv::VIPhotoshopCurvesData::createWithData(bytes({ 0, 4, 0, 3, 0, 2, 0, 0, 0, 0, 0, 9, 0, 9, 0, 2, 0, 1 }));
    ASSERT_TRUE(cut);
    // The second curve promises two points but ends after the first output. It is dropped whole
    // rather than kept short, and the complete curve before it survives.
    EXPECT_EQ(cut->curves().size(), 1u);
}

TEST(VIPhotoshopCurvesDataTest, ArchivesAndRestoresTheSameCurves)
{
    test::ConsoleCapture console;
    auto original
        = orv::VIPhotoshopCurvesData::createWithData(bytes({ 0, 2, 0, 1, 0, 2, 0, 0, 0, 10, 0, 200, 0, 255 }));
    auto archived = original->archive();
    // Stops here on an error, because value() below needs a successful result.
    ASSERT_FALSE(archived.isError());
    auto restored = orv::VIPhotoshopCurvesData::createWithArchive(archived.value());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->version(), 2);
    EXPECT_EQ(restored->curves(), original->curves());
    EXPECT_EQ(original->copy(), original);
    EXPECT_FALSE(orv::VIPhotoshopCurvesData::createWithArchive(bytes({ 1, 2, 3 })));
}

TEST(VIPhotoshopCurvesDataTest, ToneCurveFilterTakesTheFilesCurves)
{
    test::TempHome home;
    test::ConsoleCapture console;
    auto path = home.path() / "invert.acv";
    {
        // Two curves: the composite maps input 0 to 255 and input 255 to 0, and red maps both ends
        // to themselves. Green and blue are left out.
        auto data = bytes({ 0, 4, 0, 2, 0, 2, 0, 255, 0, 0, 0, 0, 0, 255, 0, 2, 0, 0, 0, 0, 0, 255, 0, 255 });
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    auto filter = orv::toneCurveFilterWithPhotoshopCurves(path);
    EXPECT_EQ(filter->rgbCompositeControlPoints().size(), 2u);
    EXPECT_NEAR(filter->rgbCompositeControlPoints()[0].y, 1, 1e-6) << "the composite curve inverts";
    EXPECT_EQ(filter->redControlPoints().size(), 2u);
    EXPECT_TRUE(filter->greenControlPoints().empty()) << "a curve the file lacks stays straight";
    // A file that cannot be read still yields a filter, only without control points, so callers
    // get an object either way.
    auto missing = orv::toneCurveFilterWithPhotoshopCurves(home.path() / "missing.acv");
    EXPECT_TRUE(missing->rgbCompositeControlPoints().empty());
}

TEST(LookUpGroupTest, IdentityLookupImageReturnsThePictureAndOthersRecolourIt)
{
    auto identity = orv::LookUpGroup::create(orv::identityLookupImage());
    ASSERT_TRUE(identity);
    // Four opaque RGBA pixels. At 2 × 2 that makes rows of 2 * 4 = 8 bytes, the last argument of
    // fromRGBA.
    std::vector<std::uint8_t> rgba { 200, 90, 30, 255, 10, 20, 250, 255, 0, 0, 0, 255, 255, 255, 255, 255 };
    auto picture = gfx::Image::fromRGBA(rgba.data(), 2, 2, 8);
    auto same = identity->imageByFiltering(picture);
    ASSERT_TRUE(same);
    auto rgbaOut = same->rgbaBytes();
    for (std::size_t i = 0; i < rgba.size(); ++i)
        EXPECT_NEAR(rgbaOut[i], rgba[i], 1) << i;
    auto blackAndWhite = orv::LookUpGroup::create(orv::builtInLookImage("GreatWhite"));
    // The first pixel goes in as 200, 90, 30, so nearly equal red and blue afterwards can only
    // come from the look.
    auto grey = blackAndWhite->imageByFiltering(picture)->pixelColor(0, 0);
    EXPECT_NEAR(grey.red(), grey.blue(), 0.01);
    // A 10 × 10 image is not accepted as a lookup table, and an unknown name gives no group
    // either.
    EXPECT_FALSE(orv::LookUpGroup::create(gfx::Image::blank(10, 10)));
    EXPECT_FALSE(orv::LookUpGroup::createNamed("no such look"));
}
