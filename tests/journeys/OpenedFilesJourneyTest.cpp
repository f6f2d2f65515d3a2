#include "tests/journeys/JourneyFixture.h"
#include "tests/journeys/SetupFiles.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/EntityType.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/controls/SimpleMenuButton.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace test {
namespace {

class OpenedFilesJourney : public JourneyFixture {
protected:
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    std::shared_ptr<orv::CurrentCameraPackage> package() const { return program().setup()->package(); }
};

TEST_F(OpenedFilesJourney, OpeningASetUpFileChangesWhatTheViewfinderShows)
{
    auto original = package()->currentCamera()->sensorName;
    EXPECT_TRUE(findViewByText(original)) << "the bar names the camera in use";

    // A colleague's set-up with another camera, shared as a file.
    auto colleague = writeSetupWithAnotherCamera(*package(), home());
    ASSERT_TRUE(colleague);
    auto otherName = colleague->cameraName;
    auto shared = colleague->file;
    ASSERT_EQ(package()->currentCamera()->sensorName, original);
    viewfinder()->refreshData();
    advance(0.5);
    ASSERT_TRUE(findViewByText(original));
    ASSERT_FALSE(findViewByText(otherName));

    // The desktop hands the running program the file.
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + shared.string()));
    advance(1);
    EXPECT_EQ(package()->currentCamera()->sensorName, otherName) << "the set-up is applied";
    EXPECT_TRUE(findViewByText(otherName)) << "and shown at once";
    EXPECT_FALSE(findViewByText(original));
    screenshot("opened-setup-file");
}

}
}

namespace test {
namespace {

TEST_F(OpenedFilesJourney, OpeningALookFileAsksForItsNameAndListsTheLook)
{
    // A 2×2×2 lookup table graded elsewhere, warming the picture.
    auto file = home() / "Warm Day.cube";
    {
        std::ofstream out(file);
        out << "TITLE \"Warm\"\nLUT_3D_SIZE 2\n";
        for (int b = 0; b < 2; ++b)
            for (int g = 0; g < 2; ++g)
                for (int r = 0; r < 2; ++r)
                    out << std::min(1.0, r * 1.0 + 0.1) << ' ' << g * 0.95 << ' ' << b * 0.8 << '\n';
    }
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("file://" + file.string()));
    advance(1);
    ASSERT_TRUE(findViewByText("SAVE FILTER")) << "the program asks for the look's name";
    screenshot("opened-look-file");
    EXPECT_TRUE(type("Warm Day"));
    ASSERT_TRUE(tapText("SAVE FILTER"));
    advance(1);
    EXPECT_FALSE(findViewByText("SAVE FILTER"));

    // The looks screen lists it.
    tap(*viewfinder()->overlayView()->rightHandMenu()->filterButton());
    advance(1.5);
    screenshot("looks-with-imported-look");
    EXPECT_TRUE(findViewByText("Warm Day")) << "the imported look is listed under the name given";
}

}
}
