/*
 * Runs capture sessions on synthetic cameras, a tone microphone and a small YUV camera, and checks
 * what reaches the outputs' delegates. The usual path is a device wrapped in an input, a session,
 * an output with its delegate and serial queue, then start, wait, stop and compare. Delivery
 * happens on other threads, so the helper delegates store what they get under a mutex and the
 * tests block on a condition variable until enough has come. Delegates and mirroring are set
 * before the session starts, so the first frame already meets them. The last test leaves the
 * session out and hands frames straight to an output.
 */
#include "platform/media/CaptureSession.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CapturePhotoOutput.h"
#include "platform/media/Microphone.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Collects what an output delivers, and on which queue, until told how many to wait for.
class Collector final : public media::SampleBufferDelegate {
public:
    // The queue must be the one given to the output along with this delegate, as allOnQueue()
    // judges deliveries against it.
    explicit Collector(std::shared_ptr<pf::DispatchQueue> queue)
        : m_queue(std::move(queue))
    {
    }
    void captureOutput(const media::SampleBuffer& buffer) override
    {
        std::lock_guard lock(m_mutex);
        m_buffers.push_back(buffer);
        // Sticky: one delivery off the queue leaves this false for good, so a single check after
        // the run covers all deliveries.
        m_onQueue = m_onQueue && m_queue->isCurrent();
        m_changed.notify_all();
    }
    // Counts from the collector's creation, not from the call, and returns a copy of everything so
    // far. That may be more than asked for, so callers must not expect exactly count buffers.
    std::vector<media::SampleBuffer> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested under the lock before sleeping, so buffers that came before the
        // call count and their notification is not missed.
        m_changed.wait(lock, [&] { return m_buffers.size() >= count; });
        return m_buffers;
    }
    bool allOnQueue()
    {
        std::lock_guard lock(m_mutex);
        return m_onQueue;
    }
    bool wantsVideoFrame() const override { return wanting; }
    // Atomic because a test flips it while the running session may be asking wantsVideoFrame().
    std::atomic<bool> wanting { true };

private:
    std::shared_ptr<pf::DispatchQueue> m_queue;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<media::SampleBuffer> m_buffers;
    bool m_onQueue { true };
};

// Turns the photo callback into a blocking wait. One waiter serves one capture: m_done is never
// reset, so a second wait() would return at once.
class PhotoWaiter final : public media::PhotoCaptureDelegate {
public:
    void photoOutput(media::CapturePhotoOutput&, const media::CapturePhoto* photo, const pf::Error* error) override
    {
        std::lock_guard lock(m_mutex);
        // Copies what the pointers refer to, since the test reads the results after the callback
        // has returned. Either pointer may be null, which leaves its optional empty.
        if (photo)
            m_photo = *photo;
        if (error)
            m_error = *error;
        m_done = true;
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done; });
    }
    // Read without the lock, which holds only after wait() has returned: the callback fills both
    // fields before it sets m_done under the same mutex.
    std::optional<media::CapturePhoto> m_photo;
    std::optional<pf::Error> m_error;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done { false };
};

// Joins a collector to the output on a serial queue of its own and adds the output to the session.
std::shared_ptr<Collector> collect(
    media::CaptureSession& session, const std::shared_ptr<media::CaptureDataOutput>& output)
{
    auto queue = pf::DispatchQueue::createSerial("delivery");
    auto collector = std::make_shared<Collector>(queue);
    // The delegate is in place before the output joins the session, and the callers start the
    // session later still, so no buffer arrives with nobody to take it.
    output->setSampleBufferDelegate(collector, queue);
    session.addOutput(output);
    return collector;
}

