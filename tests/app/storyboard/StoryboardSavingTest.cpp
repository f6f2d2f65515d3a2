// Saving a storyboard frame: a new shot with the flattened picture, last in the old shot's scene; the old one kept.

#include "app/storyboard/PaintingViewController.h"

#include "app/controls/StandardButton.h"
#include "app/shell/Model.h"

#include "tests/app/looks/GalleryWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs one save from the tap on the canvas to the new shot in the gallery. The fixture installs a
// shared Model whose gallery handler is the fixture's own, so the shot that the painting screen
// saves can be read back through the same handler. Base set-up has to come first because it is
// what provides the handler, and tear-down replaces the shared Model before the base class cleans
// up, so that no later test meets this gallery.
struct StoryboardSavingTest : test::GalleryWindowFixture {
    void SetUp() override
    {
        GalleryWindowFixture::SetUp();
        shell::ModelServices services;
        auto gallery = handler;
        services.makeGalleryHandler = [gallery] { return gallery; };
        shell::Model::setSharedInstance(shell::Model::create(services));
    }
    void TearDown() override
    {
        shell::Model::setSharedInstance(shell::Model::create());
        GalleryWindowFixture::TearDown();
    }
};

}

TEST_F(StoryboardSavingTest, SavingAddsANewShotWithTheDrawingAndKeepsTheOldOne)
{
    auto old = shot();
    ASSERT_TRUE(old);
    // Kept as a copy of the name, so the comparisons after saving don't depend on the old shot
    // staying as it was.
    std::string oldImage = old->imageName();
    auto screen = orv::PaintingViewController::create(old);
    navigation->pushViewController(screen, false);
    advance(0.1);
    // A white dot in the middle of the canvas.
    auto& canvas = *screen->canvas();
    window->tap(canvas.convertPointTo(canvas.bounds().center(), nullptr));
    // The clock moves on a minute before saving, so the new shot doesn't share its time with the
    // old one.
    environment.setNow(test::galleryNow + 60);
    tapView(*screen->saveButton());
    drain();
    advance(1);

    auto shots = handler->allRecentPictures();
    ASSERT_EQ(shots.size(), 2u);
    auto made = shots.front();
    EXPECT_NE(made->imageName(), oldImage);
    EXPECT_EQ(old->imageName(), oldImage) << "the old shot is not touched";
    auto picture = made->savedImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 400) << "the old picture's size";
    EXPECT_EQ(picture->pixelHeight(), 300);
    // The tap hit the centre of the canvas, which is (200, 150) in a 400 by 300 picture. Green
    // tells the white dot from the shot's own picture, which stays below 0.3 at (20, 20).
    gfx::Color middle = picture->pixelColor(200, 150);
    EXPECT_GT(middle.green(), 0.9) << "the white dot is in the saved picture";
    gfx::Color edge = picture->pixelColor(20, 20);
    EXPECT_LT(edge.green(), 0.3) << "the shot's own picture around it";
    // Only the root is left on the stack: saving has also closed the painting screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}
