/*
 * Checks the way from still images to a title card joined in front of a movie, using real files in
 * a temporary home. The lower steps come first: images written as timed frames, an image placed in
 * a pixel buffer, and the sizes chosen for a ratio. The later tests run the whole join, once with
 * success at two frame rates and once with input that cannot be joined. Work is spread over a
 * manually driven main loop and serial queues, so a test has to pump both before it reads a
 * result.
 */
#include "app/videoedit/TitleCard.h"
#include "app/shell/FileOperations.h"
#include "app/videoedit/AddBumperToVideo.h"
#include "app/videoedit/CXEImagesToVideo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Opaque and of one colour. The caller picks the red value, which lets a test tell the image's
// pixels from black ones.
gfx::Image solid(int width, int height, std::uint8_t red)
{
    // Widening the first factor makes the whole product std::size_t, so a large image does not
    // overflow int.
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = 60;
        rgba[i + 2] = 20;
        rgba[i + 3] = 255;
    }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

// Null stands for a file that cannot be opened, which spares callers the error value.
std::unique_ptr<media::MovieReader> openMovie(const fs::path& path)
{
    auto reader = media::MovieReader::open(path);
    return reader.isError() ? nullptr : std::move(reader.value());
}

// Presentation times in seconds, in the order read. A file that cannot be opened gives an empty
// list and a read error ends it early, so callers check the count as well as the values.
std::vector<double> readTimes(const fs::path& path)
{
    std::vector<double> times;
    auto reader = openMovie(path);
    if (!reader)
        return times;
    while (true) {
        auto sample = reader->nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            break;
        times.push_back(sample.value().presentationTime().inSeconds());
    }
    return times;
}

/// A movie of `frames` frames at `rate` a second with sound.
void writeMovie(const fs::path& path, int frames, int width = 320, int height = 180, int rate = 24)
{
    test::TestMovie movie;
    movie.width = width;
    movie.height = height;
    movie.frames = frames;
    movie.framesPerSecond = rate;
    movie.sound = [](int) { return std::int16_t(500); };
    test::writeTestMovie(path, movie);
}

class TitleCardTest : public ::testing::Test {
protected:
    /// Runs the main queue's delays and waits for the queue work they start.
    void settle(const std::shared_ptr<pf::DispatchQueue>& work,
        const std::function<std::shared_ptr<orv::CXEImagesToVideo>()>& writer)
    {
        // One step's result may start the next on another queue, hence several rounds. In each,
        // advancing the loop fires due delays, the empty sync blocks wait for what is already on
        // the two queues, and the last call runs what these sent back to the main loop. The writer
        // is asked for anew each time because it may not exist yet or may already be gone.
        for (int round = 0; round < 6; ++round) {
            loop.advance(0.1);
            if (auto w = writer())
                w->mediaInputQueue()->sync([] {});
            if (work)
                work->sync([] {});
            loop.runUntilIdle();
        }
    }

    // Declared before the loop and therefore destroyed after it, so the folder still exists while
    // the loop is torn down.
    test::TempHome home;
    test::ManualRunLoop loop;
};

}

