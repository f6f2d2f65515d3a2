// The image colour sampler: fitting the image, the pixel under the dropper into the touched box, the magnifier.

#include "app/looks/ImageColorPicker.h"
#include "app/looks/PaletteView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

// Left half pure red, right half pure blue, a green pixel at (30, 10).
gfx::Image halves(gfx::Size size, double scale = 1)
{
    // The fills are given in points and later ones cover earlier ones, so the green point must be
    // drawn last. With scale 2 a size of 200 by 100 makes a bitmap of 400 by 200 pixels.
    return gfx::ImageRenderer(size, scale).image([&](gfx::GraphicsContext& context) {
        context.setFillColor(gfx::Color::pureRed());
        context.fillRect({ 0, 0, size.width / 2, size.height });
        context.setFillColor(gfx::Color::pureBlue());
        context.fillRect({ size.width / 2, 0, size.width / 2, size.height });
        context.setFillColor(gfx::Color::pureGreen());
        context.fillRect({ 30, 10, 1, 1 });
    });
}

// Places the sampler over a whole 400 by 300 window. `box` stands in for a palette box: it is
// never added to the window, and the tests only watch its background colour.
struct ImageColorPickerTest : test::LooksFixture {
    std::shared_ptr<orv::ImageColorPicker> sampler;
    std::shared_ptr<ui::View> box = ui::View::create({ 0, 0, 40, 40 });

    void SetUp() override
    {
        LooksFixture::SetUp();
        window = ui::Window::create({ 400, 300 }, 1);
        window->tick(now());
        sampler = orv::ImageColorPicker::create({ 0, 0, 400, 300 });
        window->addSubview(sampler);
        // White occurs nowhere in the test picture, so a changed box proves that a sample was
        // taken.
        box->setBackgroundColor(gfx::Color::white());
        advance(1 / 60.0);
    }
};

}

TEST_F(ImageColorPickerTest, TheDropperSamplesThePixelUnderItsCentreIntoTheTouchedBox)
{
    sampler->updateForImage(halves({ 200, 100 }));
    // The factors are 400/200 = 2 and 300/100 = 3; the smaller one wins, so a view point is twice
    // its image point.
    EXPECT_EQ(sampler->imageView()->frame(), (gfx::Rect { 0, 0, 400, 200 })) << "a wide image fits the width";
    sampler->boxTouched(box);
    EXPECT_EQ(box->backgroundColor(), gfx::Color::white()) << "a touch alone samples nothing";
    advance(0.5);
    EXPECT_DOUBLE_EQ(sampler->draggableView()->alpha(), 1);

    // Drag the dropper from its place in the middle onto the left half.
    gfx::Point start = sampler->draggableView()->center();
    press(start);
    move({ start.x - 50, start.y });
    // View point (100, 50) is image point (50, 25), left of the colour change at 100.
    move({ 100, 50 });
    lift({ 100, 50 });
    EXPECT_EQ(sampler->draggableView()->center(), (gfx::Point { 100, 50 }));
    EXPECT_EQ(box->backgroundColor(), gfx::Color::pureRed());
    EXPECT_EQ(sampler->rgbLabel()->text(), "R: 255\nG:0\nB:0");

    sampler->dragDropperTo({ 60, 20 }); // image point (30, 10)
    EXPECT_EQ(box->backgroundColor(), gfx::Color::pureGreen());
    const auto& cells = *sampler->colorSwatches()->colors();
    // Five by five pixels around the sampled one, so index 12 is the centre and index 0 lies two
    // pixels left and two up, at (28, 8).
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells[12], gfx::Color::pureGreen()) << "the centre cell";
    EXPECT_EQ(cells[0], gfx::Color::pureRed());
}

TEST_F(ImageColorPickerTest, TheDropperStaysOnTheImageAndEdgesShowDarkGrey)
{
    sampler->updateForImage(halves({ 100, 200 }));
    // The factor is 300/200 = 1.5, so the width becomes 150, and (400 - 150) / 2 = 125 is left at
    // each side.
    EXPECT_EQ(sampler->imageView()->frame(), (gfx::Rect { 125, 0, 150, 300 })) << "a tall image fits the height";
    sampler->boxTouched(box);
    sampler->dragDropperTo({ 0, 150 });
    EXPECT_DOUBLE_EQ(sampler->draggableView()->center().x, 125) << "kept on the image's left edge";
    const auto& cells = *sampler->colorSwatches()->colors();
    // The cells run column by column: index 2 is the middle row of column -2, index 7 that of
    // column -1, and index 12 the sampled pixel at x = 0.
    EXPECT_EQ(cells[2], gfx::Color::darkGray()) << "column -2 lies outside";
    EXPECT_EQ(cells[7], gfx::Color::darkGray());
    EXPECT_EQ(cells[12], gfx::Color::pureRed());

    // The image's right edge maps to image x = 100, one past the last pixel, 99. A sample from the
    // right half would have turned the box blue.
    sampler->dragDropperTo({ 400, 150 });
    EXPECT_EQ(box->backgroundColor(), gfx::Color::pureRed()) << "the right edge is outside: the box keeps its colour";
    EXPECT_EQ(cells.size(), 25u);
}

TEST_F(ImageColorPickerTest, ANewImageIsSampledAndImagesAtOtherScalesReadByPoint)
{
    sampler->updateForImage(halves({ 200, 100 }));
    sampler->boxTouched(box);
    sampler->dragDropperTo({ 100, 50 });
    EXPECT_EQ(box->backgroundColor(), gfx::Color::pureRed());
    sampler->updateForImage(halves({ 200, 100 }, 2).withScale(2));
    sampler->dragDropperTo({ 300, 50 });
    // View x 300 is image point 150, which is pixel 300 of 400 and blue. Taking 150 for a pixel
    // would read red.
    EXPECT_EQ(box->backgroundColor(), gfx::Color::pureBlue());
    EXPECT_EQ(sampler->getPixelColor({ 50, 50 }), gfx::Color::pureRed());
    // Points run from 0 up to but not including 200, and a read outside yields no colour.
    EXPECT_FALSE(sampler->getPixelColor({ 200, 50 })) << "nothing outside the bitmap is read";
}

TEST_F(ImageColorPickerTest, TheMagnifierMovesOutOfTheDroppersWay)
{
    // This picture fills the view exactly, so the dropper can also go beneath the magnifier in the
    // corner.
    sampler->updateForImage(halves({ 200, 150 }));
    EXPECT_EQ(sampler->colorSwatches()->frame(), (gfx::Rect { 0, 0, 100, 100 }));
    // (60, 60) lies under the 100-point magnifier, which moves to the other top corner: its centre
    // is then 400 - 50 = 350.
    sampler->dragDropperTo({ 60, 60 });
    advance(1);
    EXPECT_EQ(sampler->colorSwatches()->center(), (gfx::Point { 350, 50 }));
    sampler->dragDropperTo({ 340, 60 });
    advance(1);
    EXPECT_EQ(sampler->colorSwatches()->center(), (gfx::Point { 50, 50 }));
    // The label with the colour values travels along with the magnifier.
    EXPECT_DOUBLE_EQ(sampler->rgbLabel()->center().x, 50);
}
