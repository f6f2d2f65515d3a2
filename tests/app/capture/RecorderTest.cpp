#include "app/capture/Recorder.h"

#include "app/shell/FileOperations.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/SampleBuffer.h"
#include "tests/app/capture/CaptureTestSupport.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"
#include "tests/support/media/TestMovie.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Waits for the recorder's completion; the recorder's queue calls it once the movie is in place or has failed.
pf::Result<void> stopAndWait(orv::Recorder& recorder)
{
    std::mutex mutex;
    std::condition_variable done;
    std::optional<pf::Result<void>> outcome;
    recorder.stopRecording([&](pf::Result<void> result) {
        std::lock_guard lock(mutex);
        outcome = result;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return outcome.has_value(); });
    return *outcome;
}

std::shared_ptr<gfx::PixelBuffer> grey(int width, int height, std::uint8_t level)
{
    auto frame = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = frame->planeData(0) + y * frame->bytesPerRow(0);
        for (int x = 0; x < width * 4; ++x)
            row[x] = x % 4 == 3 ? 255 : level;
    }
    return frame;
}

// Each picture of a movie in turn, to the end or the first that cannot be read.
void forEachPicture(media::MovieReader& reader, const std::function<void(const media::SampleBuffer&)>& picture)
{
    while (true) {
        auto sample = reader.nextVideoSample();
        if (sample.isError() || !sample.value().isValid())
            return;
        picture(sample.value());
    }
}

}

TEST(RecorderTest, StopWithoutStartNeverCallsTheCompletionAndAnEarlierTakeIsLeftAlone)
{
    test::TempHome home;
    auto earlier = shell::takeUrlFor(home.path() / "earlier.m4v");
    {
        std::ofstream left(earlier);
        left << "a take an earlier run was cut off in";
    }
    auto recorder = orv::Recorder::create(home.path() / "movie.m4v", { 64, 64 });
    EXPECT_TRUE(std::filesystem::exists(earlier)) << "only the gallery settles a take";
    bool called = false;
    recorder->stopRecording([&](pf::Result<void>) { called = true; });
    EXPECT_FALSE(called);
    recorder->startRecording();
    EXPECT_TRUE(recorder->isRecording());
    auto outcome = stopAndWait(*recorder);
    EXPECT_TRUE(outcome.isError()) << "no frame reached the movie, and the caller still hears the end";
    EXPECT_FALSE(std::filesystem::exists(home.path() / "movie.m4v"));
    recorder->stopRecording([&](pf::Result<void>) { called = true; });
    EXPECT_FALSE(called) << "a second stop does nothing";
}

TEST(RecorderTest, ASlowEncoderDropsPicturesAtTheQueueAndTheMovieKeepsItsTiming)
{
    test::TempHome home;
    auto url = home.path() / "movie.m4v";
    auto recorder = orv::Recorder::create(url, { 64, 64 }, 30);
    test::EncoderGate gate;
    recorder->beforeEncoding = [&] { gate.pass(); };
    int told = 0; // Written on this thread: the pictures are appended here.
    recorder->onDroppingFrames = [&] { ++told; };
    recorder->startRecording();

    auto append = [&](int index, std::vector<std::weak_ptr<const gfx::PixelBuffer>>& held) {
        std::shared_ptr<const gfx::PixelBuffer> picture = grey(64, 64, std::uint8_t(index * 8));
        held.push_back(picture);
        recorder->updateRecorder(media::SampleBuffer::video(picture, media::Time::seconds(index / 30.0)), picture);
    };
    // The encoder is held at its first picture while more arrive than the queue holds: it keeps a second's worth
    // and drops the rest.
    const int queued = recorder->maxQueuedFrames();
    EXPECT_EQ(queued, 30 + 2) << "the picture being encoded and a second's more at the camera's rate, one to spare";
    const int burst = queued + 15;
    std::vector<std::weak_ptr<const gfx::PixelBuffer>> held;
    for (int i = 0; i < burst; ++i)
        append(i, held);
    int alive = 0;
    for (const auto& picture : held)
        alive += !picture.expired();
    EXPECT_EQ(alive, queued) << "only the queued pictures are held";
    EXPECT_EQ(recorder->droppedFrameCount(), burst - queued);
    EXPECT_EQ(told, 1) << "the first drop of the take is told once";

    // Once the encoder has reached the last queued picture, a few more fit in the queue whatever its pace.
    gate.openUp();
    gate.waitUntilReached(queued);
    const int later = queued - 1;
    std::vector<std::weak_ptr<const gfx::PixelBuffer>> afterwards;
    for (int i = 0; i < later; ++i)
        append(burst + i, afterwards);
    EXPECT_EQ(recorder->droppedFrameCount(), burst - queued);
    EXPECT_EQ(told, 1);

    auto outcome = stopAndWait(*recorder);
    ASSERT_FALSE(outcome.isError()) << outcome.error().message;
    auto reader = media::MovieReader::open(url);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    std::vector<double> times;
    forEachPicture(*reader.value(),
        [&](const media::SampleBuffer& sample) { times.push_back(sample.presentationTime().inSeconds()); });
    ASSERT_EQ(times.size(), size_t(queued + later));
    // The kept pictures keep their own times: the gap stays where the pictures were left out, so the movie lasts as
    // long as the take and its sound stays under its pictures.
    const double first = times.front();
    for (int i = 0; i < queued; ++i)
        EXPECT_NEAR(times[size_t(i)] - first, i / 30.0, 0.002) << "picture " << i;
    for (int i = 0; i < later; ++i)
        EXPECT_NEAR(times[size_t(queued + i)] - first, (burst + i) / 30.0, 0.002) << "picture " << burst + i;
    EXPECT_NEAR(reader.value()->duration(), (burst + later) / 30.0, 1.5 / 30);
}

