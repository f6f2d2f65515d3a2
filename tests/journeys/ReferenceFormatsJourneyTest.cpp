// A crew picks formats the reference data corrected against published figures: the shipped picker offers them with
// the corrected sizes, the viewfinder frames them so, and the choice stays across a relaunch.

#include "tests/journeys/JourneyFixture.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/CameraFormatButton.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"

namespace test {
namespace {

struct ReferenceFormatsJourney : JourneyFixture {
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    orv::ProInterfaceOverlay& bars() const { return *viewfinder()->overlayView()->proInterfaceOverlay(); }

    /// Picks a stills camera's format through the camera picker, keeping the lenses.
    void pickStills(const std::string& maker, const std::string& camera, const std::string& format)
    {
        tap(*bars().cameraButton());
        advance(2);
        ASSERT_TRUE(tapText("STILLS")) << "the camera picker is up";
        advance(2);
        ASSERT_TRUE(tapText(maker));
        advance(2);
        ASSERT_TRUE(tapText(camera));
        advance(2);
        ASSERT_TRUE(tapText(camera + " " + format));
        advance(2);
        ASSERT_TRUE(tapText("Done")) << "the picker asks whether the lenses stay";
        advance(2);
        ASSERT_EQ(topScreen(), viewfinder());
    }
};

TEST_F(ReferenceFormatsJourney, TheCorrectedStillsFormatsFitTheirSensors)
{
    // The X-H2S's open gate is its whole 3:2 sensor, not a 4:3 area taller than the sensor.
    pickStills("Fujifilm", "X-H2S", "1.51:1 (6.2K 3:2 Open Gate Video)");
    EXPECT_TRUE(findViewByText("1.51:1 (6.2K 3:2 Open Gate Video)")) << "the bar names the format";
    EXPECT_FALSE(findViewByText("4:3 Open Gate Video"));
    auto package = orv::currentCameraPackage();
    ASSERT_TRUE(package);
    EXPECT_DOUBLE_EQ(package->cameraHSize(), 23.5);
    EXPECT_DOUBLE_EQ(package->cameraVSize(), 15.6);
    EXPECT_NEAR(package->sensorAspectRatio(), 23.5 / 15.6, 0.01) << "the picture takes the format";

    // The Alpha 7 IV's video area is as wide as its 35.6 mm sensor.
    pickStills("Sony Stills", "Alpha 7 IV", "1.78:1 (16:9 Video)");
    package = orv::currentCameraPackage();
    ASSERT_TRUE(package);
    EXPECT_DOUBLE_EQ(package->cameraHSize(), 35.6);
    EXPECT_DOUBLE_EQ(package->cameraVSize(), 20.0);

    quit();
    launch();
    ASSERT_TRUE(waitForLivePicture());
    package = orv::currentCameraPackage();
    ASSERT_TRUE(package);
    EXPECT_TRUE(findViewByText("Alpha 7 IV")) << "the camera chosen comes back";
    EXPECT_DOUBLE_EQ(package->cameraHSize(), 35.6);
}

} // namespace
} // namespace test
