#include "platform/media/MovieWriter.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/StreamCamera.h"
#include "tests/support/media/TestMovie.h"
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<gfx::PixelBuffer> colourFrame(int w, int h, std::uint8_t level)
{
    auto frame = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
            p[0] = level;
            p[1] = std::uint8_t(x);
            p[2] = 200;
            p[3] = 255;
        }
    return frame;
}

fs::path scratch(const char* name)
{
    auto folder = fs::temp_directory_path() / ("orvane-media-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / name;
}

}

TEST(MovieWriterTest, WrittenMovieReadsBackWithItsFramesAndSize)
{
    struct Case {
        const char* name;
        bool audio;
        const char* why;
    };
    const Case cases[] = { { "clip.m4v", false, "video only, MPEG-4" }, { "clip.mov", true, "with sound, QuickTime" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto target = scratch(c.name);
        auto temporary = scratch("temp.m4v");
        media::MovieSettings settings;
        settings.width = 320;
        settings.height = 180;
        settings.audio = c.audio;
        auto writer = media::MovieWriter::create(target, temporary, settings);
        ASSERT_FALSE(writer.isError()) << writer.error().message;
        for (int i = 0; i < 12; ++i) {
            ASSERT_FALSE(
                writer.value()
                    ->appendVideo(*colourFrame(320, 180, std::uint8_t(i * 20)), media::Time::seconds(100 + i / 24.0))
                    .isError());
            if (c.audio) {
                media::AudioSamples sound;
                sound.samples.assign(1838, std::int16_t(i * 100));
                ASSERT_FALSE(writer.value()->appendAudio(sound, media::Time::seconds(100 + i / 24.0)).isError());
            }
        }
        EXPECT_FALSE(fs::exists(target)) << "nothing at the target before the movie is finished";
        ASSERT_FALSE(writer.value()->finish().isError());
        EXPECT_TRUE(fs::exists(target));
        EXPECT_FALSE(fs::exists(temporary));

        auto reader = media::MovieReader::open(target);
        ASSERT_FALSE(reader.isError()) << reader.error().message;
        EXPECT_EQ(reader.value()->width(), 320);
        EXPECT_EQ(reader.value()->height(), 180);
        EXPECT_EQ(reader.value()->hasAudio(), c.audio);
        int frames = 0;
        double lastTime = -1;
        while (true) {
            auto sample = reader.value()->nextVideoSample();
            ASSERT_FALSE(sample.isError());
            if (!sample.value().isValid())
                break;
            EXPECT_GT(sample.value().presentationTime().inSeconds(), lastTime);
            lastTime = sample.value().presentationTime().inSeconds();
            ++frames;
        }
        EXPECT_EQ(frames, 12);
        EXPECT_NEAR(lastTime, 11 / 24.0, 0.01) << "times start at the first frame";
        fs::remove(target);
    }
}

TEST(MovieWriterTest, AMovieSpendsRoughlyTheBitRateItIsGiven)
{
    // Two seconds of changing, detailed pictures at the default rate: far below it means starved, blocky frames.
    auto target = scratch("rate.m4v");
    media::MovieSettings settings;
    settings.width = 640;
    settings.height = 360;
    settings.videoBitRate = 2'000'000;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    std::uint32_t noise = 12345;
    for (int i = 0; i < 48; ++i) {
        auto frame = gfx::PixelBuffer::create(640, 360, gfx::PixelFormat::bgra32);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                noise = noise * 1664525u + 1013904223u;
                p[0] = std::uint8_t(noise >> 24);
                p[1] = std::uint8_t((x + i * 7) & 0xff);
                p[2] = std::uint8_t((y * 3 + i) & 0xff);
                p[3] = 255;
            }
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0)).isError());
    }
    ASSERT_FALSE(writer.value()->finish().isError());
    auto bytes = fs::file_size(target);
    EXPECT_GT(double(bytes), 0.25 * settings.videoBitRate * 2 / 8) << "the encoder spent its budget";
    fs::remove(target);
}