TEST_F(TitleCardTest, ImagesBecomeFramesATenthOfASecondApartAndMissingOnesKeepTheirSlot)
{
    test::ConsoleCapture console;
    // 1000 / 16 = 62.5, so this width draws the warning, yet it is kept as given and not rounded.
    auto settings = orv::CXEImagesToVideo::videoSettings(1000, 562);
    EXPECT_EQ(settings.width, 1000);
    EXPECT_TRUE(console.contains("warning: video settings width must be divisible by 16"));

    // An earlier clip is removed as soon as a writer is made.
    fs::create_directories(orv::CXEImagesToVideo::tmpPath().parent_path());
    std::ofstream(orv::CXEImagesToVideo::tmpPath()) << "old";
    auto writer = orv::CXEImagesToVideo::create(orv::CXEImagesToVideo::videoSettings(160, 96));
    ASSERT_FALSE(writer.isError());
    EXPECT_FALSE(fs::exists(orv::CXEImagesToVideo::tmpPath()));

    // Six slots with the third one empty: the frame due at 0.2 s is left out and the later ones do
    // not move up, which gives five times with a gap between 0.1 and 0.3.
    std::vector<gfx::Image> images(6, solid(160, 96, 200));
    images[2] = gfx::Image(); // yields no picture
    std::optional<pf::Result<void>> done;
    fs::path file;
    writer.value()->createMovieFrom(images, [&](const fs::path& url, const pf::Result<void>& result) {
        file = url;
        done = result;
    });
    // Waits for the frames to be written, then lets the main loop deliver the result. Checking
    // `done` before both steps would be too early.
    writer.value()->mediaInputQueue()->sync([] {});
    loop.runUntilIdle();
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(done->isError());
    EXPECT_EQ(file, orv::CXEImagesToVideo::tmpPath());
    EXPECT_TRUE(console.contains("Warning: counld not extract one of the frames"));
    auto times = readTimes(file);
    ASSERT_EQ(times.size(), 5u);
    const double expected[] = { 0.0, 0.1, 0.3, 0.4, 0.5 };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(times[i], expected[i], 1e-3) << "frame " << i;
}

TEST_F(TitleCardTest, SmallerImageSitsOnTheLowerLeftCorner)
{
    auto writer = orv::CXEImagesToVideo::create({ 64, 32 });
    ASSERT_FALSE(writer.isError());
    auto buffer = writer.value()->newPixelBufferFrom(solid(16, 8, 250));
    ASSERT_TRUE(buffer);
    // Byte 2 of a four-byte pixel is red, as the buffer stores blue first. Rows count from the
    // top, so the 16 by 8 image in a frame 32 high covers x 0 to 15 and y 24 to 31.
    auto at = [&](int x, int y) { return buffer->planeData(0)[y * buffer->bytesPerRow(0) + x * 4 + 2]; };
    EXPECT_EQ(at(2, 30), 250) << "inside the image, at the bottom left";
    EXPECT_EQ(at(2, 2), 0) << "above the image the frame stays black";
    EXPECT_EQ(at(40, 30), 0);
}