// A front camera whose frames come in a YUV layout: luma rising with x, Cb with the pair, Cr with the row.
class YuvCamera final : public media::CaptureDevice {
public:
    static std::shared_ptr<YuvCamera> create(gfx::PixelFormat format)
    {
        // Uses new because the constructor is protected, which std::make_shared could not call.
        return std::shared_ptr<YuvCamera>(new YuvCamera(format));
    }
    // Over the 16 by 4 frame luma runs from 10 to 115, Cb from 40 to 117 and Cr from 200 down to
    // 161. All fit a byte without wrapping, and no two columns share a luma nor two pairs a Cb, so
    // a misplaced pixel shows up in the comparison.
    static int luma(int x) { return 10 + x * 7; }
    static int cb(int pair) { return 40 + pair * 11; }
    static int cr(int row) { return 200 - row * 13; }

    // The luma, Cb and Cr of pixel (x, y) of a frame, whatever its layout.
    static std::array<int, 3> sample(const gfx::PixelBuffer& frame, int x, int y)
    {
        const std::uint8_t* row = frame.planeData(0) + y * frame.bytesPerRow(0);
        switch (frame.format()) {
        case gfx::PixelFormat::yuv422Packed:
            // Two pixels share four bytes: luma, Cb, luma, Cr. For x = 5 the luma is byte 10, and
            // the pair starts at 5 / 2 * 4 = 8, so Cb is byte 9 and Cr byte 11.
            return { row[x * 2], row[x / 2 * 4 + 1], row[x / 2 * 4 + 3] };
        case gfx::PixelFormat::yuv420BiPlanar: {
            // Cb and Cr alternate in the second plane at half the width and height. Pixel (5, 3)
            // reads chroma row 1, bytes 4 and 5; dividing before multiplying is what rounds down
            // to the start of the pair.
            const std::uint8_t* chroma = frame.planeData(1) + y / 2 * frame.bytesPerRow(1) + x / 2 * 2;
            return { row[x], chroma[0], chroma[1] };
        }
        default: {
            // Both planar layouts end up here. They differ only in chroma height: 4:2:0 has one
            // chroma row for two picture rows, 4:2:2 one for each.
            const int chromaRow = frame.format() == gfx::PixelFormat::yuv420Planar ? y / 2 : y;
            return { row[x], frame.planeData(1)[chromaRow * frame.bytesPerRow(1) + x / 2],
                frame.planeData(2)[chromaRow * frame.bytesPerRow(2) + x / 2] };
        }
        }
    }

protected:
    explicit YuvCamera(gfx::PixelFormat format)
        : CaptureDevice("yuv", "YUV Camera", media::DeviceType::builtInWideAngleCamera, media::DevicePosition::front,
            { media::DeviceFormat { { 16, 4 }, 0, { { 1, 30 } }, { { 16, 4 } }, 1 } })
        , m_format(format)
    {
    }
    // Ignores the time and the picture state, so every frame of one format is identical. The
    // mirroring test relies on this when it compares a session's frame with one taken earlier.
    std::shared_ptr<const gfx::PixelBuffer> renderFrame(double, int width, int height, const PictureState&) override
    {
        auto frame = gfx::PixelBuffer::create(width, height, m_format);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* row = frame->planeData(0) + y * frame->bytesPerRow(0);
                const bool halfHeight
                    = m_format == gfx::PixelFormat::yuv420BiPlanar || m_format == gfx::PixelFormat::yuv420Planar;
                const int chromaRow = halfHeight ? y / 2 : y;
                switch (m_format) {
                case gfx::PixelFormat::yuv422Packed:
                    row[x * 2] = std::uint8_t(luma(x));
                    // Both pixels of a pair write the same chroma bytes with the same value, as
                    // cb() takes the pair and cr() the row. The second write changes nothing.
                    row[x / 2 * 4 + 1] = std::uint8_t(cb(x / 2));
                    row[x / 2 * 4 + 3] = std::uint8_t(cr(y));
                    break;
                case gfx::PixelFormat::yuv420BiPlanar:
                    row[x] = std::uint8_t(luma(x));
                    frame->planeData(1)[chromaRow * frame->bytesPerRow(1) + x / 2 * 2] = std::uint8_t(cb(x / 2));
                    // Takes the chroma row, not y, so rows 0 and 1 both store cr(0) = 200 and rows
                    // 2 and 3 store cr(1) = 187. With y the odd row would overwrite the even one's
                    // value.
                    frame->planeData(1)[chromaRow * frame->bytesPerRow(1) + x / 2 * 2 + 1]
                        = std::uint8_t(cr(chromaRow));
                    break;
                default:
                    row[x] = std::uint8_t(luma(x));
                    frame->planeData(1)[chromaRow * frame->bytesPerRow(1) + x / 2] = std::uint8_t(cb(x / 2));
                    frame->planeData(2)[chromaRow * frame->bytesPerRow(2) + x / 2] = std::uint8_t(cr(chromaRow));
                    break;
                }
            }
        return frame;
    }

