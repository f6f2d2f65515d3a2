// The hue-saturation-brightness picker: markers from the start colour, the colour under a touch, save and close.

#include "app/storyboard/FCColorPickerViewController.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/ui/BottomMenu.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"

#include "tests/app/looks/LooksFixture.h"

#include <gtest/gtest.h>

namespace {

// The profile is a member, so it is in force before a test opens a picker and lasts until the
// fixture goes. Every colour the picker hands back is added to one list.
struct ColorPickerTest : test::LooksFixture {
    std::shared_ptr<orv::FCColorPickerViewController> picker;
    std::vector<gfx::Color> reported;
    pf::ScopedDeviceProfile phone { test::profileWithScreen(812, 375, 1) };

    void TearDown() override { orv::resetDeviceFactsForTesting(); }

    // Opens a picker in a new window and lets one frame pass before frames are read or touches
    // sent. The list of reported colours is left as it is, so a test that opens twice clears it in
    // between.
    void open(gfx::Color start)
    {
        window = ui::Window::create({ 812, 375 }, 1);
        window->tick(now());
        picker
            = orv::FCColorPickerViewController::create(start, [this](const gfx::Color& c) { reported.push_back(c); });
        window->addSubview(picker->view());
        advance(1 / 60.0);
    }
    // Both rectangles are used as window points for taps and pixels, which is right only while the
    // views holding them sit at the window's origin.
    gfx::Rect picture() const { return picker->hueSatImage()->frame(); }
    gfx::Rect gradient() const { return picker->gradientView()->frame(); }
};

}

TEST_F(ColorPickerTest, TheMarkersStartAtTheStartColour)
{
    // Places are fractions of the picture and the gradient: crossX is the hue, crossY is 1 -
    // saturation and brightnessX is 1 - brightness. For 0xffa800 the hue is 60 * 168 / 255 = 39.5
    // degrees, and 39.5 / 360 = 0.1098.
    struct Case {
        gfx::Color start;
        double crossX, crossY, brightnessX;
        const char* why;
    } cases[] = {
        { gfx::Color::fromHex(0xffa800), 0.1098, 0, 0, "the accent: top edge, full brightness" },
        { gfx::Color::white(), 0, 1, 0, "no saturation: bottom-left corner" },
        { gfx::Color::black(), 0, 1, 1, "black: brightness marker at the right edge" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        open(c.start);
        gfx::Point cross = picker->crossHairs()->center();
        EXPECT_NEAR(cross.x, picture().minX() + c.crossX * picture().width(), 0.1);
        EXPECT_NEAR(cross.y, picture().minY() + c.crossY * picture().height(), 0.1);
        EXPECT_NEAR(picker->brightnessBar()->center().x, gradient().minX() + c.brightnessX * gradient().width(), 0.1);
    }
}

TEST_F(ColorPickerTest, ATouchPicksTheColourUnderIt)
{
    open(orv::appColor());
    // The top-left corner means hue 0 and full saturation, which at the accent colour's full
    // brightness is pure red.
    tap(picture().origin);
    EXPECT_NEAR(picker->currentHue(), 0, 1e-9);
    EXPECT_NEAR(picker->currentSaturation(), 1, 1e-9);
    EXPECT_EQ(picker->crossHairs()->center(), picture().origin);
    gfx::Color red = *picker->color();
    EXPECT_NEAR(red.red(), 1, 1e-6);
    EXPECT_NEAR(red.green(), 0, 1e-6);

    gfx::Color before = *picker->color();
    // A rectangle holds its left edge but not its right one, so a touch exactly at maxX must
    // change nothing.
    tap({ picture().maxX(), picture().midY() });
    EXPECT_EQ(*picker->color(), before) << "the right edge line lies outside the picture";

    // Halfway along the gradient gives 1 - 0.5 = 0.5, which halves pure red's red channel and
    // leaves green and blue at 0.
    tap({ gradient().minX() + gradient().width() / 2, gradient().midY() });
    EXPECT_NEAR(picker->currentBrightness(), 0.5, 1e-9);
    EXPECT_NEAR(picker->color()->red(), 0.5, 1e-6);
    EXPECT_EQ(picker->crossHairs()->center(), picture().origin) << "brightness leaves hue and saturation alone";
    EXPECT_EQ(picker->swatch()->color(), picker->color());

    // The picture shows, under a touch, the colour that touch picks at full brightness.
    gfx::Point middle { picture().minX() + picture().width() * 0.6, picture().minY() + picture().height() * 0.3 };
    // The pixel is read before the tap, while the cross hairs are still in the corner; afterwards
    // they would cover it. Here hue is 0.6 and saturation 0.7, so the colour is about (0.3, 0.58,
    // 1).
    gfx::Color shown = pixel(middle);
    // Brightness is still 0.5 from the tap above. The left end of the gradient brings it back to
    // 1, which the comparison with the picture needs.
    tap({ gradient().minX(), gradient().midY() });
    tap(middle);
    EXPECT_NEAR(picker->color()->red(), shown.red(), 0.02);
    EXPECT_NEAR(picker->color()->green(), shown.green(), 0.02);
    EXPECT_NEAR(picker->color()->blue(), shown.blue(), 0.02);
}

TEST_F(ColorPickerTest, SaveReportsTheColourOnceAndCloseReportsNothing)
{
    // Hue, saturation and brightness cannot carry an alpha, so a half-transparent start shows
    // whether an untouched picker returns the colour it was given.
    gfx::Color start = orv::appColor().withAlpha(0.5);
    open(start);
    tapView(*picker->bottomMenu()->doneButton());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], start) << "without a touch the start colour itself, alpha included";

    reported.clear();
    open(start);
    tapView(*picker->topMenu()->button());
    EXPECT_TRUE(reported.empty());
}
