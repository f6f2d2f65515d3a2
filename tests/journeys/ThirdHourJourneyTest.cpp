// The third hour of a shoot day: a project of several scenes, listed, exported and looked at as the crew works.

#include "tests/journeys/JourneyFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"

namespace test {
namespace {

struct ThirdHourJourney : JourneyFixture {
    void SetUp() override
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
    }
    std::shared_ptr<orv::GalleryHandler> gallery() const { return orv::GalleryHandler::fromModel(); }
    /// A second scene of the current project, made current as the scene editor does.
    void startScene(std::int64_t number)
    {
        auto scene = gallery()->currentProject()->returnNewScene(number, "-");
        ASSERT_TRUE(scene);
        gallery()->setAsCurrent(scene);
        advance(0.5);
    }
};

TEST_F(ThirdHourJourney, ThisProjectListsEveryShotOfTheProject)
{
    ASSERT_TRUE(takeStills(2));
    startScene(2);
    ASSERT_TRUE(takeStills(2));
    tap(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    advance(1.5);
    ASSERT_TRUE(tapText("Projects"));
    advance(1);
    ASSERT_TRUE(tapText("SHOW ALL ASSETS IN PROJECTS / ARCHIVE"));
    advance(1);
    ASSERT_TRUE(findViewByText("(4)")) << "the choice counts the project's shots";
    ASSERT_TRUE(tapText("This Project"));
    advance(1.5);
    screenshot("this-project");
    EXPECT_EQ(gallery()->galleryData().size(), 4u) << "the listing shows what the choice counted";
}

}
}
