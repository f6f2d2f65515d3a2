/*
 * Runs the movie editor in a headless window against real movie files: loading, playing within a
 * range, trimming in place or into a new shot, and a trim that fails. Tests drag the slider's
 * handles to choose a range, call trimVideo() and then step(), which lets the background work
 * finish before the run loop and the window move on. Results are read back from the files, the
 * shot and the delegate. The last test swaps the plain delegate for the coordinator that a trim
 * screen uses.
 */
#include "app/videoedit/MovieEditor.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/videoedit/GalleryMoviePlayerProtocol.h"
#include "app/videoedit/SAVideoRangeSlider.h"
#include "app/videoedit/TrimVideoCoordinator.h"
#include "app/videoedit/VideoEditServices.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Window.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/app/videoedit/TestMovies.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Holds the trim flag the editor sets and counts its requests to relist. refreshAll() drops the
// flag itself, so after a save the flag is down whether or not the editor also cleared it.
struct Host : orv::GalleryMoviePlayerProtocol {
    bool trim { false };
    int refreshes { 0 };
    void refreshAll() override
    {
        trim = false;
        ++refreshes;
    }
    bool showTrim() const override { return trim; }
    void setShowTrim(bool value) override { trim = value; }
};

using test::frameCount;
using test::writeMovie;

class MovieEditorTest : public test::MovieShotFixture {
protected:
    MovieEditorTest()
    {
        editor = orv::MovieEditor::create();
        editor->setFrame({ 0, 0, 800, 500 });
        editor->setGalleryHandler(handler);
        // The editor gets the fixture's own queue so that step() can wait for the trimming it does
        // there.
        editor->setWorkQueue(work);
        editor->delegate = host;
        root->setFrame({ 0, 0, 1194, 834 });
        root->setBackgroundColor(gfx::Color::fromHex(0x242424));
        root->addSubview(editor);
        screen.setRootView(root);
    }

    /// Moves both clocks on: the run loop's delays and the window's frames.
    void step(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            // The queue is serial, so this empty job returns only when the work queued before it
            // is done. Without the wait, the simulated clocks could run out before a real trim had
            // finished.
            work->sync([] {});
            loop.advance(0.05);
            screen.advance(0.05);
            screen.window()->layoutIfNeeded();
        }
        drain();
    }

    /// Opens the editor on the shot and trims it to [1 s, 3 s].
    void openAndChooseRange()
    {
        editor->setMeta(shot);
        step(0.3);
        ASSERT_TRUE(editor->mySAVideoRangeSlider());
        auto slider = editor->mySAVideoRangeSlider();
        // A quarter of the slider's travel is a second of the movie.
        double quarter = slider->frameWidth() / 4;
        // The slider's frame is in the editor's coordinates, which equal the window's because the
        // editor sits at the root's origin. Moving the editor would make the drags miss.
        double x0 = slider->frame().minX();
        double y = slider->frame().midY();
        // Grabs the handle 12 points inside its outer edge. With the slider at x 10 that is x 22,
        // and the right handle is caught the same way from its own edge.
        double leftX = x0 + 12;
        screen.drag({ leftX, y }, { leftX + quarter, y }, 0.3, 10);
        double rightX = x0 + slider->rightPosition - 12;
        screen.drag({ rightX, y }, { rightX - quarter, y }, 0.3, 10);
        step(0.1);
    }

    // Declared first and so destroyed last: the queue outlives the window and the editor that uses
    // it.
    std::shared_ptr<pf::DispatchQueue> work = pf::DispatchQueue::createSerial("trimming");
    host::HeadlessHost screen { host::HostScreen::tablet() };
    std::shared_ptr<orv::MovieEditor> editor;
    std::shared_ptr<ui::View> root = ui::View::create();
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

}

