// The colour tools on one screen: the picker above, the image sampler with its palette strips below.

#include "app/export/SimplePalette.h"
#include "app/looks/ImageColorPicker.h"
#include "app/looks/PaletteView.h"
#include "app/storyboard/FCColorPickerViewController.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

using ColorToolsScreenshotTest = test::LooksFixture;

// A stand-in shot in warm and cool bands with a bright disc.
gfx::Image shot(gfx::Size size)
{
    // At 620 by 310 the sky runs down to y = 217, the disc fills an 80-point box at (372, 77.5)
    // and the ground takes the rest.
    return gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
        std::vector<gfx::GradientStop> sky { { gfx::Color::fromHex(0x224ba2), 0 },
            { gfx::Color::fromHex(0xfd7f2c), 1 } };
        // The flag carries the last colour on below the gradient's end. The ground is painted
        // later and covers that part, so the order of the fills matters.
        context.drawLinearGradient(sky, { 0, 0 }, { 0, size.height * 0.7 }, gfx::gradientDrawsAfterEnd);
        context.setFillColor(gfx::Color::fromHex(0xf6c011));
        context.fillPath(gfx::BezierPath::oval({ size.width * 0.6, size.height * 0.25, 80, 80 }));
        context.setFillColor(gfx::Color::fromHex(0x68944d));
        context.fillRect({ 0, size.height * 0.7, size.width, size.height * 0.3 });
    });
}

}

TEST_F(ColorToolsScreenshotTest, PickerSamplerAndPalettes)
{
    pf::ScopedDeviceProfile crisp(test::profileWithScreen(812, 375, 2));
    // Twice as tall as the phone screen: the picker takes the upper 375 points, the sampler 380 to
    // 690 and the strip 698 to 748.
    window = ui::Window::create({ 812, 750 }, 2);
    window->tick(now());
    auto screen = ui::View::create({ 0, 0, 812, 750 });
    screen->setBackgroundColor(orv::universalGreyBack());
    window->addSubview(screen);

    auto picker = orv::FCColorPickerViewController::create(orv::appColor(), [](const gfx::Color&) {});
    screen->addSubview(picker->view());
    // The frames below are read for aiming the taps, so the picker gets a frame to lay itself out
    // first.
    advance(1 / 60.0);
    gfx::Rect picture = picker->hueSatImage()->frame();
    // Picks hue 0.55 and saturation 0.65; the tap on the gradient then sets brightness to 0.8.
    tap({ picture.minX() + picture.width() * 0.55, picture.minY() + picture.height() * 0.35 });
    gfx::Rect gradient = picker->gradientView()->frame();
    tap({ gradient.minX() + gradient.width() * 0.2, gradient.midY() });

    auto sampler = orv::ImageColorPicker::create({ 0, 380, 812, 310 });
    screen->addSubview(sampler);
    sampler->updateForImage(shot({ 620, 310 }));
    auto strip = orv::PaletteView::create({ 0, 698, 812, 50 },
        { orv::colorFromHexString("e22d58"), orv::colorFromHexString("35aed6"), orv::colorFromHexString("b9c31a"),
            orv::colorFromHexString("ffffff") });
    // The strip and the sampler work together through this link: a box is chosen on the strip, and
    // the colour under the sampler's dropper goes into it.
    strip->setDelegate(sampler);
    screen->addSubview(strip);
    auto printed = orv::SimplePalette::create({ 560, 708, 200, 30 }, strip->colors(), 2);
    screen->addSubview(printed);
    advance(1 / 60.0);
    // The second box has to be chosen before the dropper moves, since the check below expects that
    // box to have lost its first colour.
    tapView(*strip->boxes()[1]);
    advance(0.6);
    sampler->dragDropperTo({ 500, 120 });
    advance(1);
    EXPECT_NE(strip->colors()[1], orv::colorFromHexString("35aed6"));
    writeScreenshot(window->render(), "colour-tools.png");
    // This test uses the shared fixture under another name and adds no TearDown, so it resets the
    // device facts itself. The check above is an EXPECT, which does not leave the test early, so
    // this line is still reached when it fails.
    orv::resetDeviceFactsForTesting();
}
