/*
 * Checks that sound and picture stay together, from the written file through the reader to the
 * player. A synthetic clapper movie puts one white frame and one tone burst at the same moment,
 * and onset() finds the burst in whatever samples come out. For the player tests the fixture
 * installs a fake sound output and moves the animation clock itself, pulling samples from the fake
 * at each step, so the position of the burst in the pulled samples tells when it would be heard.
 */
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/SoundOutput.h"
#include "platform/ui/AnimationEngine.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr double frameRate = 24;
constexpr int frames = 72; // Three seconds.
// 36 / 24 is 1.5 s. The burst in clapperMovie has that time written out, so the frame, the rate
// and the burst must change together.
constexpr int clapFrame = 36; // The white frame, and where the clap starts: 1.5 s.

/// Three seconds at 24 frames a second, the blue level counting the frame, frame 36 white; mono sound at
/// 44.1 kHz, silent but for a loud tone burst of a tenth of a second starting at 1.5 s, as a clapper would make.
/// `fragmented`: written as a recording's take is, and finished.
fs::path clapperMovie(bool fragmented = false)
{
    // The two ways of writing get separate files, since an existing file is reused without looking
    // at how it was written.
    const auto& folder = test::processScratch("sound");
    auto path = folder / (fragmented ? "clap-take.mp4" : "clap.mp4");
    if (fs::exists(path))
        return path;
    test::TestMovie movie;
    movie.width = 64;
    movie.height = 32;
    movie.frames = frames;
    movie.framesPerSecond = frameRate;
    movie.fragmented = fragmented;
    movie.picture = [](int i, int, int) {
        // The highest counted blue is 71 * 3 = 213 and red stays at 20, so no ordinary frame can
        // be mistaken for the white one.
        return i == clapFrame ? test::Bgr { 255, 255, 255 } : test::Bgr { std::uint8_t(i * 3), 20, 20 };
    };
    movie.sound = [](int k) {
        double t = k / 44100.0;
        bool burst = t >= 1.5 && t < 1.6;
        return std::int16_t(burst ? 20000 * std::sin(2 * M_PI * 1000 * t) : 0);
    };
    // Sound goes in 1024-sample stretches beside the frames, as a recorder hands them over.
    movie.soundStretch = 1024;
    test::writeTestMovie(path, movie);
    return path;
}

/// The first sample louder than a quarter of the burst, in seconds from the start of the samples; -1 for none.
double onset(const std::vector<std::int16_t>& samples, int channels, int rate)
{
    // Samples of the channels alternate, so the index is divided by their number first: in stereo
    // at 48 kHz, index 144000 is moment 72000, or 1.5 s. The threshold of 5000 is passed within
    // the first few samples of a burst that peaks at 20000, yet ignores faint noise left by
    // encoding.
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 5000)
            return double(i / std::size_t(channels)) / rate;
    return -1;
}

// Stands in for the window and the sound device. The player gets its output from the maker
// installed here, and play() then drives the clock and the device in turn.
class MovieSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        // The maker hands out whatever m_output holds when it is called, so a test may put another
        // output there before loading a movie. It captures this fixture and must therefore be
        // removed in TearDown, before the fixture is gone.
        media::setSoundOutputMaker([this] {
            ++m_outputsMade;
            return m_output;
        });
    }
    void TearDown() override
    {
        media::setSoundOutputMaker({});
        ui::AnimationEngine::shared().reset(0);
    }
    /// Moves the window clock a sixtieth of a second at a time; the sound device pulls what a sixtieth holds.
    std::vector<std::int16_t> play(double seconds)
    {
        std::vector<std::int16_t> heard;
        double end = m_now + seconds;
        while (m_now < end - 1e-9) {
            m_now += 1.0 / 60;
            ui::AnimationEngine::shared().advance(m_now);
            // At 48000 samples a second each step pulls 800, so the length of what was heard
            // matches the time played, and an index in it can be read as a time since play() was
            // called.
            auto pulled = m_output->pull(media::MoviePlayerView::soundSampleRate / 60);
            heard.insert(heard.end(), pulled.begin(), pulled.end());
        }
        return heard;
    }
    std::shared_ptr<media::FakeSoundOutput> m_output = media::FakeSoundOutput::create();
    int m_outputsMade { 0 };
    double m_now { 0 };
};

}