TEST_F(MovieEditorTest, FirstLayoutWithAShotLoadsTheMovieAndTheSlider)
{
    // The window is laid out here while the editor has no shot, so loading has to follow from the
    // later setMeta() and not just from the first layout pass.
    step(0.3);
    EXPECT_FALSE(editor->mySAVideoRangeSlider()) << "no shot, nothing loaded";
    editor->setMeta(shot);
    step(0.3);
    ASSERT_TRUE(editor->mySAVideoRangeSlider());
    EXPECT_TRUE(editor->playBackView()->hasMovie());
    EXPECT_NEAR(editor->playBackView()->currentTime(), 1.0 / 24, 1e-3) << "the picture at 1/24 s";
    // The slider takes the bottom 50 points with a gap of 5 above it, which leaves 500 - 55 = 445
    // for the picture. Its width is 800 less 10 on either side.
    EXPECT_EQ(editor->playBackView()->frame(), gfx::Rect(0, 0, 800, 445));
    EXPECT_EQ(editor->mySAVideoRangeSlider()->frame(), gfx::Rect(10, 450, 780, 50));
    EXPECT_EQ(editor->spinner()->superview(), nullptr);
    EXPECT_FALSE(host->trim);
}

TEST_F(MovieEditorTest, PlayingIntoTheRightHandleStopsThere)
{
    openAndChooseRange();
    ASSERT_TRUE(host->trim) << "the slider asked for the trim button";
    auto slider = editor->mySAVideoRangeSlider();
    screen.tap({ 400, 200 }); // a tap on the picture plays
    EXPECT_TRUE(editor->isPlaying());
    // Longer than the 2 s range needs, so a missing stop would let the picture run on towards the
    // end at 4 s and fail the check on the time.
    step(4);
    EXPECT_FALSE(editor->isPlaying());
    EXPECT_NEAR(editor->playBackView()->currentTime(), slider->theRightPosition(), 0.1);
    EXPECT_EQ(slider->scrubberPosition, slider->leftPosition);
}

TEST_F(MovieEditorTest, OverwriteReplacesTheShotsMovieWithTheRange)
{
    openAndChooseRange();
    auto slider = editor->mySAVideoRangeSlider();
    double length = slider->theRightPosition() - slider->theLeftPosition();
    EXPECT_NEAR(length, 2.0, 0.05);
    // Kept from before the trim, so the comparison below would catch a shot that had moved to
    // another file.
    auto name = shot->moviePath();
    editor->trimVideo(true);
    // The first round waits for the trim on the work queue; the following rounds give the run loop
    // time to deliver the result and the window time to show it.
    step(0.6);
    EXPECT_FALSE(editor->isBusy());
    EXPECT_EQ(shot->moviePath(), name) << "the shot keeps its file name";
    // 2 s at 24 frames a second is 48. One frame either way is allowed because the handles are
    // placed by dragging and need not land exactly on a frame.
    EXPECT_NEAR(frameCount(name), 48, 1);
    auto reader = media::MovieReader::open(name);
    ASSERT_FALSE(reader.isError());
    EXPECT_NEAR(reader.value()->duration(), 2.0, 0.06);
    EXPECT_TRUE(reader.value()->hasAudio());
    EXPECT_EQ(shot->videoDuration().value_or(""), "00:02");
    EXPECT_EQ(host->refreshes, 1);
    EXPECT_FALSE(host->trim);
    EXPECT_NEAR(editor->playBackView()->duration(), 2.0, 0.06) << "the editor shows the trimmed movie";
}

TEST_F(MovieEditorTest, NewShotTakesTheRangeAndLeavesTheSourceAlone)
{
    openAndChooseRange();
    auto source = shot->moviePath();
    auto before = fs::file_size(source);
    environment.setNow(test::galleryNow + 60); // the new shot is made a minute later
    editor->trimVideo(false);
    step(0.6);
    ASSERT_NE(editor->meta(), shot) << "the editor goes on with the new shot";
    auto clone = editor->meta();
    EXPECT_NE(clone->moviePath(), source);
    EXPECT_NEAR(frameCount(clone->moviePath()), 48, 1);
    EXPECT_EQ(fs::file_size(source), before);
    // All 4 s at 24 frames a second are still there. Together with the equal file size this shows
    // that the source was not rewritten.
    EXPECT_EQ(frameCount(source), 96);
    EXPECT_EQ(host->refreshes, 1);
    EXPECT_EQ(clone->videoDuration().value_or(""), "00:02");
}

