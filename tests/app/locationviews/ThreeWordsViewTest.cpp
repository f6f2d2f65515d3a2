// The three-word capsule: where its logo and label sit, its corners, and how it looks.
#include "app/locationviews/ThreeWordsView.h"

#include "app/locationviews/W3wLogo.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

// Builds the capsule at 400 by 60 points and checks it in two ways: by reading the frames and
// properties of its logo and label, and by rendering it and reading single pixels. The rendering
// test also writes two PNG files into the screenshots folder under the binary directory, creating
// the folder when needed.
TEST(ThreeWordsViewTest, LogoAndLabelSitInTheCapsule)
{
    auto view = ThreeWordsView::create({ 0, 0, 400, 60 });
    ASSERT_TRUE(view->logo());
    ASSERT_TRUE(view->threeWordsLabel());
    gfx::Rect logo = view->logo()->frame();
    EXPECT_DOUBLE_EQ(logo.minX(), 20);
    EXPECT_DOUBLE_EQ(logo.maxX(), 170);
    // The height comes from the logo's width: W3wLogoTest expects 50.46 for a width of 300, so 150
    // gives half of that.
    EXPECT_NEAR(logo.height(), 25.23, 0.01);
    EXPECT_NEAR(logo.midY(), 30, 1e-9) << "vertically centred";

    gfx::Rect label = view->threeWordsLabel()->frame();
    // The label starts 20 points before the logo's frame ends at 170. The logo's picture fills
    // only about two thirds of its frame and ends near 121, so the label overlaps plain white
    // ground.
    EXPECT_DOUBLE_EQ(label.minX(), 150);
    EXPECT_DOUBLE_EQ(label.maxX(), 390);
    EXPECT_DOUBLE_EQ(label.height(), 60);
    EXPECT_EQ(view->threeWordsLabel()->text(), "horse.cover.geranium");
    EXPECT_EQ(view->threeWordsLabel()->textColor(), gfx::Color::black());
    EXPECT_EQ(view->threeWordsLabel()->font().pointSize(), 15);
    EXPECT_TRUE(view->threeWordsLabel()->adjustsFontSizeToFitWidth());

    // Half the height of 60, which makes both ends half circles.
    EXPECT_DOUBLE_EQ(view->cornerRadius(), 30);
    EXPECT_EQ(view->backgroundColor(), gfx::Color::white());
}

TEST(ThreeWordsViewTest, LongAddressShrinksAndCornersAreClear)
{
    auto view = ThreeWordsView::create({ 0, 0, 400, 60 });
    view->threeWordsLabel()->setText("incomprehensibilities.counterrevolutionaries.uncharacteristically");
    EXPECT_LT(view->threeWordsLabel()->fittedFontSize(), 15);

    auto image = view->renderImage(2);
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(image.writePng(folder / "threewords-400x60-long.png").isError());
    // At scale 2, pixel (1, 1) lies within the first point of the corner, while (400, 10) is point
    // (200, 5): mid-width and near the top edge.
    EXPECT_LT(image.pixelColor(1, 1).alpha(), 0.1) << "outside the rounded corner";
    EXPECT_EQ(image.pixelColor(400, 10), gfx::Color::white()) << "the capsule's ground";

    // The capsule as a person sees it on a dark screen.
    auto ground = ui::View::create({ 0, 0, 440, 100 });
    ground->setBackgroundColor(gfx::Color::fromHex(0x2b2b2b));
    auto sample = ThreeWordsView::create({ 20, 20, 400, 60 });
    ground->addSubview(sample);
    EXPECT_FALSE(ground->renderImage(2).writePng(folder / "threewords-400x60.png").isError());
}

}
}
