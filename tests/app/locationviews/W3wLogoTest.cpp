// The three-word logo: its proportions, its picture and its white ground.
#include "app/locationviews/W3wLogo.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

// Checks the logo's geometry from its frames, then its look from pixels of a rendering at scale 2,
// which is also written as a PNG. The logo keeps the origin and width it is given and works out
// its own height.
TEST(W3wLogoTest, HeightFollowsTheWidthAndThePictureSitsAtTheLeft)
{
    auto logo = W3wLogo::create({ 10, 20, 300, 300 });
    EXPECT_EQ(logo->frame().minX(), 10);
    EXPECT_EQ(logo->frame().minY(), 20);
    EXPECT_EQ(logo->frame().width(), 300);
    // The 300 passed as height is replaced: the width alone decides.
    EXPECT_NEAR(logo->frame().height(), 50.46, 0.01);
    ASSERT_TRUE(logo->imageView());
    // The picture fills the height and is about four times as wide as high, which leaves some 98
    // points of white at the right.
    EXPECT_NEAR(logo->imageView()->frame().width(), 201.8, 0.05);
    EXPECT_NEAR(logo->imageView()->frame().height(), logo->frame().height(), 1e-9);
    EXPECT_EQ(logo->imageView()->frame().minX(), 0);
    EXPECT_NEAR(logo->imageView()->frame().minY(), 0, 1e-9);
    EXPECT_EQ(logo->backgroundColor(), gfx::Color::white());
    EXPECT_EQ(logo->imageView()->backgroundColor(), gfx::Color::white());
    EXPECT_FALSE(logo->imageView()->image().isNull()) << "the picture comes from the program's resources";
}

TEST(W3wLogoTest, PictureAtTheLeftAndWhiteGroundAtTheRight)
{
    auto logo = W3wLogo::create({ 0, 0, 300, 0 });
    auto image = logo->renderImage(2);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(image.writePng(folder / "w3wlogo-300.png").isError());

    // Pixel (14, 14) is point (7, 7), inside the mark.
    gfx::Color mark = image.pixelColor(14, 14);
    EXPECT_GT(mark.red(), 0.8) << "the red square of the mark: " << mark;
    EXPECT_LT(mark.green(), 0.3) << mark;
    // Pixel 560 is point 280, past the picture's right edge at about 202.
    EXPECT_EQ(image.pixelColor(560, 50), gfx::Color::white()) << "the ground beyond the picture";
}

}
}
