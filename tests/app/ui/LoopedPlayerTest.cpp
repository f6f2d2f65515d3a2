/*
 * Plays short generated clips through the looping player and the play-once player, on time that
 * moves when a test steps it. The fixture writes the clips into a temporary resource folder and
 * hands both players a bundle over it. The animation engine and the run loop are stepped together,
 * because playback, fades and removals are checked against one timeline.
 */
#include "app/ui/LoopedPlayer.h"
#include "app/ui/PlayOnceVideo.h"
#include "platform/core/Bundle.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/AnimationEngine.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class LoopedPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is shared by the whole process; starting it at 0 matches m_now, which also
        // starts at 0.
        ui::AnimationEngine::shared().reset(0);
        auto folder = home.path() / "resources";
        fs::create_directories(folder);
        // An empty property list is enough of an Info.plist here. Apart from it the folder holds
        // just the two clips; nothing is written at the executable path passed to the bundle.
        std::ofstream(folder / "Info.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
        // At 24 frames a second, 12 frames last 0.5 s and the 6 of the other clip 0.25 s. The
        // times in the tests rest on these lengths.
        writeClip(folder / "1.mp4", 12);
        writeClip(folder / "pinch.mp4", 6);
        resources = pf::Bundle::create(folder, folder / "orvane");
    }
    void TearDown() override { ui::AnimationEngine::shared().reset(0); }

    /// Half a second at 24 frames a second (or `frames` of them).
    static void writeClip(const fs::path& path, int frames)
    {
        test::TestMovie movie;
        movie.width = 64;
        movie.height = 36;
        movie.frames = frames;
        test::writeTestMovie(path, movie);
    }

    /// The window clock and the run loop's, in frames of a sixtieth of a second.
    void advance(double seconds)
    {
        double end = m_now + seconds;
        // The margin of 1e-9 stops rounding in the repeated additions from causing an extra step.
        // The spans used here are whole numbers of frames (0.2 s is 12, 0.25 s is 15, 0.5 s is
        // 30), so both clocks cover the same time.
        while (m_now < end - 1e-9) {
            m_now = std::min(end, m_now + 1.0 / 60);
            ui::AnimationEngine::shared().advance(m_now);
            loop.advance(1.0 / 60);
        }
    }

    // Declared first and so destroyed last: the folder outlives the run loop and the bundle that
    // refers to it.
    test::TempHome home;
    test::ManualRunLoop loop;
    std::shared_ptr<const pf::Bundle> resources;
    double m_now { 0 };
};

}

TEST_F(LoopedPlayerTest, SeveralLoopedPlayersEachLoopOnTheirOwn)
{
    auto first = orv::LoopedPlayer::create({ 0, 0, 320, 180 }, "1", resources);
    advance(0.25);
    auto second = orv::LoopedPlayer::create({ 320, 0, 320, 180 }, "1", resources);
    ASSERT_TRUE(first->player());
    ASSERT_TRUE(second->player());
    EXPECT_NE(first->player(), second->player());
    advance(0.5); // 0.75 s: the first is a quarter into its second round
    EXPECT_TRUE(first->player()->isPlaying());
    // The tolerance of 0.03 s is a little under two steps of a sixtieth. The second player has run
    // 0.5 s, exactly one round, so it is back near 0.
    EXPECT_NEAR(first->player()->currentTime(), 0.25, 0.03);
    EXPECT_NEAR(second->player()->currentTime(), 0.0, 0.03) << "the second started later and just came round";
    EXPECT_EQ(first->backgroundColor(), gfx::Color::black());

    first->setFrame({ 0, 0, 640, 360 });
    EXPECT_EQ(first->player()->frame(), gfx::Rect(0, 0, 320, 180)) << "the picture keeps its first size";
}

// The clip ends at 0.25 s, between the checks at 0.2 s and 0.4 s. Removal is due by about 0.65 s,
// and the last check comes at 0.9 s. What goes is the view's container, not just the video view,
// so a caller should give it a container of its own.
TEST_F(LoopedPlayerTest, PlayOnceRemovesItsContainerAtTheEnd)
{
    auto screen = ui::View::create({ 0, 0, 400, 400 });
    auto container = ui::View::create({ 100, 100, 120, 120 });
    screen->addSubview(container);
    auto video = orv::PlayOnceVideo::create(container->bounds(), "pinch", resources);
    container->addSubview(video);
    ASSERT_TRUE(video->player());
    advance(0.2);
    EXPECT_EQ(container->superview(), screen) << "still playing";
    advance(0.2); // past the quarter-second clip
    EXPECT_FALSE(video->player()->isPlaying());
    advance(0.5);
    EXPECT_EQ(container->superview(), nullptr) << "faded out and gone 0.4 s after the end";
}

TEST_F(LoopedPlayerTest, MissingClipGivesAnEmptyClearView)
{
    auto looped = orv::LoopedPlayer::create({ 0, 0, 100, 100 }, "no-such-clip", resources);
    EXPECT_FALSE(looped->player());
    // The black background belongs to a loaded clip; without one the colour stays unset, so
    // whatever lies behind shows through.
    EXPECT_FALSE(looped->backgroundColor().has_value());
    EXPECT_TRUE(looped->subviews().empty());
    auto once = orv::PlayOnceVideo::create({ 0, 0, 100, 100 }, "", resources);
    EXPECT_FALSE(once->player());
}
