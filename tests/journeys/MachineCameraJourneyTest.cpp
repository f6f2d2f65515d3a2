/*
 * Runs the viewfinder on made-up video devices and checks which camera is used, that a choice is
 * kept, and where a tap focuses. The fixture hands the devices' source to CaptureDeviceDiscovery
 * before a test launches the program and puts the standard one back at the end. Cameras are told
 * apart by name, which is also what the stored setting holds. The fixture keeps the capture card's
 * node, so a test can read the focus region that the program sets on it.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/help/MenuChoices.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/SettingWrappers.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "tests/support/media/FakeV4l2Node.h"

namespace test {
namespace {

// The machine has a laptop's own webcam and a capture card showing the cinema camera; the card's camera has a
// focus region.
class MachineCameraJourney : public JourneyFixture {
protected:
    MachineCameraJourney()
    {
        devices.plug("video0", "Integrated Webcam");
        devices.plug("video1", "Integrated Webcam", false);
        // plug() returns the key under which the node is stored. Holding the node itself lets a
        // test read it and plug the same one in again after it was taken out.
        card = devices.nodes.at(devices.plug("video2", "Capture Card", true, FakeV4l2Node::webcamWithFocusRegion()));
        media::CaptureDeviceDiscovery::setCameraSource(devices.source());
    }
    ~MachineCameraJourney() override
    {
        // The source is shared by the whole process, so the tests that follow would otherwise
        // still get the fake devices.
        media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
    }

    // Needs a viewfinder on screen. The result can be tested for null, as the wait after a new
    // choice does.
    std::shared_ptr<media::CaptureDevice> cameraInUse() { return viewfinder()->overlayView()->videoDevice(); }

    FakeVideoDevices devices { home() / "dev" };
    std::shared_ptr<FakeV4l2Node> card;
};

TEST_F(MachineCameraJourney, TheUserChoosesTheCaptureCardItIsRememberedAndATapFocusesThere)
{
    grantAccess();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    ASSERT_TRUE(cameraInUse());
    EXPECT_EQ(cameraInUse()->localizedName(), "Integrated Webcam") << "the first device, before any choice";

    // A tap on the webcam's picture focuses the whole picture: it has no focus region.
    auto centre = viewfinder()->overlayView()->videoOverlaysView()->convertPointTo(
        viewfinder()->overlayView()->videoOverlaysView()->bounds().center(), nullptr);
    tap(centre);
    advance(0.5);
    // The card's region is still empty, so the tap on the webcam's picture did not reach the other
    // camera.
    EXPECT_EQ(card->region.width, 0u);

    viewfinder()->overlayView()->menuItemTouched(orv::TesselMenuChoice::calibration);
    advance(1);
    ASSERT_TRUE(tapText("CALIBRATE"));
    advance(1);
    ASSERT_TRUE(findViewByText("Camera in use: Integrated Webcam")) << "the calibration list says which camera is used";
    ASSERT_TRUE(tapText("CHOOSE"));
    advance(1);
    ASSERT_TRUE(tapText("Capture Card"));
    ASSERT_TRUE(waitFor([&] { return cameraInUse() && cameraInUse()->localizedName() == "Capture Card"; }))
        << "the session follows the choice";
    EXPECT_EQ(shell::GlobalSettings::videoDevice().get(), std::optional<std::string>("Capture Card"));
    ASSERT_TRUE(waitFor([&] { return findViewByText("Camera in use: Capture Card") != nullptr; }));

    // Back on the viewfinder, a tap low on the left focuses the card's camera there.
    quit();
    media::CaptureDeviceDiscovery::setCameraSource(devices.source());
    launch();
    ASSERT_TRUE(waitForLivePicture());
    EXPECT_EQ(cameraInUse()->localizedName(), "Capture Card") << "the choice is remembered at the next launch";
    auto layer = viewfinder()->overlayView()->videoOverlaysView();
    // On a 640 by 480 picture, 0.3 of the width and 0.7 of the height lie near 192, 336, left of
    // and below the middle at 320, 240. The checks use the region's centre, since its corner alone
    // would not show which side it lies on.
    tap(layer->convertPointTo({ layer->bounds().width() * 0.3, layer->bounds().height() * 0.7 }, nullptr));
    ASSERT_TRUE(waitFor([&] { return card->region.width > 0; }));
    EXPECT_LT(card->region.left + card->region.width / 2, 320) << "left of the picture's middle";
    EXPECT_GT(card->region.top + card->region.height / 2, 240) << "below it";
    EXPECT_TRUE(card->get(regionUsesControl) & regionForFocus);
}

TEST_F(MachineCameraJourney, ACameraPluggedInOrOutIsFollowed)
{
    grantAccess();
    // The choice is stored directly and the card taken out before the launch, so the program
    // starts with a remembered camera it cannot find.
    shell::GlobalSettings::videoDevice().set(std::string("Capture Card"));
    devices.unplug("video2");
    media::CaptureDeviceDiscovery::setCameraSource(devices.source());
    launch();
    ASSERT_TRUE(waitForLivePicture());
    EXPECT_EQ(cameraInUse()->localizedName(), "Integrated Webcam") << "the chosen card is not plugged in";
    devices.plug("video2", "Capture Card", true, card);
    ASSERT_TRUE(waitFor([&] { return cameraInUse()->localizedName() == "Capture Card"; })) << "plugged in, it is used";
    devices.unplug("video2");
    ASSERT_TRUE(waitFor([&] { return cameraInUse()->localizedName() == "Integrated Webcam"; }))
        << "unplugged, the webcam stands in";
}

}
}