private:
    gfx::PixelFormat m_format;
};

std::shared_ptr<media::CaptureSession> sessionWith(const std::shared_ptr<media::CaptureDevice>& camera)
{
    auto session = media::CaptureSession::create();
    // value() needs a successful result, so the camera must not be null: create() gives a false
    // result for a null device.
    session->addInput(media::CaptureDeviceInput::create(camera).value());
    return session;
}

}

// The format is set explicitly because the sizes checked below are those of the first format in
// the list.
TEST(CaptureSessionTest, SyntheticCameraDeliversFramesOnItsQueueWithRisingTimes)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    ASSERT_TRUE(camera->lockForConfiguration());
    camera->setActiveFormat(camera->formats().front());
    camera->setActiveMinFrameDuration(1.0 / 60);
    camera->unlockForConfiguration();
    auto session = sessionWith(camera);
    auto output = media::CaptureDataOutput::createVideo();
    auto collector = collect(*session, output);
    session->startRunning();
    auto frames = collector->waitFor(4);
    session->stopRunning();
    EXPECT_TRUE(collector->allOnQueue());
    // Goes over whatever was collected, which may be more than four frames. The first has no
    // predecessor, so times are compared from the second on.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(frames[i].mediaType(), media::MediaType::video);
        EXPECT_EQ(frames[i].imageBuffer()->width(), 1280);
        EXPECT_EQ(frames[i].imageBuffer()->height(), 960);
        if (i > 0) {
            EXPECT_GT(frames[i].presentationTime().inSeconds(), frames[i - 1].presentationTime().inSeconds());
        }
    }
}

// Keeps the times of the pictures only, so the camera draws each into a buffer it drew before, as fast as it goes.
class PictureTimes final : public media::SampleBufferDelegate {
public:
    void captureOutput(const media::SampleBuffer& buffer) override
    {
        std::lock_guard lock(m_mutex);
        m_times.push_back(buffer.presentationTime().inSeconds());
        m_changed.notify_all();
    }
    std::vector<double> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_times.size() >= count; });
        return m_times;
    }
    // Asked just before a picture is taken: a stall here holds the frame thread as a busy machine does.
    bool wantsVideoFrame() const override
    {
        // The exchange reads and clears the stall in one step, so one request delays one call
        // only. Later calls find 0 and answer at once.
        if (double stall = stallOnce.exchange(0); stall > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(stall));
        return true;
    }
    // Mutable because wantsVideoFrame() is const yet has to clear it, and atomic because the test
    // sets it from its own thread.
    mutable std::atomic<double> stallOnce { 0 };

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<double> m_times;
};