TEST(RecorderTest, TheQueueHoldsASecondOfPicturesWithinItsBytes)
{
    struct Case {
        gfx::Size size;
        int frameRate;
        int bound;
    };
    const Case cases[] = {
        { { 64, 48 }, 24, 24 + 2 }, { { 1920, 1318 }, 24, 24 + 2 }, { { 1920, 1318 }, 30, 30 + 2 }, // 121 MB of planes.
        { { 3840, 2160 }, 30, 10 }, // A second would be 373 MB: what 128 MiB holds.
        { { 7680, 4320 }, 60, orv::Recorder::fewestQueuedFrames },
        { { 64, 48 }, 0, orv::Recorder::fewestQueuedFrames }, // No rate known.
    };
    for (const auto& c : cases)
        EXPECT_EQ(orv::Recorder::queuedFramesFor(c.size, c.frameRate), c.bound)
            << c.size.width << " by " << c.size.height << " at " << c.frameRate;
}

TEST(RecorderTest, AStalledEncoderKeepsEveryPooledPictureUpToTheBoundAndTheBuffersServeAgain)
{
    test::TempHome home;
    auto url = home.path() / "pooled.m4v";
    constexpr int rate = 24;
    auto recorder = orv::Recorder::create(url, { 64, 48 }, rate);
    test::EncoderGate gate;
    recorder->beforeEncoding = [&] { gate.pass(); };
    int told = 0; // Written on this thread: the pictures are appended here.
    recorder->onDroppingFrames = [&] { ++told; };
    EXPECT_FALSE(recorder->pictureBuffer()) << "no picture is made before the take starts";
    recorder->startRecording();
    const int bound = recorder->maxQueuedFrames();

    // The pictures as the frame chain makes them: in a buffer of the recorder's, every plane written, then handed
    // over. A grey that tells the pictures apart.
    std::set<const gfx::PixelBuffer*> buffers;
    std::vector<std::weak_ptr<gfx::PixelBuffer>> taken;
    int offered = 0;
    std::vector<int> keptIndices;
    auto offer = [&] {
        const int index = offered++;
        auto picture = recorder->pictureBuffer();
        ASSERT_TRUE(picture) << "picture " << index;
        ASSERT_EQ(picture->format(), gfx::PixelFormat::yuv420Planar);
        buffers.insert(picture.get());
        taken.push_back(picture);
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < picture->planeHeight(p); ++y)
                std::memset(picture->planeData(p) + std::ptrdiff_t(y) * picture->bytesPerRow(p),
                    p == 0 ? 40 + index * 4 % 180 : 128, std::size_t(picture->planeWidth(p)));
        const int droppedBefore = recorder->droppedFrameCount();
        recorder->updateRecorder(
            media::SampleBuffer::video(picture, media::Time::seconds(double(index) / rate)), picture);
        if (recorder->droppedFrameCount() == droppedBefore)
            keptIndices.push_back(index);
    };

    // The encoder is held at its first picture for longer than a second's pictures take to come: every one of them
    // waits, and only those beyond the bound are left out, told of once.
    const int stalled = bound + 10;
    for (int i = 0; i < stalled; ++i)
        offer();
    EXPECT_EQ(int(keptIndices.size()), bound);
    EXPECT_EQ(keptIndices.back(), bound - 1) << "the pictures kept are the first ones, in their order";
    EXPECT_EQ(recorder->droppedFrameCount(), stalled - bound);
    EXPECT_EQ(told, 1) << "the first drop of the take is told once";
    EXPECT_LE(buffers.size(), std::size_t(bound + 2)) << "the pool makes a buffer for each waiting picture at most";

    // The encoder goes on and takes every waiting picture; afterwards each picture is made in a buffer it has let
    // go of, and none is left out.
    gate.openUp();
    ASSERT_TRUE(test::waitUntil([&] { return recorder->keptFrameCount() == bound; }));
    const auto made = buffers;
    for (int i = 0; i < 10; ++i) {
        offer();
        const int expected = bound + i + 1;
        ASSERT_TRUE(test::waitUntil([&] { return recorder->keptFrameCount() == expected; }));
    }
    EXPECT_EQ(buffers, made) << "the buffers serve again";
    EXPECT_EQ(recorder->droppedFrameCount(), stalled - bound);
    EXPECT_EQ(told, 1);

    auto outcome = stopAndWait(*recorder);
    ASSERT_FALSE(outcome.isError()) << outcome.error().message;
    // The take's second of buffers goes with the take, though the recorder stays.
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_TRUE(taken[i].expired()) << "the buffer of picture " << i << " is kept after the take";
    EXPECT_FALSE(recorder->pictureBuffer());
    auto reader = media::MovieReader::open(url);
    ASSERT_FALSE(reader.isError()) << reader.error().message;
    std::vector<int> greys;
    forEachPicture(*reader.value(), [&](const media::SampleBuffer& sample) {
        const auto& frame = *sample.imageBuffer();
        greys.push_back(frame.planeData(0)[std::ptrdiff_t(frame.height() / 2) * frame.bytesPerRow(0) + 4 * 32 + 1]);
    });
    ASSERT_EQ(greys.size(), keptIndices.size());
    // The planes went to the encoder as they were written: each picture's video-range luma, as BGRA.
    for (std::size_t i = 0; i < greys.size(); ++i) {
        const int luma = 40 + keptIndices[i] * 4 % 180;
        EXPECT_NEAR(greys[i], (luma - 16) * 255.0 / 219, 6) << "picture " << keptIndices[i];
    }
}