TEST_F(MovieSoundTest, TheWriterPutsTheSoundWhereThePictureIs)
{
    // Keeps the onset of both variants, so that they can be compared with each other after the
    // loop.
    std::vector<double> onsets;
    for (bool fragmented : { false, true }) {
        SCOPED_TRACE(fragmented ? "a recording's take, finished" : "a movie written whole");
        auto reader = media::MovieReader::open(clapperMovie(fragmented));
        ASSERT_FALSE(reader.isError());
        ASSERT_TRUE(reader.value()->hasAudio());
        // The track was written in mono at 44.1 kHz, so this asks for a change of rate and of
        // channels at once; neither may shift the burst.
        auto sound = reader.value()->readSound(48000, 2);
        ASSERT_FALSE(sound.isError()) << sound.error().message;
        EXPECT_EQ(sound.value().channels, 2);
        EXPECT_NEAR(sound.value().frameCount() / 48000.0, 3.0, 0.05) << "resampled to 48 kHz, the whole track";
        onsets.push_back(onset(sound.value().samples, 2, 48000));
        EXPECT_NEAR(onsets.back(), 1.5, 1 / frameRate);
        // The white frame sits at 1.5 s too.
        for (;;) {
            auto sample = reader.value()->nextVideoSample();
            ASSERT_FALSE(sample.isError());
            ASSERT_TRUE(sample.value().isValid()) << "no white frame";
            auto* p = sample.value().imageBuffer()->planeData(0);
            // Blue and red of the top left pixel. The bound is 240 and not 255 because encoding
            // may darken white a little.
            if (p[0] > 240 && p[2] > 240) {
                EXPECT_NEAR(sample.value().presentationTime().inSeconds(), 1.5, 1e-6);
                break;
            }
        }
    }
    // Two milliseconds is far tighter than the frame of about 42 ms allowed above: both variants
    // could pass that check and still differ audibly.
    EXPECT_NEAR(onsets[1], onsets[0], 0.002) << "a finished take has its sound exactly where a whole movie has";
}

TEST_F(MovieSoundTest, TheSoundIsHeardWithThePictureWithinAFrame)
{
    for (double latency : { 0.0, 0.05 }) {
        SCOPED_TRACE(latency);
        // Must come before the load, since the player takes its output from the maker.
        m_output = media::FakeSoundOutput::create(latency);
        auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
        ASSERT_FALSE(player->load(clapperMovie()).isError());
        player->awaitSound(); // Decoded in the background while the first frame shows.
        ASSERT_TRUE(player->hasSound());
        EXPECT_TRUE(m_output->isOpen());
        EXPECT_EQ(m_output->sampleRate(), 48000);
        EXPECT_TRUE(m_output->isPaused()) << "a loaded movie waits for play";
        player->play();
        EXPECT_FALSE(m_output->isPaused());
        // The clock runs on from one latency to the next, so the second movie does not start at
        // zero.
        double started = m_now;
        auto heard = play(2.0);
        // What the device pulled at t is heard at t + latency; the clap must be heard when the white frame shows.
        EXPECT_EQ(m_output->channels(), 1) << "the movie's mono sound stays mono";
        // With a latency of 0.05 s the burst has to be pulled at about 1.45 s to be heard at 1.5
        // s, so the player must run its sound ahead of the picture by the latency.
        double clapHeard = onset(heard, 1, 48000) + latency;
        EXPECT_NEAR(clapHeard, 1.5, 1 / frameRate);
        EXPECT_NEAR(player->soundTime(), player->currentTime(), 0.5 / frameRate);
        EXPECT_NEAR(player->currentTime(), m_now - started, 1e-6);
        player->pause();
        EXPECT_TRUE(m_output->isPaused());
    }
}

