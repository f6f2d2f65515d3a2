/*
 * Covers the page that asks for a check of position and date before a shot plan is exported. SetUp
 * prepares a shot with coordinates and raises the flag that the page's buttons must lower. A saved
 * map file decides whether confirming is offered, so tests that need it call saveMap before
 * showCheck. The page is shown through an export spy, whose list of shared files tells whether and
 * when an export took place.
 */
#include "app/shotmetadata/CheckLocationForShotplan.h"

#include "app/shell/FileOperations.h"

#include "platform/ui/ImageView.h"
#include "tests/app/galleryscreens/ExportSpy.h"

#include "tests/app/shotmetadata/MetadataFixture.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using orv::CheckLocationForShotplan;

class ShotPlanCheckTest : public test::MetadataFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since addStill needs the gallery settings it creates.
        MetadataFixture::SetUp();
        shot = addStill();
        shot->setLatitude(51.5);
        shot->setLongitude(-0.12);
        settings->currentDetail = shot;
        settings->checkLocationAndDate = true;
    }
    void showCheck() { show(exports->provide(CheckLocationForShotplan { shot })); }
    // Writes the picture under the shot's own map name, where the page looks for it. The default
    // of 400 by 200 is twice as wide as high, so a square frame of 250 can only come from
    // stretching.
    void saveMap(int width = 400, int height = 200)
    {
        ASSERT_FALSE(picture(width, height).writePng(shell::fullPathForItem(shot->mapImageName())).isError());
    }

    std::shared_ptr<test::ExportSpy> exports = std::make_shared<test::ExportSpy>();
    std::shared_ptr<orv::PhotoMetadata> shot;
};

}

TEST_F(ShotPlanCheckTest, WithoutASavedMapOnlyEditIsOffered)
{
    showCheck();
    EXPECT_TRUE(label(CheckLocationForShotplan::message)) << "coordinates alone do not count as a verified position";
    EXPECT_TRUE(label("EDIT METADATA"));
    EXPECT_FALSE(label("CONFIRM METATDATA"));
    EXPECT_FALSE(label("Proposed Shoot Date"));

    show(exports->provide(CheckLocationForShotplan { nullptr }));
    EXPECT_TRUE(label("EDIT METADATA")) << "without a shot the way out stays";
    EXPECT_FALSE(label("CONFIRM METATDATA"));
}

TEST_F(ShotPlanCheckTest, DateLineIsTheChosenDateOrTheMarkedTakenDate)
{
    saveMap();
    showCheck();
    EXPECT_TRUE(label("Proposed Shoot Date"));
    EXPECT_TRUE(label("14 Nov 23 (taken date)")) << "no shoot date was chosen";
    EXPECT_TRUE(label("CONFIRM METATDATA"));
    auto maps = test::viewsOf<ui::ImageView>(top());
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(frameOf(*maps.front()).size, gfx::Size(250, 250)) << "a wide map is stretched into the square";
    writeScreenshot("shot-plan-check.png");

    // This is noon UTC, so the day reads the same in time zones less than twelve hours away.
    shot->updateChosenDate(pf::Date::fromSecondsSince1970(1709640000)); // 5 March 2024
    settings->showSpinner = false; // any change of the gallery state draws the page again
    turn();
    EXPECT_TRUE(label("5 Mar 24"));
}

TEST_F(ShotPlanCheckTest, EditSendsTheGalleryToTheLocationPageWithoutExporting)
{
    showCheck();
    ASSERT_TRUE(tapLabel("EDIT METADATA"));
    EXPECT_FALSE(*settings->checkLocationAndDate);
    EXPECT_EQ(*settings->galleryViewOption, orv::GalleryViewOption::location);
    // Two seconds is well past the one second that confirming waits, so an empty list means no
    // export was scheduled.
    loop.advance(2);
    loop.runUntilIdle();
    EXPECT_TRUE(exports->shared().empty());
    EXPECT_FALSE(*settings->exportOptions) << "the export sheet does not come back";
}

TEST_F(ShotPlanCheckTest, ConfirmExportsTheShotPlanOneSecondLater)
{
    saveMap();
    showCheck();
    ASSERT_TRUE(tapLabel("CONFIRM METATDATA"));
    EXPECT_FALSE(*settings->checkLocationAndDate) << "the page closes at once";
    loop.advance(0.5);
    loop.runUntilIdle();
    EXPECT_TRUE(exports->shared().empty()) << "not before the second has passed";
    // Together 0.5 and 0.6 make 1.1 seconds, just past the delay.
    loop.advance(0.6);
    loop.runUntilIdle();
    drain();
    ASSERT_EQ(exports->shared().size(), 1u);
    EXPECT_EQ(exports->shared().front().extension(), ".pdf");
}