TEST_F(TitleCardTest, ClipSizesFollowTheAspectRatio)
{
    struct Case {
        double ratio;
        double width;
        double height;
        const char* why;
    };
    // The widths are multiples of 16 and the height is width / ratio with the fraction cut off:
    // 416 / 0.5625 = 739.6 gives 739, and 1344 / 1.85 = 726.5 gives 726.
    const Case cases[] = {
        { 16.0 / 9, 1280, 720, "16:9" },
        { 2.39, 1728, 723, "scope" },
        { 9.0 / 16, 416, 739, "portrait" },
        { 1.85, 1344, 726, "flat" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto size = orv::AddBumperToVideo::clipSize(c.ratio);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    EXPECT_FALSE(orv::AddBumperToVideo::clipSize(0));
    EXPECT_FALSE(orv::AddBumperToVideo::clipSize(-1.5));
    // NaN needs a case of its own because it compares false with everything, so a plain test for
    // zero or less would let it through.
    EXPECT_FALSE(orv::AddBumperToVideo::clipSize(std::nan("")));
    // The joined movie is held to 1280 by 720 with its shape kept: a landscape picture meets the
    // width limit here and an upright one the height limit.
    EXPECT_EQ(orv::AddBumperToVideo::joinedSize(1920, 1080).width, 1280);
    EXPECT_EQ(orv::AddBumperToVideo::joinedSize(1080, 1920).height, 720);
    EXPECT_EQ(orv::AddBumperToVideo::joinedSize(320, 180).width, 320) << "never enlarged";
}

TEST_F(TitleCardTest, TitleCardIsJoinedBeforeTheMovieAndReplacesIt)
{
    // The recorder's rate, and another: the card comes at the movie's own.
    for (int rate : { 30, 24 }) {
        SCOPED_TRACE(testing::Message() << rate << " frames a second");
        auto movie = home.path() / "shot.m4v";
        // Twice the rate in frames makes the movie two seconds long at either rate.
        writeMovie(movie, 2 * rate, 320, 180, rate);
        auto work = pf::DispatchQueue::createSerial("joining");
        std::optional<bool> joined;
        auto builder = orv::AddBumperToVideo::create(
            movie, [&](bool ok) { joined = ok; }, work);
        EXPECT_TRUE(fs::exists(movie)) << "the movie stays in place while the card is made";
        EXPECT_FALSE(fs::exists(shell::tempMovieUrl())) << "the recorder's scratch movie is left alone";
        auto card = solid(320, 180, 30);
        builder->createPreRoll(card, 16.0 / 9);
        // From here on the test holds only a weak pointer, so the builder has to keep itself alive
        // until its handler has run and must let go afterwards.
        std::weak_ptr<orv::AddBumperToVideo> weak = builder;
        builder.reset();
        settle(work, [&] {
            auto b = weak.lock();
            return b ? b->movieMaker() : nullptr;
        });
        ASSERT_TRUE(joined.has_value());
        EXPECT_TRUE(*joined);
        EXPECT_TRUE(weak.expired()) << "nothing keeps the builder once its handler has run";

        auto reader = media::MovieReader::open(movie);
        ASSERT_FALSE(reader.isError());
        EXPECT_EQ(reader.value()->width(), 320);
        EXPECT_TRUE(reader.value()->hasAudio());
        EXPECT_NEAR(reader.value()->duration(), 1.2 + 2.0, 0.1) << "the card's 1.2 s and the movie's 2 s";
        EXPECT_NEAR(reader.value()->frameRate(), rate, 0.01) << "the rate the movie declares";
        // Every frame has a time of its own, one frame apart, card and movie alike: the declared rate is the rate.
        auto times = readTimes(movie);
        reader.value().reset();
        // The card's share is 1.2 s times the rate, rounded: 36 + 60 = 96 frames at 30 a second,
        // and 28.8 rounded to 29, + 48 = 77 at 24.
        EXPECT_EQ(times.size(), std::size_t(std::lround(1.2 * rate)) + std::size_t(2 * rate));
        int uneven = 0;
        // Adds one for each step that is more than 2 ms off the frame length. At 24 frames a
        // second that length is 41.7 ms, so a doubled or dropped frame at the seam would be
        // counted.
        for (std::size_t i = 1; i < times.size(); ++i)
            uneven += std::abs(times[i] - times[i - 1] - 1.0 / rate) > 0.002;
        EXPECT_EQ(uneven, 0);
    }
}

TEST_F(TitleCardTest, FailedRunKeepsTheMovie)
{
    test::ConsoleCapture console;
    auto movie = home.path() / "broken.m4v";
    {
        // The inner scope closes the stream, so the 18 bytes are on disk before the builder opens
        // the file.
        std::ofstream out(movie);
        out << "not a movie at all";
    }
    auto work = pf::DispatchQueue::createSerial("joining");
    std::optional<bool> joined;
    auto builder = orv::AddBumperToVideo::create(
        movie, [&](bool ok) { joined = ok; }, work);
    builder->createPreRoll(solid(64, 36, 10), 16.0 / 9);
    std::weak_ptr<orv::AddBumperToVideo> weak = builder;
    builder.reset();
    settle(work, [&] {
        auto b = weak.lock();
        return b ? b->movieMaker() : nullptr;
    });
    ASSERT_TRUE(joined.has_value());
    EXPECT_FALSE(*joined);
    EXPECT_EQ(fs::file_size(movie), 18u) << "the user's file is untouched";
    EXPECT_TRUE(console.contains("the title card was not added"));

    std::optional<bool> noSize;
    auto flat = orv::AddBumperToVideo::create(
        movie, [&](bool ok) { noSize = ok; }, work);
    // A ratio of 0 has no clip size, so the run must end by reporting false through the same
    // handler instead of leaving the caller waiting.
    flat->createPreRoll(solid(64, 36, 10), 0);
    flat.reset();
    // No clip is written on this path, so there is no writer queue to wait for.
    settle(work, [] { return nullptr; });
    ASSERT_TRUE(noSize.has_value());
    EXPECT_FALSE(*noSize);
}