TEST(MovieWriterTest, FailuresNeverLeaveAFileAtTheTarget)
{
    auto target = scratch("kept.mp4");
    {
        std::ofstream existing(target);
        existing << "an earlier movie";
    }
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 64;
    auto empty = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(empty.isError());
    auto finished = empty.value()->finish();
    ASSERT_TRUE(finished.isError()) << "a movie without frames is no movie";
    EXPECT_EQ(fs::file_size(target), 16u) << "the earlier file is untouched";
    EXPECT_FALSE(fs::exists(fs::path(target).concat(".partial")));

    auto cancelled = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(cancelled.value()->appendVideo(*colourFrame(64, 64, 1), media::Time::seconds(0)).isError());
    cancelled.value()->cancel();
    EXPECT_EQ(fs::file_size(target), 16u);

    settings.width = 0;
    EXPECT_TRUE(media::MovieWriter::create(target, {}, settings).isError());
    settings.width = 64;
    EXPECT_TRUE(media::MovieWriter::create(target, "/nonexistent-folder/temp.m4v", settings).isError());
    fs::remove(target);
}

TEST(MovieWriterTest, OddSizesRoundDownAndFramesOfOtherSizesAreScaled)
{
    auto target = scratch("odd.mp4");
    media::MovieSettings settings;
    settings.width = 101;
    settings.height = 57;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError());
    ASSERT_FALSE(writer.value()->appendVideo(*colourFrame(300, 200, 9), media::Time::seconds(1)).isError());
    ASSERT_FALSE(writer.value()->appendVideo(*colourFrame(100, 56, 9), media::Time::seconds(1)).isError())
        << "a repeated time moves just after the previous one";
    ASSERT_FALSE(writer.value()->finish().isError());
    auto reader = media::MovieReader::open(target);
    ASSERT_FALSE(reader.isError());
    EXPECT_EQ(reader.value()->width(), 100);
    EXPECT_EQ(reader.value()->height(), 56);
    fs::remove(target);
}

TEST(StreamCameraTest, AMovieStandsInAsTheCameraAndLoops)
{
    auto target = scratch("standin.mp4");
    test::TestMovie movie;
    movie.width = 96;
    movie.height = 64;
    movie.frames = 3;
    movie.framesPerSecond = 10;
    movie.picture = [](int, int x, int) { return test::Bgr { 50, std::uint8_t(x), 200 }; };
    test::writeTestMovie(target, movie);
    auto camera = media::StreamCamera::openFile(target);
    ASSERT_FALSE(camera.isError()) << camera.error().message;
    EXPECT_EQ(camera.value()->activeFormat().videoDimensions, (media::Dimensions { 96, 64 }));
    for (int i = 0; i < 7; ++i) {
        auto frame = camera.value()->nextVideoFrame(i);
        ASSERT_TRUE(frame) << i;
        EXPECT_EQ(frame->width(), 96);
    }
    // Left alone, pictures come as decoded, for the frame chain to read; exposure acts on them, converted.
    auto level = [](const gfx::PixelBuffer& frame) {
        return int(std::lround(frame.toImage().value().pixelColor(48, 32).red() * 255));
    };
    auto asDecoded = camera.value()->nextVideoFrame(8);
    EXPECT_EQ(asDecoded->format(), gfx::PixelFormat::yuv420Planar);
    int normal = level(*asDecoded);
    EXPECT_NEAR(normal, 200, 12);
    ASSERT_TRUE(camera.value()->lockForConfiguration());
    camera.value()->setExposureModeCustom(1.0 / 500, 100);
    camera.value()->unlockForConfiguration();
    auto exposed = camera.value()->nextVideoFrame(9);
    EXPECT_EQ(exposed->format(), gfx::PixelFormat::bgra32);
    EXPECT_LT(level(*exposed), normal - 40);
    EXPECT_TRUE(media::StreamCamera::openFile(scratch("missing.mp4")).isError());
    fs::remove(target);
}

TEST(MovieWriterTest, AGapBetweenFramesStaysAGapAndTheMovieEndsOneFrameAfterItsLastPicture)
{
    auto target = scratch("gap.m4v");
    media::MovieSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.frameRate = 30;
    auto writer = media::MovieWriter::create(target, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    const int frames[] = { 0, 1, 2, 3, 4, 20, 21, 22, 23 };
    for (int index : frames)
        ASSERT_FALSE(
            writer.value()
                ->appendVideo(*colourFrame(64, 64, std::uint8_t(index * 10)), media::Time::seconds(index / 30.0))
                .isError());
    ASSERT_FALSE(writer.value()->finish().isError());
    auto reader = media::MovieReader::open(target);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    EXPECT_NEAR(reader.value()->duration(), 24 / 30.0, 0.01) << "the gap is not added to a frame's length";
    fs::remove(target);
}