TEST(RecorderTest, AMovieTheDiskCannotHoldIsToldOnceTakesNothingMoreAndKeepsWhatWasWritten)
{
    test::TempHome home;
    auto url = home.path() / "full.m4v";
    auto recorder = orv::Recorder::create(url, { 160, 96 }, 30);
    std::mutex mutex;
    std::vector<std::string> told; // On the recorder's queue.
    recorder->onWriteFailed = [&](const std::string& why) {
        std::lock_guard lock(mutex);
        told.push_back(why);
    };
    recorder->startRecording();
    int appended = 0;
    auto append = [&] {
        // Pictures that change all over compress badly: the take grows quickly.
        auto picture = grey(160, 96, 0);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 160 * 4; ++x)
                picture->planeData(0)[y * picture->bytesPerRow(0) + x]
                    = x % 4 == 3 ? 255 : std::uint8_t((x * 7919 + y * 104729 + appended * 31) >> 3);
        std::shared_ptr<const gfx::PixelBuffer> shown = picture;
        recorder->updateRecorder(media::SampleBuffer::video(shown, media::Time::seconds(appended / 30.0)), shown);
        ++appended;
    };
    // Until the recorder has written or dropped every picture given, or has stopped taking them.
    auto waitForQueue = [&] {
        test::waitUntil(
            [&] {
                std::lock_guard lock(mutex);
                return !told.empty() || recorder->keptFrameCount() + recorder->droppedFrameCount() >= appended;
            },
            [] {});
    };
    for (int i = 0; i < 45; ++i) {
        append();
        waitForQueue();
    }
    int keptBefore = recorder->keptFrameCount();
    ASSERT_GT(keptBefore, 30);
    {
        // The disk fills up: no file grows past a little more than the take holds now.
        rlimit unlimited {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = unlimited;
        full.rlim_cur = rlim_t(std::filesystem::file_size(shell::takeUrlFor(url)) + 150000);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        for (int i = 0; i < 300; ++i) {
            append();
            waitForQueue();
            std::lock_guard lock(mutex);
            if (!told.empty())
                break;
        }
        auto outcome = stopAndWait(*recorder);
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, handler);
        ASSERT_FALSE(outcome.isError()) << "what was written is the movie: " << outcome.error().message;
    }
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(told.size(), 1u) << "told once";
    }
    EXPECT_LT(recorder->keptFrameCount(), appended) << "nothing more is taken once the disk is full";
    EXPECT_GE(int(test::pictureTimes(url).size()), keptBefore - 30) << "the movie keeps what reached the disk";
    EXPECT_FALSE(std::filesystem::exists(shell::takeUrlFor(url)));
}
