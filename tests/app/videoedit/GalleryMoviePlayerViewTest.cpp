// The detail cell's movie player: waiting for the user, playing once, starting over, and a movie that won't open.

#include "app/videoedit/GalleryMoviePlayerView.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/DetailCollectionViewCell.h"
#include "app/viewkit/PlainIcon.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/app/videoedit/TestMovies.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Shows the player in a headless tablet window whose time moves only when a test calls step() or
// touches the screen.
class GalleryMoviePlayerViewTest : public test::MovieShotFixture {
protected:
    GalleryMoviePlayerViewTest()
    {
        ui::AnimationEngine::shared().reset(0);
        root->setFrame({ 0, 0, 1194, 834 });
        screen.setRootView(root);
    }
    // The maker is set on the cell class, not on one cell, so it is cleared to keep it from
    // reaching cells in later tests.
    ~GalleryMoviePlayerViewTest() override { orv::DetailCollectionViewCell::setPlayerViewMaker({}); }

    void step(double seconds)
    {
        // The margin absorbs rounding: ten additions of 0.05 come to just under 0.5 in doubles,
        // and without it step(0.5) would run an eleventh round.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            loop.advance(0.05);
            screen.advance(0.05);
            screen.window()->layoutIfNeeded();
        }
    }

    host::HeadlessHost screen { host::HostScreen::tablet() };
    std::shared_ptr<ui::View> root = ui::View::create();
};

}

TEST_F(GalleryMoviePlayerViewTest, TheDetailCellsMovieWaitsForATapPlaysOnceAndStartsOver)
{
    // Installed before the cell gets its shot, so the player the cell makes for it is the one
    // under test.
    orv::installGalleryMoviePlayer();
    auto cell = orv::DetailCollectionViewCell::create({ 0, 0, 800, 450 });
    root->addSubview(cell);
    cell->updateForMetaData(shot);
    step(0.5);
    auto player = std::dynamic_pointer_cast<orv::GalleryMoviePlayerView>(cell->moviePlayer());
    ASSERT_TRUE(player) << "the installed player fills the cell's video view";
    EXPECT_EQ(player->frame(), cell->videoView()->bounds());
    EXPECT_TRUE(player->player()->hasMovie());
    EXPECT_FALSE(player->player()->isPlaying()) << "it waits for the user";
    EXPECT_FALSE(player->playButton()->isHidden());
    // Half of the 800 by 450 cell. The cell sits at the root's origin, so the same point serves as
    // the window position for the taps below.
    EXPECT_EQ(player->playButton()->center(), gfx::Point(400, 225));
    fs::create_directories(fs::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(screen.writePng(fs::path(ORV_BINARY_DIR) / "screenshots" / "detail-cell-movie.png").isError());

    screen.tap({ 400, 225 });
    EXPECT_TRUE(player->player()->isPlaying());
    EXPECT_TRUE(player->playButton()->isHidden());
    step(1);
    // Well away from the centre, which shows that a tap anywhere on the picture can pause, not
    // just one on the button.
    screen.tap({ 100, 100 });
    EXPECT_FALSE(player->player()->isPlaying()) << "a second tap pauses";
    EXPECT_FALSE(player->playButton()->isHidden());
    double paused = player->player()->currentTime();
    EXPECT_GT(paused, 0.5);

    screen.tap({ 400, 225 });
    EXPECT_NEAR(player->player()->currentTime(), paused, 1e-6) << "playing goes on from the pause";
    // More than half a second of the 4 s movie has already played, so four more seconds run past
    // its end.
    step(4);
    EXPECT_FALSE(player->player()->isPlaying()) << "it plays once";
    EXPECT_FALSE(player->playButton()->isHidden()) << "the button is back at the end";
    screen.tap({ 400, 225 });
    EXPECT_TRUE(player->player()->isPlaying());
    EXPECT_LT(player->player()->currentTime(), 0.1) << "the next tap starts over";
}

TEST_F(GalleryMoviePlayerViewTest, AMovieThatWontOpenLeavesABlackViewThatIgnoresTaps)
{
    fs::remove(shot->moviePath());
    {
        // The temporary stream is closed when this statement ends, so the player opens a complete
        // file of seven bytes that is no movie.
        std::ofstream(shot->moviePath()) << "damaged";
    }
    auto player = orv::GalleryMoviePlayerView::create(shot->moviePath(), { 0, 0, 400, 300 });
    root->addSubview(player);
    step(0.1);
    EXPECT_FALSE(player->player()->hasMovie());
    // There is no button object at all here, unlike during playback, where it exists but is
    // hidden.
    EXPECT_FALSE(player->playButton());
    EXPECT_EQ(player->backgroundColor(), gfx::Color::black());
    screen.tap({ 200, 150 });
    EXPECT_FALSE(player->player()->isPlaying());
    EXPECT_EQ(fs::file_size(shot->moviePath()), 7u) << "the file is left alone";
}
