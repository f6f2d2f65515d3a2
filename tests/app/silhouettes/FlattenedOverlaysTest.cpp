/*
 * Covers the flat picture of figures and frame lines in its two forms, SimpleOverlayImage and
 * SilhouetteScreenGrab. Figures come from a snapshot file that SilhouettesSceneView writes when it
 * saves, and they count only while the showSilhouette setting is on. Frame lines need a current
 * markings record in the store, and to be painted they also need a global flag. Whether there is
 * an overlay and what gets painted are separate questions, so the two are checked apart.
 */
#include "app/silhouettes/SilhouetteScreenGrab.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/silhouettes/SimpleOverlayImage.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CoreDataManager.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/scene/Renderer.h"
#include "platform/store/Context.h"
#include "tests/app/ui/FrameSteppedFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::SilhouettesSceneView;
using orv::SimpleOverlayImage;

struct FlattenedOverlaysTest : test::FrameSteppedFixture {
    test::TempHome home;
    test::ConsoleCapture console;

    void TearDown() override
    {
        // The flag is global and would carry over into the next test.
        shell::setThereAreFrameMarkings(false);
        // Runs out pending timed work while the temporary home and the console capture, which are
        // members, still exist.
        advance(1);
    }

    /// A snapshot file whose left half is red and right half clear.
    void writeSnapshot(gfx::Size size)
    {
        auto image = gfx::ImageRenderer(size).image([&](gfx::GraphicsContext& c) {
            c.setFillColor(gfx::Color::pureRed());
            c.fillRect({ 0, 0, size.width / 2, size.height });
        });
        // The snapshot's folder need not exist yet in a new home, and the file could not be
        // written without it.
        std::filesystem::create_directories(SilhouettesSceneView::snapshotURL().parent_path());
        // A failed ASSERT in a helper returns from the helper only; the test that called it
        // carries on.
        ASSERT_TRUE(image.writePng(SilhouettesSceneView::snapshotURL()));
    }

    // Looks at every third pixel both ways, so a mark at least three pixels wide and high is
    // always met. An image without pixels counts as clear too.
    static bool clear(const gfx::Image& image)
    {
        for (int y = 0; y < image.pixelHeight(); y += 3)
            for (int x = 0; x < image.pixelWidth(); x += 3)
                if (image.pixelColor(x, y).alpha() > 0)
                    return false;
        return true;
    }

    // Makes a default markings record, marks it current and saves it to the shared context. It
    // leaves the frame-markings flag alone, so a caller that wants the lines painted sets that as
    // well.
    void switchFrameLinesOn()
    {
        auto service = orv::CameraServiceAndUpdate::create();
        auto record = service->newFramelineMarkings();
        record->setDefaultValues();
        record->setCurrentMarkings(true);
        (void)orv::CoreDataManager::sharedCoreDataManager()->managedObjectContext()->save();
    }
};

TEST_F(FlattenedOverlaysTest, NothingSwitchedOnGivesAClearPictureAndNoOverlay)
{
    // The file is there on purpose: the picture must stay clear because the setting is off, not
    // because there is nothing to load.
    writeSnapshot({ 100, 100 });
    shell::GlobalSettingsiCloud::showSilhouette().set(false);
    auto still = SimpleOverlayImage::create({ 0, 0, 200, 100 });
    EXPECT_FALSE(still->thereIsAnOverlay());
    auto image = still->screenGrabOfSilhouetteView();
    // Checked ahead of clear(), which would also accept an image with no pixels.
    ASSERT_EQ(image.pixelWidth(), 200);
    EXPECT_TRUE(clear(image));
    EXPECT_FALSE(orv::SilhouetteScreenGrab::create({ 0, 0, 200, 100 })->thereIsAnOverlay());
}

TEST_F(FlattenedOverlaysTest, SnapshotIsStretchedOverTheWholeFrame)
{
    // Stretched from 100 to 300 wide, the red edge moves from x = 50 to x = 150. The samples at
    // 140 and 160 sit ten pixels either side of it.
    writeSnapshot({ 100, 100 });
    shell::GlobalSettingsiCloud::showSilhouette().set(true);
    auto image = SimpleOverlayImage::paint({ 300, 100 });
    ASSERT_EQ(image.pixelWidth(), 300);
    EXPECT_GT(image.pixelColor(140, 50).red(), 0.9) << "the left half reaches half of the wider frame";
    EXPECT_EQ(image.pixelColor(160, 50).alpha(), 0);
    EXPECT_TRUE(orv::SilhouetteScreenGrab::create({ 0, 0, 300, 100 })->thereIsAnOverlay());
}

TEST_F(FlattenedOverlaysTest, MissingSnapshotLeavesOnlyTheFrameLines)
{
    // No snapshot has been written in this home. The overlay question is answered from the setting
    // alone, while painting finds no picture and adds nothing.
    shell::GlobalSettingsiCloud::showSilhouette().set(true);
    auto grab = orv::SilhouetteScreenGrab::create({ 0, 0, 200, 100 });
    EXPECT_TRUE(grab->thereIsAnOverlay()) << "the figures are on even without their picture";
    EXPECT_TRUE(clear(grab->screenGrabOfSilhouetteView()));

    // Figures off, so anything painted from here on can only be frame lines.
    shell::GlobalSettingsiCloud::showSilhouette().set(false);
    switchFrameLinesOn();
    EXPECT_TRUE(SimpleOverlayImage::create({ 0, 0, 200, 100 })->thereIsAnOverlay());
    EXPECT_TRUE(clear(SimpleOverlayImage::paint({ 200, 100 }))) << "lines wait for the frame-markings flag";
    shell::setThereAreFrameMarkings(true);
    EXPECT_FALSE(clear(SimpleOverlayImage::paint({ 200, 100 })));
}

TEST_F(FlattenedOverlaysTest, SavedFiguresReachTheStillOverlayWhereTheyAreDrawn)
{
    int rebuilt = 0;
    // A static hook that holds a reference to this test's local counter. It is cleared again
    // below, since a later save would otherwise call into a variable that is gone.
    SilhouettesSceneView::setSnapshotWritten([&] { ++rebuilt; });
    auto host = ui::View::create({ 0, 0, 400, 300 });
    auto view = SilhouettesSceneView::create({ 0, 0, 400, 300 }, 40, host);
    view->loadAndSaveModel(13, orv::ModelType::person);
    // Moved off centre so that left and right can be told apart in the painted picture.
    view->currentlySelected()->setPosition({ 1.5f, 0, 0 });
    view->saveScene();
    SilhouettesSceneView::setSnapshotWritten({});
    EXPECT_EQ(rebuilt, 1) << "each new snapshot asks for a new still overlay";

    // Twice the size of the 400 by 300 view and the same shape, so stretching the snapshot does
    // not distort it and points projected at 800 by 600 fall on the painted figure.
    auto image = SimpleOverlayImage::paint({ 800, 600 });
    // At 1.3 the point lies within the body of a standing person, who is between 1.5 and 2 tall
    // with feet at 0.
    auto chest = scene::Renderer::projectPoint(*view->scene(), { 800, 600 }, { 1.5f, 1.3f, 0 });
    EXPECT_GT(image.pixelColor(int(chest.x), int(chest.y)).alpha(), 0.9);
    auto mirrored = scene::Renderer::projectPoint(*view->scene(), { 800, 600 }, { -1.5f, 1.3f, 0 });
    EXPECT_EQ(image.pixelColor(int(mirrored.x), int(mirrored.y)).alpha(), 0) << "nothing where no figure stands";
}

}
