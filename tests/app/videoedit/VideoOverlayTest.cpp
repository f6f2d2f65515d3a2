/*
 * Lays a small poster movie over the corner of a background movie and checks the result by its
 * pixels. Movies of one flat colour make it plain which source a pixel came from. The full run
 * goes through a serial queue and the main loop, so the tests wait for the queue and then run the
 * loop before judging the outcome. Missing input is reported earlier, during creation, and the
 * blending of a single frame is checked directly on buffers without any file.
 */
#include "app/videoedit/VideoOverlay.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;

namespace {

/// A movie of one colour, with a steady sound when `audio`.
void writeMovie(
    const fs::path& path, int frames, int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r, bool audio)
{
    test::TestMovie movie;
    movie.width = width;
    movie.height = height;
    movie.frames = frames;
    movie.picture = [=](int, int, int) { return test::Bgr { b, g, r }; };
    if (audio)
        movie.sound = [](int) { return std::int16_t(800); };
    test::writeTestMovie(path, movie);
}

struct Pixel {
    int b, g, r;
};

// Rows are found through the buffer's own stride, which may be larger than width * 4. The fourth
// byte, alpha, is not returned, and nothing checks that the position lies within the frame.
Pixel at(const gfx::PixelBuffer& frame, int x, int y)
{
    const std::uint8_t* p = frame.planeData(0) + y * frame.bytesPerRow(0) + x * 4;
    return { p[0], p[1], p[2] };
}

class VideoOverlayTest : public ::testing::Test {
protected:
    test::TempHome home;
    test::ManualRunLoop loop;
    // Serial, so an empty `sync` block returns only after the work queued before it has finished.
    std::shared_ptr<pf::DispatchQueue> queue = pf::DispatchQueue::createSerial("videoQueue");
};

}

TEST_F(VideoOverlayTest, PosterIsBurnedIntoEveryFrameInsideAWhiteFrame)
{
    auto background = home.path() / "background.mov";
    auto poster = home.path() / "poster.mov";
    auto output = home.path() / "overlay.mov";
    writeMovie(background, 24, 320, 180, 200, 60, 20, true); // blue
    writeMovie(poster, 6, 160, 90, 20, 30, 220, false); // red, a quarter as long
    bool completed = false;
    std::vector<std::string> errors;
    auto overlay = orv::VideoOverlay::create(
        background, poster, output, [&] { completed = true; }, [&](const std::string& e) { errors.push_back(e); }, 0.3,
        queue);
    queue->sync([] {});
    loop.runUntilIdle();
    // The message is evaluated only when the check fails, so `front()` is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(completed);

    auto reader = media::MovieReader::open(output);
    ASSERT_FALSE(reader.isError());
    EXPECT_EQ(reader.value()->width(), 320);
    EXPECT_TRUE(reader.value()->hasAudio()) << "the background's sound is carried over";
    int frames = 0;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        ASSERT_FALSE(sample.isError());
        if (!sample.value().isValid())
            break;
        const auto& frame = *sample.value().imageBuffer();
        SCOPED_TRACE(frames);
        // Inset 96 by 54 at (2, 2) in a white frame 100 by 58 at the corner.
        Pixel inset = at(frame, 40, 30);
        EXPECT_GT(inset.r, 180);
        EXPECT_LT(inset.b, 70) << "the poster, also after its last frame";
        // The inset covers x 2 to 97, so x 98 falls in the white border's right-hand strip, which
        // is two pixels wide.
        Pixel white = at(frame, 98, 20);
        EXPECT_GT(white.r, 200);
        EXPECT_GT(white.g, 200);
        EXPECT_GT(white.b, 200);
        Pixel back = at(frame, 250, 140);
        EXPECT_GT(back.b, 160);
        EXPECT_LT(back.r, 60);
        ++frames;
    }
    EXPECT_EQ(frames, 24) << "one output frame per background frame";
}

TEST_F(VideoOverlayTest, MissingMoviesAreReportedBeforeCreateReturns)
{
    auto background = home.path() / "background.mov";
    writeMovie(background, 4, 64, 36, 200, 60, 20, false);
    struct Case {
        fs::path background;
        fs::path poster;
        const char* message;
        const char* why;
    };
    // In each case the other path names a movie that exists, so only the one meant to be missing
    // can cause the message.
    const Case cases[] = {
        { home.path() / "none.mov", background, "Oooh, mysterious. Looks like the background video is not there.",
            "no background" },
        { background, home.path() / "none.mov", "Oooh, mysterious. Looks like the poster video is not there.",
            "no poster" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bool completed = false;
        std::vector<std::string> errors;
        auto overlay = orv::VideoOverlay::create(
            c.background, c.poster, home.path() / "out.mov", [&] { completed = true; },
            [&](const std::string& e) { errors.push_back(e); }, 0.3, queue);
        // Checked before the queue or the loop is given a turn: the error handler must have run
        // inside `create`, and just once.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
        // Gives any work queued by mistake the chance to run, so that the checks for no completion
        // and no output file mean something.
        queue->sync([] {});
        loop.runUntilIdle();
        EXPECT_FALSE(completed);
        EXPECT_FALSE(fs::exists(home.path() / "out.mov"));
    }
}

TEST_F(VideoOverlayTest, CompositeOfOneFrame)
{
    auto back = gfx::PixelBuffer::create(100, 50, gfx::PixelFormat::bgra32);
    auto alone = orv::VideoOverlay::composite(*back, nullptr, 0.3);
    EXPECT_EQ(at(*alone, 1, 1).r, 0) << "no poster frame: no white frame either";
    auto poster = gfx::PixelBuffer::create(10, 10, gfx::PixelFormat::bgra32);
    // Fills alpha with 128 as well. The inset is expected to read exactly 128 on top of the white
    // frame, so the poster's pixels replace what is below them and are not blended by alpha.
    std::memset(poster->planeData(0), 128, std::size_t(poster->bytesPerRow(0)) * 10);
    auto framed = orv::VideoOverlay::composite(*back, poster.get(), 0.3);
    EXPECT_EQ(at(*framed, 0, 0).r, 255);
    EXPECT_EQ(at(*framed, 33, 18).r, 255) << "the frame's far corner: 30 + 4 by 15 + 4";
    EXPECT_EQ(at(*framed, 34, 19).r, 0);
    EXPECT_EQ(at(*framed, 2, 2).r, 128);
    // The last pixel of the inset: 30 by 15 starting at (2, 2) covers x 2 to 31 and y 2 to 16.
    EXPECT_EQ(at(*framed, 31, 16).r, 128);
}
