// Lays the viewfinder's overlays over a synthetic picture and writes the screen to the build folder for a person to
// look at: frame lines with shading, a composition guide, the aspect-crop mask and the bar readouts.

#include "app/viewfinder/AngleOfViewView.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/MakeTransparentHoleOnOverlayView.h"
#include "app/viewfinder/SteadicamView.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/TiltAndDirectionView.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/GradientView.h"

#include "tests/app/viewfinder/OverlayFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ViewfinderOverlaysScreenshotTest = test::OverlayFixture;

/// A landscape: sky, sun, hills and a few buildings, drawn with plain views.
std::shared_ptr<ui::View> syntheticPicture(gfx::Rect frame)
{
    // The sizes below are fractions of the frame passed in, so the scene keeps its proportions in
    // a picture of another size.
    double w = frame.width(), h = frame.height();
    auto picture = ui::View::create(frame);
    picture->setClipsToBounds(true);
    // Sky and ground share the height as 0.62 and 0.38, so the two gradients meet at the horizon
    // without a gap or an overlap.
    auto sky = ui::GradientView::create({ 0, 0, w, h * 0.62 });
    sky->setColors({ gfx::Color::fromHex(0x27548a), gfx::Color::fromHex(0xe8a86a) });
    picture->addSubview(sky);
    // Both sides of the sun's box come from the height, because rounding gives a disc only on a
    // square. At a height of 311.6 the box is about 50 points each way.
    auto sun = ui::View::create({ w * 0.7, h * 0.3, h * 0.16, h * 0.16 });
    sun->setBackgroundColor(gfx::Color::fromHex(0xffe08a));
    orv::makeCircle(*sun);
    picture->addSubview(sun);
    auto ground = ui::GradientView::create({ 0, h * 0.62, w, h * 0.38 });
    ground->setColors({ gfx::Color::fromHex(0x4f6b34), gfx::Color::fromHex(0x26341a) });
    picture->addSubview(ground);
    // The loop's bound of 6 is written out, so it has to change together with this list.
    const double heights[] = { 0.18, 0.3, 0.22, 0.4, 0.26, 0.15 };
    for (int i = 0; i < 6; ++i) {
        double bh = h * heights[i];
        // Buildings stand on the horizon, so the top is 0.62 of the height less the building's own
        // height: the tallest, 0.4, starts at 0.22. The step of 0.075 exceeds the width of 0.06,
        // which leaves gaps, and the row ends at 0.515 of the width, left of the sun at 0.7.
        auto building = ui::View::create({ w * (0.08 + i * 0.075), h * 0.62 - bh, w * 0.06, bh });
        building->setBackgroundColor(gfx::Color::fromHex(i % 2 ? 0x3a3f4a : 0x50566a));
        picture->addSubview(building);
    }
    return picture;
}

}

// Views added later are drawn over earlier ones, so the order of the addSubview calls sets the
// depth: picture, frame lines, guide, mask, then bars and readouts. If the mask came after the
// bars, it would cover them too.
TEST_F(ViewfinderOverlaysScreenshotTest, FrameLinesGuideAndReadoutsOverAPicture)
{
    window = ui::Window::create({ 844, 390 }, 2);
    window->tick(now());
    auto screen = ui::View::create({ 0, 0, 844, 390 });
    screen->setBackgroundColor(gfx::Color::black());
    window->addSubview(screen);

    // A 16:9 picture between the bars.
    gfx::Rect pictureFrame { 422 - 277, 40, 554, 311.6 };
    // The frame is centred on 422, half the screen's width, and ends at 351.6. Its last 1.6 points
    // therefore lie under the bottom bar, which starts at 350 and is added later.
    screen->addSubview(syntheticPicture(pictureFrame));

    // The two set-ups differ in line style, colour, shading and centre marker, so one image shows
    // both looks.
    auto wide = markings(2.39);
    wide->setValue("style", 3);
    wide->setValue("lineWidth", 2);
    wide->setValue("shading", 50);
    wide->setValue("centerMarker", 1);
    screen->addSubview(orv::FramelinesHolder::create(pictureFrame, wide, 16.0 / 9));
    auto flat = markings(1.85);
    flat->setValue("lineStyle", 1);
    flat->setValue("lineWidth", 1);
    flat->setValue("lineHex", "FFA800");
    flat->setValue("shading", 0);
    screen->addSubview(orv::FramelinesHolder::create(pictureFrame, flat, 16.0 / 9));

    // The guide takes its width from the picture's height: 311.6 * 1.615 is about 503, which fits
    // within 554 and leaves equal margins once it is centred.
    auto guide = orv::ThirdsView::create({ 0, 0, pictureFrame.height() * 1.615, pictureFrame.height() });
    guide->setCenter(pictureFrame.center());
    guide->setShadow({ gfx::Color::black(), 0.5, 0, { 1, 1 }, std::nullopt });
    screen->addSubview(guide);
    guide->setThirdsType(orv::ThirdsType::golden);

    auto mask = orv::MakeTransparentHoleOnOverlayView::create(screen->bounds());
    screen->addSubview(mask);
    mask->updateFrame(pictureFrame);
    mask->setAlpha(0.85);

    // The top bar with the tilt readout and the steadicam level below it.
    auto topBar = ui::View::create({ 0, 0, 844, 40 });
    topBar->setBackgroundColor(orv::universalGreyBack());
    screen->addSubview(topBar);
    auto service = locationService();
    auto tilt = orv::TiltAndDirectionView::create({ 382, 0, 80, 40 }, service);
    topBar->addSubview(tilt);
    auto plate = orv::AngleOfViewView::create({ 520, 0, 80, 40 });
    topBar->addSubview(plate);
    plate->updateLabels(47.25, 21.3);
    auto level = orv::SteadicamView::create({ 382, 40, 80, 40 });
    screen->addSubview(level);
    // The level has to be the delegate before the reading is reported, or it could not hear of it.
    service->steadicamDelegate = level;
    // The reading of 46 and 12 appears as 45° (NE) and 10° in the checks at the end, so a readout
    // that passed the raw numbers through would fail.
    report(46, 12);
    level->updateSteadicam(6);

    // The bottom bar with the lens readout and the camera-match card above it.
    auto bottomBar = ui::View::create({ 0, 350, 844, 40 });
    bottomBar->setBackgroundColor(orv::universalGreyBack());
    screen->addSubview(bottomBar);
    auto lens = orv::FlippingLensButton::create({ 322, 2, 200, 35 }, nullptr);
    lens->setLensMM("32mm");
    lens->setFov(37.8);
    lens->updateForExtender(false);
    bottomBar->addSubview(lens);
    auto card = orv::CameraMatchView::create({ 322, 290, 250, 50 });
    card->lensLabel()->setText(orv::CameraMatchView::lensText(46.3));
    card->titleLabel()->setText("Large Format 36.7 x 25.5");
    screen->addSubview(card);

    // Half a second passes before the render, so that animations started above can move on.
    advance(0.5);
    gfx::Image image = window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    auto written = image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/viewfinder-overlays.png");
    // The checks cover the written file and two labels. Nothing compares pixels, so a change in
    // layout shows only in the image itself.
    EXPECT_FALSE(written.isError());
    EXPECT_EQ(tilt->headingLabel()->text(), "45° (NE)");
    EXPECT_EQ(tilt->tiltLabel()->text(), "10°");
}