TEST(CaptureSessionTest, AFrameThreadThatFellBehindTakesItsNextPictureAFrameLaterAndCountsWhatItMissed)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    ASSERT_TRUE(camera->lockForConfiguration());
    camera->setActiveMinFrameDuration(1.0 / 30);
    camera->unlockForConfiguration();
    auto session = sessionWith(camera);
    auto output = media::CaptureDataOutput::createVideo();
    // With discarding off, a picture that comes while the delegate is busy is queued rather than
    // dropped, so gaps in the recorded times come from the frame thread.
    output->setAlwaysDiscardsLateVideoFrames(false);
    auto times = std::make_shared<PictureTimes>();
    auto queue = pf::DispatchQueue::createSerial("video");
    output->setSampleBufferDelegate(times, queue);
    ASSERT_TRUE(session->canAddOutput(output));
    session->addOutput(output);
    session->startRunning();
    // Takes the real number received, which can exceed 5, so that the wait below is for six
    // pictures beyond those already seen.
    auto before = times->waitFor(5).size();
    times->stallOnce = 0.25;
    auto frames = times->waitFor(before + 6);
    session->stopRunning();
    // Starts at a full second, well above the 33 ms frame interval, so the first real gap replaces
    // it.
    double closest = 1;
    for (std::size_t i = 1; i < frames.size(); ++i)
        closest = std::min(closest, frames[i] - frames[i - 1]);
    // The bound is half a frame interval, about 16.7 ms, less 0.1 ms of tolerance. A late picture
    // followed at once by the next scheduled one would fall below it.
    EXPECT_GE(closest, 1.0 / 60 - 1e-4) << "two pictures " << closest * 1000 << " ms apart";
    // A stall of 0.25 s spans 7.5 intervals of 1/30 s. Asking for at least 5 leaves room for where
    // in an interval the stall begins and ends.
    EXPECT_GE(output->missedCount(), 5) << "the pictures of a quarter of a second behind are counted missed";
}

TEST(CaptureSessionTest, NoFrameIsMadeWhileTheDelegateWantsNone)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    auto session = sessionWith(camera);
    auto output = media::CaptureDataOutput::createVideo();
    auto collector = collect(*session, output);
    // Set before the start, so that even the first frame is refused and deliveredCount() can be
    // checked against exactly 0.
    collector->wanting = false;
    session->startRunning();
    // Refusals raise droppedCount(), so two of them prove that the session ran and asked, rather
    // than that nothing had happened yet.
    EXPECT_TRUE(test::waitUntil([&] { return output->droppedCount() >= 2; }, [] {}));
    EXPECT_EQ(output->deliveredCount(), 0);
    collector->wanting = true;
    EXPECT_EQ(collector->waitFor(1).size(), 1u);
    session->stopRunning();
}

TEST(CaptureSessionTest, KeepsOneInputOfEachMediaAndOneOutputOfEachKind)
{
    auto wide
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69);
    auto tele
        = media::SyntheticCamera::create(media::DeviceType::builtInTelephotoCamera, media::DevicePosition::back, 28);
    auto session = sessionWith(wide);
    auto second = media::CaptureDeviceInput::create(tele).value();
    EXPECT_FALSE(session->canAddInput(second));
    // The limit is per media type: a second camera is refused above, while a microphone still fits
    // beside the first.
    EXPECT_TRUE(session->canAddInput(media::CaptureDeviceInput::create(media::Microphone::createTone(440)).value()));
    session->addOutput(media::CaptureDataOutput::createVideo());
    EXPECT_FALSE(session->canAddOutput(media::CaptureDataOutput::createVideo()));
    EXPECT_TRUE(session->canAddOutput(media::CapturePhotoOutput::create()));
    EXPECT_FALSE(media::CaptureDeviceInput::create(nullptr));
    // A video output in a session with a camera has a video connection; leaving the session drops it.
    auto output = std::static_pointer_cast<media::CaptureDataOutput>(session->outputs().front());
    EXPECT_TRUE(output->connection(media::MediaType::video));
    session->removeOutput(output);
    EXPECT_FALSE(output->connection(media::MediaType::video));
}