TEST_F(MovieEditorTest, FailedTrimKeepsTheMovie)
{
    openAndChooseRange();
    auto source = shot->moviePath();
    // The file is replaced only after the editor has loaded the good movie and the range is
    // chosen, so the failure comes from the trim and not from opening the shot.
    fs::remove(source);
    {
        std::ofstream(source) << "damaged";
    }
    editor->trimVideo(true);
    step(0.6);
    EXPECT_FALSE(editor->isBusy());
    // Still the seven bytes of "damaged": even a trim asked to overwrite leaves the file as it was
    // when it fails.
    EXPECT_EQ(fs::file_size(source), 7u);
    EXPECT_EQ(host->refreshes, 0) << "nothing changed, nothing to relist";
}

TEST_F(MovieEditorTest, TrimEditorScreenshot)
{
    // Enlarged before the range is chosen, since the drags are worked out from the slider's frame
    // at that moment.
    editor->setFrame(root->bounds());
    openAndChooseRange();
    step(1.5); // every thumbnail in and faded in
    auto slider = editor->mySAVideoRangeSlider();
    editor->playBackView()->seek(1.5);
    // Hold the left handle mid-drag so the time bubble shows.
    double leftX = slider->frame().minX() + slider->leftPosition + 12;
    double y = slider->frame().midY();
    screen.touchDown({ leftX, y });
    // A frame runs after each touch so that the drag is taken up step by step. The finger stays
    // down until the picture is written, as the bubble belongs to a drag in progress.
    screen.advance(0.05);
    screen.touchMove({ leftX + 20, y });
    screen.advance(0.05);
    screen.touchMove({ leftX + 24, y });
    screen.advance(0.05);
    fs::create_directories(fs::path(ORV_BINARY_DIR) / "screenshots");
    ASSERT_FALSE(screen.writePng(fs::path(ORV_BINARY_DIR) / "screenshots" / "trim-editor.png").isError());
    screen.touchUp({ leftX + 24, y });
}

TEST_F(MovieEditorTest, TrimScreenCoordinatorFollowsTheEditorAndRelistsAfterASave)
{
    bool screenFlag = false;
    int writes = 0;
    int relists = 0;
    // The binding reads and writes the local flag and counts the writes, so a write that leaves
    // the value unchanged can be seen too.
    auto coordinator = std::make_shared<orv::TrimVideoCoordinator>(decl::Binding<bool>([&] { return screenFlag; },
                                                                       [&](bool value) {
                                                                           screenFlag = value;
                                                                           ++writes;
                                                                       }),
        [&] { ++relists; });
    // Replaces the fixture's host before the range is chosen, so the slider's request for the trim
    // button already goes through the coordinator.
    editor->delegate = coordinator;
    openAndChooseRange();
    EXPECT_TRUE(screenFlag) << "the editor's slider asked for the trim button";
    EXPECT_TRUE(coordinator->showTrim());
    // The drags have written the flag already, so the check counts from here and not from zero.
    int before = writes;
    coordinator->setShowTrim(true);
    EXPECT_EQ(writes, before + 1) << "an unchanged value is written through too";

    editor->trimVideo(true);
    step(0.6);
    EXPECT_FALSE(screenFlag) << "the save hides the trim button";
    EXPECT_EQ(relists, 1);

    // This drops the test's only reference. The count staying at 1 shows that the editor does not
    // keep its delegate alive, and the second trim has to get by without one.
    coordinator.reset();
    editor->trimVideo(true);
    step(0.6);
    EXPECT_EQ(relists, 1) << "a report after the screen has gone reaches nobody";
}
