/*
 * Plays a ten-frame movie through MoviePlayerView on a clock moved by hand, so looping, stopping,
 * seeking and the end callback are checked without waiting in real time. The fixture sets the
 * shared AnimationEngine to zero around each test, and advance() then steps it while the tests
 * compare the player's shown frame with the time that has passed.
 */
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/AnimationEngine.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// Ten frames at ten a second, the blue level counting the frame by 20.
fs::path tenFrameMovie()
{
    const auto& folder = test::processScratch("player");
    auto path = folder / "clip.mp4";
    // The movie is written once and then shared by the tests, which only read it.
    if (fs::exists(path))
        return path;
    test::TestMovie movie;
    movie.width = 64;
    movie.height = 32;
    movie.frames = 10;
    movie.framesPerSecond = 10;
    movie.picture = [](int i, int, int) { return test::Bgr { std::uint8_t(i * 20 + 10), 30, 30 }; };
    test::writeTestMovie(path, movie);
    return path;
}

class MoviePlayerViewTest : public ::testing::Test {
protected:
    // The engine outlives each test, while m_now starts at 0 in every new fixture; the reset makes
    // the two agree.
    void SetUp() override { ui::AnimationEngine::shared().reset(0); }
    void TearDown() override { ui::AnimationEngine::shared().reset(0); }
    /// Moves the window clock in frames of a sixtieth of a second.
    void advance(double seconds)
    {
        double end = m_now + seconds;
        // The margin absorbs rounding from adding up sixtieths, which could otherwise cause one
        // more, vanishingly small step.
        while (m_now < end - 1e-9) {
            m_now = std::min(end, m_now + 1.0 / 60);
            ui::AnimationEngine::shared().advance(m_now);
        }
    }
    double m_now { 0 };
};

}

TEST_F(MoviePlayerViewTest, LoopingPlayerStartsOverAtTheEnd)
{
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(tenFrameMovie()).isError());
    player->setLooping(true);
    bool ended = false;
    player->onPlayedToEnd = [&] { ended = true; };
    player->play();
    advance(0.55);
    // Frame 5 is shown from 0.5 s up to 0.6 s.
    EXPECT_NEAR(player->shownFrameTime(), 0.5, 1e-6);
    advance(0.7); // 1.25 s: the second time round
    EXPECT_NEAR(player->duration(), 1.0, 1e-6) << "the last frame lasts its tenth of a second";
    EXPECT_TRUE(player->isPlaying());
    // 0.55 + 0.7 is 1.25 s; less one round of 1.0 s that leaves 0.25 s, within frame 2, which
    // starts at 0.2 s.
    EXPECT_NEAR(player->currentTime(), 0.25, 0.02);
    EXPECT_NEAR(player->shownFrameTime(), 0.2, 1e-6);
    EXPECT_FALSE(ended) << "a looping player never reaches an end";
    advance(2.0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MoviePlayerViewTest, PlayOncePausesOnTheLastFrameAndSeekShowsTheFrameAtATime)
{
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(tenFrameMovie()).isError());
    int ends = 0;
    player->onPlayedToEnd = [&] { ++ends; };
    player->play();
    // The clock runs half a second past the end, so a callback repeated on later steps would raise
    // the count above one.
    advance(1.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(player->shownFrameTime(), 0.9, 1e-6);

    player->seek(0.35);
    EXPECT_NEAR(player->shownFrameTime(), 0.3, 1e-6) << "back in time: the last frame at or before";
    // Frame 3 was written with blue 3 * 20 + 10 = 70. Neighbouring frames are 20 apart, so a
    // tolerance of 6 cannot accept the wrong one.
    EXPECT_NEAR(player->shownFrame()->pixelColor(32, 16).blue() * 255, 70, 6) << "the picture of frame 3";
    player->seek(-3);
    EXPECT_NEAR(player->shownFrameTime(), 0.0, 1e-6);
    player->pause();
    advance(0.5);
    EXPECT_NEAR(player->shownFrameTime(), 0.0, 1e-6) << "a paused player stays";

    // A failed load also lets go of the movie loaded before it.
    EXPECT_TRUE(player->load("/nonexistent/movie.mp4").isError());
    EXPECT_FALSE(player->hasMovie());
    EXPECT_EQ(player->shownFrame(), nullptr);
}

TEST_F(MoviePlayerViewTest, AnEndCallbackMayClearItselfAndLetGoOfThePlayer)
{
    // The callback drops itself and the last owner of the player, then still uses what it captured.
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(tenFrameMovie()).isError());
    // Watches the player's lifetime without prolonging it.
    std::weak_ptr<media::MoviePlayerView> watched = player;
    auto heard = std::make_shared<int>(0);
    auto* raw = player.get();
    // player is captured by reference, so the reset drops the test's own pointer, while heard is
    // captured by value and lives in the callback itself. Counting after both are let go works
    // only if the callback being run is kept alive until it returns.
    raw->onPlayedToEnd = [raw, heard, &player] {
        raw->onPlayedToEnd = nullptr;
        player.reset();
        ++*heard;
    };
    raw->play();
    advance(1.5);
    EXPECT_EQ(*heard, 1);
    EXPECT_TRUE(watched.expired()) << "let go once the callback has returned";
}