TEST(CaptureSessionTest, PhotoComesAtTheAskedSizeAsJpegAndNeedsARunningSession)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    auto session = sessionWith(camera);
    auto photos = media::CapturePhotoOutput::create();
    session->addOutput(photos);

    auto early = std::make_shared<PhotoWaiter>();
    // Asked before the session runs. The delegate must still be called, with an error and no
    // photo, or the wait below would never end.
    photos->capturePhoto({}, early);
    early->wait();
    EXPECT_FALSE(early->m_photo);
    ASSERT_TRUE(early->m_error);

    session->startRunning();
    // The large size is set on the output as well as in the settings of the single capture.
    photos->setMaxPhotoDimensions({ 4032, 3024 });
    media::PhotoSettings settings;
    settings.maxPhotoDimensions = { 4032, 3024 };
    auto waiter = std::make_shared<PhotoWaiter>();
    photos->capturePhoto(settings, waiter);
    waiter->wait();
    session->stopRunning();
    ASSERT_TRUE(waiter->m_photo);
    EXPECT_EQ(waiter->m_photo->dimensions, (media::Dimensions { 4032, 3024 }));
    // Decodes the file itself, so the width is checked in the encoded picture and not just in the
    // dimensions reported beside it.
    auto decoded = gfx::Image::decode(waiter->m_photo->fileDataRepresentation);
    ASSERT_FALSE(decoded.isError());
    EXPECT_EQ(decoded.value().pixelWidth(), 4032);
}

TEST(CaptureSessionTest, MicrophoneSoundReachesTheAudioOutput)
{
    auto session = media::CaptureSession::create();
    session->addInput(media::CaptureDeviceInput::create(media::Microphone::createTone(440)).value());
    auto output = media::CaptureDataOutput::createAudio();
    auto collector = collect(*session, output);
    session->startRunning();
    auto buffers = collector->waitFor(2);
    session->stopRunning();
    ASSERT_EQ(buffers[0].mediaType(), media::MediaType::audio);
    EXPECT_EQ(buffers[0].audioSamples()->sampleRate, 44100);
    // At 44100 samples a second, 1024 frames last about 23 ms, so two buffers are soon there.
    EXPECT_EQ(buffers[0].audioSamples()->frameCount(), 1024);
    EXPECT_GT(buffers[1].presentationTime().inSeconds(), buffers[0].presentationTime().inSeconds());
}

TEST(CaptureSessionTest, FrontCameraConnectionMirrorsPixels)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::front, 69.4);
    ASSERT_TRUE(camera->lockForConfiguration());
    camera->setActiveFormat(camera->formats().front());
    camera->unlockForConfiguration();
    auto session = sessionWith(camera);
    auto output = media::CaptureDataOutput::createVideo();
    auto collector = collect(*session, output);
    // Has to follow collect(): the output has a video connection only once it is in a session with
    // a camera.
    output->connection(media::MediaType::video)->setVideoMirrored(true);
    session->startRunning();
    auto frames = collector->waitFor(1);
    session->stopRunning();
    // The colour bars run white to blue left to right; mirrored, the blue bar is on the left.
    const auto& frame = *frames[0].imageBuffer();
    int y = int(frame.height() * 0.3);
    // The column is cut to a whole pixel before it is multiplied by 4, so the pointer lands on a
    // pixel's first byte. In this layout byte 0 is blue and byte 2 red.
    const std::uint8_t* left = frame.planeData(0) + y * frame.bytesPerRow(0) + int(frame.width() * 0.25) * 4;
    EXPECT_GT(left[0], left[2]) << "blue above red on the left";
}

