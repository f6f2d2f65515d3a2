// The drawn shutter and gallery buttons: where their icons go, which camera the shutter paints, and its colours.

#include "app/galleryviews/CameraButton.h"
#include "app/galleryviews/GalleryButton.h"
#include "app/galleryviews/GalleryThumbButton.h"

#include "app/art/MenuButtons.h"
#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "platform/core/DeviceProfile.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class DrawnButtonsTest : public test::ControlsFixture {
protected:
    /// How many pixels of the two images differ.
    static int differences(const gfx::Image& a, const gfx::Image& b)
    {
        int count = 0;
        // Walks the first image's pixels, so the second must be at least as large.
        for (int y = 0; y < a.pixelHeight(); ++y)
            for (int x = 0; x < a.pixelWidth(); ++x)
                count += a.pixelColor(x, y) != b.pixelColor(x, y);
        return count;
    }

    // Renders what draw() paints at scale 1, one pixel per point, for comparison with a button's
    // own rendering.
    template <class Draw> static gfx::Image reference(gfx::Size size, Draw draw)
    {
        return gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
            // The drawing functions take no context and paint into the current one, so it must be
            // set while draw() runs.
            gfx::CurrentContextScope scope(context);
            draw();
        });
    }

    test::TempHome home;
};

TEST_F(DrawnButtonsTest, TheShuttersCameraFillsItsWidthOnAPhoneAndSixtyPointsOnATablet)
{
    struct Case {
        const char* device;
        gfx::Rect iconRect;
        const char* why;
    };
    // In a button of 80 by 120 the phone's square is 80 wide and starts at y = (120 - 80) / 2 =
    // 20. The tablet's starts at ((80 - 60) / 2, (120 - 60) / 2) = (10, 30).
    const Case cases[] = {
        { "iPhone14,7", { 0, 20, 80, 80 }, "a phone: a square as wide as the button, centred vertically" },
        { "iPad13,8", { 10, 30, 60, 60 }, "a tablet: a 60-point square in the middle" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Replaces the device for this pass of the loop and must be in place before the button is
        // made and drawn.
        pf::ScopedDeviceProfile device(c.device);
        auto button = CameraButton::create({ 0, 0, 80, 120 }, [] {});
        (void)button->renderImage(1);
        EXPECT_EQ(button->iconRect(), c.iconRect);
    }
}

TEST_F(DrawnButtonsTest, TheMovieModePaintsTheFilmCamera)
{
    // Fixes the icon at the phone's rectangle, the one both reference drawings use.
    pf::ScopedDeviceProfile device("iPhone14,7");
    auto still = reference({ 80, 120 }, [] { MenuButtons::drawCamera({ 0, 20, 80, 80 }, buttonGrey()); });
    auto film = reference({ 80, 120 }, [] { MenuButtons::drawFilmCamera({ 0, 20, 80, 80 }, buttonGrey()); });
    // If the two drawings were nearly alike, finding no difference from one of them below would
    // not show which camera was painted.
    ASSERT_GT(differences(still, film), 100) << "the two cameras differ";

    struct Case {
        std::optional<bool> recordMovies;
        bool film;
        const char* why;
    };
    const Case cases[] = {
        { std::nullopt, false, "none: the still camera" },
        { false, false, "false: the still camera" },
        { true, true, "true: the film camera" },
    };
    auto button = CameraButton::create({ 0, 0, 80, 120 }, [] {});
    EXPECT_EQ(button->recordMovies(), false) << "from the synced setting, false when never set";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        button->setRecordMovies(c.recordMovies);
        EXPECT_TRUE(button->needsDisplay()) << "a change repaints";
        EXPECT_EQ(differences(button->renderImage(1), c.film ? film : still), 0);
    }

    // A button takes the setting over when it is created, so a new one is made to see the change.
    shell::GlobalSettingsiCloud::recordMovies().set(true);
    EXPECT_EQ(CameraButton::create({ 0, 0, 80, 120 }, [] {})->recordMovies(), true);
}

