// Lays the viewfinder's own controls over a picture (the exposure wheel, two shutters, the focal-length boxes and the
// lens-adapter chooser; then the back arrows, the full-screen hints and the recording plate) and writes the screens to
// the build folder for a person to look at.

#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FullScreenLensChange.h"
#include "app/viewfinder/FullScreenOverlay.h"
#include "app/viewfinder/IProChoiceView.h"
#include "app/viewfinder/ProExposureAndWhiteBalance.h"
#include "app/viewfinder/RecordingVideo.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/WireBoxes.h"

#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/Window.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Prepares a camera, a zoom and a few focal lengths for the controls to draw, and steps the clock
// by hand so that timers and animations reach a known point before the picture is taken.
struct ViewfinderControlsScreenshotTest : test::SetupFixture {
    void SetUp() override
    {
        // The base set-up goes first because the lines below use the package that it provides.
        SetupFixture::SetUp();
        ui::AnimationEngine::shared().reset(0);
        m_package->initialLoad();
        m_package->switchCurrentCamera(test::fullFrameCamera());
        m_package->switchLensBag("Zoom 24-290");
        auto& bag = *m_package->lensBag();
        for (float lens : { 35.0f, 50.0f, 70.0f })
            bag.addNewMM(lens, lens);
        // The long end of the zoom is switched off and 24 becomes the current lens, after 35, 50
        // and 70 have been added beside it.
        bag.unselectLens(290);
        bag.setCurrentLensto(24);
    }

    // Goes forward in frames of 1/60 second. In each one the clock moves first, so that timers now
    // due can run; then the window animates and lays out what they changed. The small tolerance
    // keeps rounding in the summed frames from adding one frame too many.
    void advance(double seconds)
    {
        double until = m_now + seconds;
        while (m_now < until - 1e-9) {
            m_now += 1.0 / 60;
            m_loop.clock().setNow(m_now);
            m_loop.runUntilIdle();
            m_window->tick(m_now);
            m_window->layoutPass();
        }
    }

    // Declared before the window on purpose: members are built in order, so the phone's profile is
    // in force when the window is created and is dropped after the window has gone.
    pf::ScopedDeviceProfile m_device { "iPhone8,1" };
    test::ManualRunLoop m_loop { 0 };
    std::shared_ptr<ui::Window> m_window = ui::Window::create({ 812, 375 }, 2);
    double m_now { 0 };
};

}

TEST_F(ViewfinderControlsScreenshotTest, WheelShuttersBoxesAndAdapterChooser)
{
    using Settings = shell::GlobalSettingsiCloud;
    Settings::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
    Settings::whiteBalance().set(5600);
    Settings::customSupplementaryLens().set(1.5);
    m_window->tick(0);

    // A picture stand-in: a dusky sky over dark ground.
    auto picture = ui::GradientView::create({ 0, 0, 812, 375 });
    picture->setColors({ gfx::Color::fromHex(0x3c5a78), gfx::Color::fromHex(0x8a7a60), gfx::Color::fromHex(0x2a2a26) });
    m_window->addSubview(picture);

    // The boxes ask for the package through a function, so they get whatever the fixture holds at
    // that moment.
    auto boxes = orv::WireBoxes::create({ 0, 0, 600, 325 }, [this] { return m_package; });
    picture->addSubview(boxes);

    auto stills = orv::SwipeableCameraButton::create({ 20, 20, 120, 35 });
    picture->addSubview(stills);
    // A shutter takes its mode from this setting when it is created. Changing it between the two
    // lets one picture hold both kinds.
    Settings::recordMovies().set(true);
    auto movie = orv::SwipeableCameraButton::create({ 160, 20, 120, 35 });
    picture->addSubview(movie);
    movie->startRecording();

    // The callbacks here and on the wheel do nothing, since the controls are only drawn and not
    // used.
    auto chooser = orv::IProChoiceView::create({ 0, 0, 600, 375 }, [] {});
    picture->addSubview(chooser);

    auto wheel = orv::ProExposureAndWhiteBalance::create(
        { 0, 0, 812, 375 }, [](float) {}, [](float) {}, [](float) {}, [](float) {});
    wheel->setClick([] {});
    // Added last, so the wheel lies above the other controls, whose area it covers in full.
    picture->addSubview(wheel);
    wheel->switchType(orv::ExposureButtonType::whitebalance);
    // No time has passed since the recording began, so these 12 seconds are what the movie
    // shutter's time code must show at the end.
    advance(12.0);

    gfx::Image image = m_window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    auto written = image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/viewfinder-controls.png");
    EXPECT_FALSE(written.isError());
    EXPECT_EQ(movie->timeCode()->text(), "00:12");
}

TEST_F(ViewfinderControlsScreenshotTest, BackArrowsFullScreenHintsAndRecordingPlate)
{
    // The insets are kept outside the fixture and would reach later tests, so they are set before
    // the views are made and cleared in the last line of this test.
    orv::setMySafeAreaInsets(gfx::EdgeInsets { 0, 44, 21, 44 });
    m_window->tick(0);
    auto picture = ui::GradientView::create({ 0, 0, 812, 375 });
    picture->setColors({ gfx::Color::fromHex(0x3c5a78), gfx::Color::fromHex(0x8a7a60), gfx::Color::fromHex(0x2a2a26) });
    m_window->addSubview(picture);
    picture->addSubview(orv::BackArrows::create(picture->bounds(), [] { return 0.6; }));

    auto overlay = orv::FullScreenOverlay::create(picture->bounds());
    overlay->fullscreenLensMM()->setLensMM("24mm");
    picture->addSubview(overlay);
    auto plate = orv::RecordingVideo::create(150);
    // The window is 812 wide, so 406 puts the plate in the middle.
    plate->setCenter({ 406, 40 });
    picture->addSubview(plate);
    // The plate counts from its creation, so this takes its time code past the first minute.
    advance(65.0);

    gfx::Image image = m_window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    auto written = image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/viewfinder-fullscreen.png");
    EXPECT_FALSE(written.isError());
    orv::setMySafeAreaInsets(std::nullopt);
}