TEST(CaptureSessionTest, AMirroredConnectionMirrorsFramesInEveryYuvLayout)
{
    // Pixel x of the mirrored frame has the luma and chroma of pixel 15 − x of the camera's, in the camera's layout.
    for (auto format : { gfx::PixelFormat::yuv422Packed, gfx::PixelFormat::yuv420BiPlanar,
             gfx::PixelFormat::yuv420Planar, gfx::PixelFormat::yuv422Planar }) {
        SCOPED_TRACE(int(format));
        auto camera = YuvCamera::create(format);
        // Drawn directly by the camera, past any connection, and so not mirrored: this is the
        // reference for the session's frame.
        auto original = camera->nextVideoFrame(0);
        ASSERT_TRUE(original);
        auto session = sessionWith(camera);
        auto output = media::CaptureDataOutput::createVideo();
        auto collector = collect(*session, output);
        output->connection(media::MediaType::video)->setVideoMirrored(true);
        session->startRunning();
        auto frames = collector->waitFor(1);
        session->stopRunning();
        const auto& frame = *frames[0].imageBuffer();
        // Checked first because sample() chooses how to read by the frame's own format; a
        // converted frame would otherwise not be noticed as such.
        ASSERT_EQ(frame.format(), format);
        // For x = 0 the mirrored frame must show the camera's pixel 15: luma 115 and, from pair 7,
        // Cb 117. Reversing whole pairs alone would not pass, as the two lumas within a pair have
        // to change places too.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(YuvCamera::sample(frame, x, y), YuvCamera::sample(*original, 15 - x, y)) << x << "," << y;
    }
}

TEST(CaptureSessionTest, LateVideoFramesAreDroppedWhileTheDelegateIsBusy)
{
    // A delegate that holds the first frame until the test lets it go.
    struct Slow final : media::SampleBufferDelegate {
        void captureOutput(const media::SampleBuffer&) override
        {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            // Once released is set it stays set, so just the first frame is held and those queued
            // behind it pass straight through.
            changed.wait(lock, [&] { return released; });
            ++seen;
            changed.notify_all();
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool started { false }, released { false };
        int seen { 0 };
    };
    auto slow = std::make_shared<Slow>();
    auto output = media::CaptureDataOutput::createVideo();
    output->setSampleBufferDelegate(slow, pf::DispatchQueue::createSerial("slow"));
    auto frame
        = media::SampleBuffer::video(gfx::PixelBuffer::create(4, 4, gfx::PixelFormat::bgra32), media::Time::seconds(1));
    EXPECT_TRUE(output->deliver(frame));
    {
        // Waits until the first frame is inside the delegate, so the refusals below are tested
        // against a delegate that is really at work.
        std::unique_lock lock(slow->mutex);
        slow->changed.wait(lock, [&] { return slow->started; });
    }
    EXPECT_FALSE(output->deliver(frame)) << "the delegate is still on the previous frame";
    EXPECT_FALSE(output->takesVideoFrame()) << "nor is a frame made that would be dropped";
    // Both refusals count: one from deliver() and one from takesVideoFrame(), which records a drop
    // when it answers no.
    EXPECT_EQ(output->droppedCount(), 2);
    // Without discarding, frames queue behind the busy delegate (as while a movie records), but only so many.
    output->setAlwaysDiscardsLateVideoFrames(false);
    EXPECT_TRUE(output->takesVideoFrame());
    const int most = media::CaptureDataOutput::maxQueuedVideoFrames;
    // Starts at 1 because the frame the delegate is holding already takes one of the places. With
    // it, most − 1 more are accepted and the next is refused.
    for (int i = 1; i < most; ++i)
        EXPECT_TRUE(output->deliver(frame)) << i;
    EXPECT_FALSE(output->deliver(frame)) << "a queue that would grow without end drops instead";
    // One more than before: takesVideoFrame() answering yes and the accepted deliveries added
    // nothing.
    EXPECT_EQ(output->droppedCount(), 3);
    {
        std::unique_lock lock(slow->mutex);
        slow->released = true;
        slow->changed.notify_all();
        // Waits for exactly the accepted frames, the held one included; the dropped ones never
        // reach the delegate. The wait gives up the mutex, which captureOutput() needs in order to
        // go on.
        slow->changed.wait(lock, [&] { return slow->seen == most; });
    }
    // The queue counts a frame as done just after the delegate returns.
    EXPECT_TRUE(test::waitUntil([&] { return output->deliver(frame); }, [] {}));
}