TEST_F(DrawnButtonsTest, TheShutterTurnsWhiteWhilePressedAndRedWhileRecording)
{
    int taps = 0;
    auto button = CameraButton::create({ 20, 20, 80, 120 }, [&] { ++taps; });
    window->addSubview(button);
    EXPECT_EQ(button->currentColor(), buttonGrey()) << "resting";
    // The button covers (20, 20) to (100, 140) in the window, so (60, 80) is its centre.
    press({ 60, 80 });
    EXPECT_EQ(button->currentColor(), gfx::Color::white()) << "pressed";
    lift({ 60, 80 });
    EXPECT_EQ(button->currentColor(), buttonGrey());
    EXPECT_EQ(taps, 1);
    // The second tap comes 0.2 seconds after the first and is dropped. The third comes 0.6 after
    // the first but 0.4 after the dropped one, so its success shows that an ignored tap does not
    // restart the half second.
    advance(0.2);
    tap({ 60, 80 });
    EXPECT_EQ(taps, 1) << "a second tap within half a second is ignored";
    advance(0.4);
    tap({ 60, 80 });
    EXPECT_EQ(taps, 2);

    button->startRecording();
    EXPECT_EQ(button->currentColor(), warningRed());
    EXPECT_EQ(button->highlightColor(), colorByChangingAlphaTo(warningRed(), 0.5));
    // Gives the button a reduced opacity first, so that the return to 1 must come from
    // stopRecording().
    button->setAlpha(0.3);
    button->stopRecording();
    EXPECT_EQ(button->currentColor(), appColor()) << "this edition comes back in its accent, not the first grey";
    EXPECT_EQ(button->alpha(), 1);
}

TEST_F(DrawnButtonsTest, TheGalleryButtonsPaintTheirIconsInTheAccentColour)
{
    auto gallery = GalleryButton::create({ 0, 0, 100, 100 });
    auto image = gallery->renderImage(1);
    // The icon is 60 points square and centred: (100 - 60) / 2 = 20 on both axes.
    EXPECT_EQ(gallery->iconRect(), (gfx::Rect { 20, 20, 60, 60 }));
    EXPECT_EQ(gallery->backgroundColor(), gfx::Color::white());
    EXPECT_EQ(gallery->borderColor(), gfx::Color::white());
    EXPECT_EQ(gallery->borderWidth(), 1);
    EXPECT_EQ(gallery->highlightColor(), dirtyOrange());
    // The reference is filled with white first because the button has a white background; any
    // translucent part of the icon then blends to the same colour.
    auto icon = reference({ 100, 100 }, [] {
        gfx::GraphicsContext::current()->setFillColor(gfx::Color::white());
        gfx::GraphicsContext::current()->fillRect({ 0, 0, 100, 100 });
        MenuButtons::drawGalleryButton({ 20, 20, 60, 60 }, appColor());
    });
    EXPECT_EQ(image.pixelColor(50, 50), icon.pixelColor(50, 50));
    // This point lies inside the one-point border but left of the icon, which starts at 20, so it
    // shows the plain background.
    EXPECT_EQ(image.pixelColor(5, 50), gfx::Color::white());

    int taps = 0;
    auto strip = GalleryThumbButton::create({ 0, 0, 200, 50 }, [&] { ++taps; });
    EXPECT_EQ(strip->iconRect(), (gfx::Rect { 0, 0, 200, 50 }));
    EXPECT_EQ(strip->simpleButtonType(), SimpleButtonType::stripButton);
    EXPECT_EQ(strip->colorToUse(), appColor());
    EXPECT_EQ(strip->highlightColor(), dirtyOrange());
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_EQ(strip->subviews().size() > 0, true);
    auto line = strip->subviews().back();
    EXPECT_EQ(line->frame(), (gfx::Rect { 0, 0, 200, 1 }));
    EXPECT_EQ(line->backgroundColor(), gfx::Color::black());
    window->addSubview(strip);
    tapView(*strip);
    EXPECT_EQ(taps, 1);
}

}
}