TEST_F(MovieSoundTest, SeekingLandsOnTheAskedFrameAndTakesTheSoundAlong)
{
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(clapperMovie()).isError());
    player->awaitSound();
    player->play();
    // Gets the movie under way, so the jumps below are made from a playing state and not from a
    // fresh load.
    play(0.2);
    struct Case {
        double to;
        const char* what;
    };
    for (auto [to, what] : { Case { 2.51, "far ahead" }, Case { 0.7, "back" }, Case { 1.02, "a little ahead" },
             Case { 0.0, "to the start" }, Case { 2.99, "into the last frame" }, Case { 9.0, "past the end" } }) {
        SCOPED_TRACE(what);
        player->seek(to);
        // A seek past the end stops at the duration: 9.0 becomes 3.0.
        double expected = std::min(to, player->duration());
        // 2.51 * 24 is 60.24, so frame 60 at 2.5 s is expected. The small addition keeps a product
        // that rounding left just under a whole number from falling to the frame before.
        double frame = std::floor(expected * frameRate + 1e-6) / frameRate;
        // At 3.0 s the sum gives frame 72, which does not exist; the cap makes it frame 71, the
        // last.
        EXPECT_NEAR(player->shownFrameTime(), std::min(frame, (frames - 1) / frameRate), 1e-6);
        EXPECT_NEAR(player->currentTime(), expected, 1e-9);
        EXPECT_NEAR(player->soundTime(), expected, 0.5 / frameRate);
    }
    player->seek(1.45);
    player->play();
    auto heard = play(0.2);
    // From 1.45 s the burst at 1.5 s is 0.05 s away. Sound left over from before the jump would
    // put it elsewhere.
    EXPECT_NEAR(onset(heard, 1, 48000), 0.05, 1 / frameRate) << "the clap follows the jump";
}

TEST_F(MovieSoundTest, AMoviePlayedBeforeItsSoundIsDecodedStartsSilentAndTheSoundJoinsInStep)
{
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(clapperMovie()).isError());
    player->play();
    play(0.5);
    player->awaitSound();
    EXPECT_FALSE(m_output->isPaused()) << "the sound joins the playing movie";
    // Runs to 2.0 s of the movie, past the end of the burst at 1.6 s. Sound that began from its
    // own start on joining would bring the burst at 1.5 s here instead of 1.0 s.
    auto heard = play(1.5);
    EXPECT_NEAR(onset(heard, 1, 48000), 1.0, 1 / frameRate) << "the clap at 1.5 s, a second after joining at 0.5 s";
}

TEST_F(MovieSoundTest, AMovieWithoutSoundOpensNoOutput)
{
    auto path = test::processScratch("sound") / "silent.mp4";
    test::TestMovie movie;
    movie.width = 32;
    movie.height = 32;
    movie.frames = 5;
    // Five frames at ten a second last 0.5 s, so the 0.2 s played below stay clear of the end. No
    // sound function is set, which leaves the movie without a track.
    movie.framesPerSecond = 10;
    test::writeTestMovie(path, movie);

    auto player = media::MoviePlayerView::create({ 0, 0, 32, 32 });
    ASSERT_FALSE(player->load(path).isError());
    EXPECT_FALSE(player->hasSound());
    // The maker is not even asked, so a silent movie never occupies the sound device.
    EXPECT_EQ(m_outputsMade, 0);
    player->play();
    play(0.2);
    EXPECT_NEAR(player->currentTime(), 0.2, 1e-6);
}

TEST_F(MovieSoundTest, WithoutASoundDeviceTheMoviePlaysSilently)
{
    // Replaces the maker from SetUp with one that returns null, which stands for a machine without
    // a sound device. TearDown clears it like the other.
    media::setSoundOutputMaker([] { return std::shared_ptr<media::SoundOutput>(); });
    auto player = media::MoviePlayerView::create({ 0, 0, 64, 32 });
    ASSERT_FALSE(player->load(clapperMovie()).isError());
    player->awaitSound();
    EXPECT_FALSE(player->hasSound());
    player->play();
    // The helper still pulls from the fixture's own output, but the player was never given it; the
    // picture has to follow the window clock alone.
    play(0.5);
    EXPECT_NEAR(player->currentTime(), 0.5, 1e-6);
}
