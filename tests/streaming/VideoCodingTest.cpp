// Frame sizes of the qualities, the encoder's sessions and key frames, the message a frame travels in, the
// decoder's timing and the picture a stream view shows of encoded frames.

#include "streaming/CompressionSession.h"
#include "streaming/NearcastBundle.h"
#include "streaming/P2PStreamView.h"
#include "streaming/P2PVideoDecoder.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/SampleBufferDisplayLayer.h"
#include "streaming/VideoMessage.h"
#include "streaming/VideoQuality.h"

#include "platform/core/KeyedArchive.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/View.h"

#include "tests/streaming/SplitFrame.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LoadedLibraries.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>

using namespace nearcast;

namespace {

// Collects what an encoder emits, on its thread, for the test thread to wait on.
class Collector : public P2PVideoEncoderDelegate, public P2PVideoDecoderDelegate {
public:
    // Both delegate interfaces end in add(), so a single class can stand behind an encoder or a
    // decoder, and the tests wait and read the same way for either.
    void videoEncoderDidFinishEncodingVideo(
        P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>& sample) override
    {
        add(sample);
    }
    void videoDecoderDidFinishDecodingVideo(const std::shared_ptr<const SampleBuffer>& sample) override { add(sample); }
    void add(const std::shared_ptr<const SampleBuffer>& sample)
    {
        {
            // The inner block ends the lock before notify_all(), so a woken waiter does not run
            // straight into a mutex that is still held.
            std::lock_guard lock(m_mutex);
            m_samples.push_back(sample);
        }
        m_changed.notify_all();
    }
    // Returns true as soon as at least count samples have arrived since the collector was made,
    // and false after 20 seconds, so a frame that never comes out fails the test rather than
    // hanging it. The count is a running total: a test that sends its third frame waits for 3, not
    // for 1.
    bool waitForCount(size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_samples.size() >= count; });
    }
    // Returns a copy of the list made under the lock, so a test can index and iterate it while the
    // encoder's thread goes on appending. The samples themselves are shared, not copied.
    std::vector<std::shared_ptr<const SampleBuffer>> samples()
    {
        std::lock_guard lock(m_mutex);
        return m_samples;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Kept in order of arrival and never cleared, so index i is the i-th sample emitted. Guarded
    // by m_mutex.
    std::vector<std::shared_ptr<const SampleBuffer>> m_samples;
};

// Polls the predicate on the calling thread, giving up after 10 seconds. The predicate is tried
// before the clock is looked at, so a condition that already holds succeeds at once. It is for
// state that has no notification to wait on, such as isRunning().
template <class P> bool eventually(P&& predicate)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Returns an encoder that is ready for frames. The quality is passed twice because create() alone
// leaves the encoder at the low size; it is setVideoQuality() that applies it. Starting takes
// effect later, hence the wait. The check is an EXPECT because gtest's ASSERT macros need a
// function returning void, so on a timeout the encoder is still returned.
std::shared_ptr<P2PVideoEncoder> runningEncoder(VideoQuality quality, const std::shared_ptr<Collector>& collector)
{
    auto encoder = P2PVideoEncoder::create(quality, 16.0f / 9.0f);
    encoder->setVideoQuality(quality);
    encoder->setDelegate(collector);
    encoder->startRunning();
    EXPECT_TRUE(eventually([&] { return encoder->isRunning(); }));
    return encoder;
}

}

TEST(VideoQualityTest, FrameSizesFollowQualityAndAspectRatio)
{
    struct Case {
        VideoQuality quality;
        float ratio;
        int width, height;
        const char* why;
    };
    // Below a ratio of 2 the height is the quality's own and the width follows: 720 * 1.9 = 1368,
    // which is wider than the 1280 of the common frame. From 2 on the width is held and the height
    // follows: 1280 / 2 = 640, and 1280 / 2.39 = 535.6, which becomes 535. Medium cuts in the same
    // way, 480 * 16 / 9 = 853.3 giving 853.
    const Case cases[] = {
        { VideoQuality::high, 16.0f / 9.0f, 1280, 720, "the common wide frame" },
        { VideoQuality::high, 4.0f / 3.0f, 960, 720, "a narrower frame keeps the height" },
        { VideoQuality::high, 1.9f, 1368, 720, "just below 2 the width still grows" },
        { VideoQuality::high, 2.0f, 1280, 640, "from 2 on the width is fixed" },
        { VideoQuality::high, 2.39f, 1280, 535, "scope is cut toward zero" },
        { VideoQuality::medium, 16.0f / 9.0f, 853, 480, "medium at 16/9" },
        { VideoQuality::low, 16.0f / 9.0f, 640, 360, "low at 16/9" },
        { VideoQuality::high, std::numeric_limits<float>::quiet_NaN(), 1280, 720, "not a number reads as 16/9" },
        { VideoQuality::high, -1.0f, 1280, 720, "a negative ratio reads as 16/9" },
        { VideoQuality::high, 1e30f, 1280, 720, "a ratio no frame can have reads as 16/9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(videoQualityWidth(c.quality, c.ratio), c.width);
        EXPECT_EQ(videoQualityHeight(c.quality, c.ratio), c.height);
    }
    EXPECT_EQ(videoQualityBitrate(VideoQuality::high), 2560000u);
    EXPECT_EQ(videoQualityBitrate(VideoQuality::medium), 1280000u);
    EXPECT_EQ(videoQualityBitrate(VideoQuality::low), 960000u);
}

// An encoder created with high still reports the low quality's 640 by 360 and 960000 bits until
// setVideoQuality() is called, even with the same value. After that a new aspect ratio shows in
// the size at once, with no running session needed.
TEST(P2PVideoEncoderTest, SizeFollowsQualityOnlyOnceAssigned)
{
    auto encoder = P2PVideoEncoder::create(VideoQuality::high, 16.0f / 9.0f);
    EXPECT_EQ(encoder->width(), 640);
    EXPECT_EQ(encoder->height(), 360);
    EXPECT_EQ(encoder->bitrate(), 960000u);
    encoder->setVideoQuality(VideoQuality::high);
    EXPECT_EQ(encoder->width(), 1280);
    EXPECT_EQ(encoder->bitrate(), 2560000u);
    encoder->setFrameAspectRatio(1.9f);
    EXPECT_EQ(encoder->width(), 1368);
    EXPECT_EQ(encoder->height(), 720);
}

// Sessions are made when a frame is encoded, not when a property is set, so each step changes
// something, sends a frame and waits for its sample before reading sessionsCreated(). Without the
// wait the count could be read before the encoder's thread reached the frame.
TEST(P2PVideoEncoderTest, SessionIsKeptUntilTheSizeChanges)
{
    auto collector = std::make_shared<Collector>();
    auto encoder = runningEncoder(VideoQuality::low, collector);
    auto frame = splitFrame(640, 360);
    encoder->encodeBuffer(frame, { 0, 1000000 });
    ASSERT_TRUE(collector->waitForCount(1));
    EXPECT_EQ(encoder->sessionsCreated(), 1u);

    encoder->setVideoQuality(VideoQuality::low); // The same size again keeps the session.
    encoder->encodeBuffer(frame, { 33333, 1000000 });
    ASSERT_TRUE(collector->waitForCount(2));
    EXPECT_EQ(encoder->sessionsCreated(), 1u);

    // At a ratio of 2 the low quality keeps its width of 640 and the height becomes 640 / 2 = 320.
    // A change in one dimension is enough to replace the session.
    encoder->setFrameAspectRatio(2.0f);
    encoder->encodeBuffer(frame, { 66666, 1000000 });
    ASSERT_TRUE(collector->waitForCount(3));
    EXPECT_EQ(encoder->sessionsCreated(), 2u);
    auto samples = collector->samples();
    EXPECT_EQ(samples[2]->formatDescription->width, 640);
    EXPECT_EQ(samples[2]->formatDescription->height, 320);
    EXPECT_TRUE(samples[2]->keyFrame) << "a new session starts on a key frame";

    // Coming to the foreground replaces the session although the size is unchanged: the count goes
    // from 2 to 3 with the next frame.
    encoder->applicationWillEnterForeground();
    encoder->encodeBuffer(frame, { 99999, 1000000 });
    ASSERT_TRUE(collector->waitForCount(4));
    EXPECT_EQ(encoder->sessionsCreated(), 3u);
}

TEST(P2PVideoEncoderTest, KeyFramesComeAtLeastEveryTwoSeconds)
{
    auto collector = std::make_shared<Collector>();
    auto encoder = runningEncoder(VideoQuality::low, collector);
    auto frame = splitFrame(320, 180); // Scaled up to the quality's size.
    // Ten frames a second for five seconds, waiting for each so none is dropped.
    for (int i = 0; i < 50; ++i) {
        // Times are in millionths of a second, so frame i is stamped i / 10 seconds and the run
        // covers 0 to 4.9 seconds. The spacing of key frames is judged by these stamps, not by how
        // fast the test runs.
        encoder->encodeBuffer(frame, { i * 100000, 1000000 });
        ASSERT_TRUE(collector->waitForCount(size_t(i + 1)));
    }
    auto samples = collector->samples();
    // Far enough back that a first sample which is not a key frame breaks the two second limit
    // below: 0 - (-10) = 10.
    double lastKey = -10;
    for (const auto& sample : samples) {
        EXPECT_EQ(sample->formatDescription->width, 640);
        ASSERT_FALSE(sample->data.empty());
        if (sample->keyFrame) {
            lastKey = sample->presentationTime.seconds();
            bool hasIdr = false;
            // Walks the units of the sample, each a four-byte big-endian length followed by that
            // many bytes. The condition leaves room for the length and the first byte of the unit,
            // which is read below. Even a length of zero moves on by four, so the loop ends.
            for (size_t at = 0; at + 4 < sample->data.size();) {
                size_t length = (size_t(sample->data[at]) << 24) | (size_t(sample->data[at + 1]) << 16)
                    | (size_t(sample->data[at + 2]) << 8) | sample->data[at + 3];
                // The low five bits of a unit's first byte are its H.264 type: 5 is a slice of an
                // instantaneous refresh, 7 a sequence parameter set. For example 0x65 & 0x1f = 5.
                hasIdr = hasIdr || (sample->data[at + 4] & 0x1f) == 5;
                EXPECT_NE(sample->data[at + 4] & 0x1f, 7) << "parameter sets never travel with frames";
                at += 4 + length;
            }
            EXPECT_TRUE(hasIdr) << "every key frame is an instantaneous decoding refresh";
        }
        // For a key frame the difference is zero, as lastKey was just set. The small allowance
        // absorbs rounding in the conversion of the stamps to seconds.
        EXPECT_LE(sample->presentationTime.seconds() - lastKey, 2.0 + 1e-9);
    }
    EXPECT_TRUE(samples[0]->keyFrame);
}

TEST(P2PVideoEncoderTest, NothingIsEncodedWhileStopped)
{
    auto collector = std::make_shared<Collector>();
    auto encoder = runningEncoder(VideoQuality::low, collector);
    encoder->stopRunning();
    // Stopping, like starting, takes effect later. A frame sent before isRunning() turns false
    // might still be encoded and create a session.
    ASSERT_TRUE(eventually([&] { return !encoder->isRunning(); }));
    encoder->encodeBuffer(splitFrame(64, 36), { 0, 1000000 });
    EXPECT_EQ(encoder->sessionsCreated(), 0u);
}

TEST(P2PVideoDecoderTest, TimingStepsOnceASecondAndFramesShowAtOnce)
{
    auto collector = std::make_shared<Collector>();
    auto decoder = P2PVideoDecoder::create(nullptr);
    decoder->setDelegate(collector);
    // One unit in the form a frame travels in: a length of 1 in four bytes, then the unit's single
    // byte.
    const std::vector<uint8_t> payload { 0, 0, 0, 1, 0x65 };
    decoder->decodeData(payload);
    EXPECT_TRUE(collector->samples().empty()) << "payloads before the start are dropped";
    decoder->startRunning();
    ASSERT_TRUE(eventually([&] { return decoder->isRunning(); }));
    for (int i = 0; i < 32; ++i)
        decoder->decodeData(payload);
    // Read without waiting, unlike the encoder tests: the decoder is expected to have called its
    // delegate by the time decodeData() returns.
    auto samples = collector->samples();
    ASSERT_EQ(samples.size(), 32u);
    // The value of the stamp is the whole part of a running sum that grows by 1/30 before each
    // sample. Sample 29 follows 30 steps, which rounding leaves just short of 1, so its value is
    // still 0. Sample 30 follows 31 steps, about 1.03, and gets 1.
    EXPECT_EQ(samples[0]->presentationTime, (MediaTime { 0, 1000 }));
    EXPECT_EQ(samples[29]->presentationTime, (MediaTime { 0, 1000 })) << "30 steps of 1/30 sum to just below 1";
    EXPECT_EQ(samples[30]->presentationTime, (MediaTime { 1, 1000 }));
    EXPECT_TRUE(samples[0]->displayImmediately);
    EXPECT_FALSE(samples[0]->decodeTime.isValid());
    EXPECT_EQ(samples[0]->data, payload);
    EXPECT_EQ(samples[0]->formatDescription, nullptr);
}

TEST(NearcastBundleTest, PlaceholderPictureBecomesABufferOfItsPointSize)
{
    auto image = nearcastImage("GreenScreen.png");
    ASSERT_TRUE(image) << nearcastResourcesFolder();
    // The buffer is sized in points, which are pixels divided by the image's scale. At a scale of
    // 2 a picture 200 pixels wide would give a buffer 100 wide, which is why half of the
    // original's pixel width is expected.
    auto buffer = pixelBufferFromImage(image->withScale(2));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->width(), image->pixelWidth() / 2);
    EXPECT_EQ(buffer->format(), gfx::PixelFormat::argb32);
    EXPECT_FALSE(nearcastImage("Missing.png"));
}

TEST(P2PStreamViewTest, ShowsEncodedFramesOfTheSender)
{
    test::ManualRunLoop loop;
    auto collector = std::make_shared<Collector>();
    auto encoder = runningEncoder(VideoQuality::low, collector);
    for (int i = 0; i < 3; ++i) {
        encoder->encodeBuffer(splitFrame(1280, 720), { i * 33333, 1000000 });
        ASSERT_TRUE(collector->waitForCount(size_t(i + 1)));
    }
    auto view = P2PStreamView::create(net::PeerID("Me", "me"));
    view->setFrame({ 0, 0, 320, 180 });
    auto samples = collector->samples();
    for (const auto& sample : samples)
        view->appendBuffer(*sample);
    EXPECT_EQ(view->framesShown(), 3u);
    const auto& image = view->currentImage();
    ASSERT_EQ(image.pixelWidth(), 640);
    ASSERT_EQ(image.pixelHeight(), 360);
    // Both columns lie well away from the split at 320, where lossy coding mixes the colours. The
    // source has 220 / 255 = 0.86 for the strong channel and 20 / 255 = 0.08 for the weak one, so
    // 0.7 and 0.3 leave room for compression and colour conversion.
    auto left = image.pixelColor(100, 180);
    auto right = image.pixelColor(540, 180);
    EXPECT_GT(left.red(), 0.7);
    EXPECT_LT(left.blue(), 0.3);
    EXPECT_GT(right.blue(), 0.7);
    EXPECT_LT(right.red(), 0.3);
    (void)image.writePng(std::filesystem::path(ORV_BINARY_DIR) / "streaming-view-frame.png");

    // A frame with no description, or whose units overrun their lengths, shows nothing.
    SampleBuffer undescribed = *samples[0];
    undescribed.formatDescription = nullptr;
    view->appendBuffer(undescribed);
    SampleBuffer broken = *samples[1];
    // Makes the first length at least 0x7f000000, some two thousand million bytes, far past the
    // end of the data. Only the copy changes; the collector's sample stays whole.
    broken.data[0] = 0x7f;
    view->appendBuffer(broken);
    SampleBuffer garbage = *samples[1];
    // Starts at 4 to keep the first length as it was, so the damage lies behind the first prefix.
    // Whether the codec makes a picture of such bytes is left open: the limit of 4 is the three
    // good frames plus at most this one.
    for (size_t i = 4; i < garbage.data.size(); ++i)
        garbage.data[i] = uint8_t(i * 13);
    view->appendBuffer(garbage);
    EXPECT_LE(view->framesShown(), 4u);

    // In a window, aspect fill crops the 16/9 picture to the square view; aspect fit letterboxes it.
    host::HeadlessHost host { host::HostScreen { "test", { 300, 300 }, 1, {} } };
    auto root = ui::View::create({ 0, 0, 300, 300 });
    root->setBackgroundColor(gfx::Color::rgba(0, 1, 0));
    view->setFrame({ 0, 0, 300, 300 });
    root->addSubview(view);
    host.setRootView(root);
    // No gravity has been set, so this is the default, which fills. At 300 high the picture is 533
    // wide and loses about 117 on each side, leaving its split in the middle at 150. Hence red at
    // 20 and blue at 280. The point at 150 sits on the split, so red and blue are summed there;
    // the green backdrop would give 0.
    auto filled = host.frame();
    EXPECT_GT(filled.pixelColor(20, 150).red(), 0.7);
    EXPECT_GT(filled.pixelColor(280, 150).blue(), 0.7);
    EXPECT_GT(filled.pixelColor(150, 5).red() + filled.pixelColor(150, 5).blue(), 0.7) << "no bars when filling";

    view->setVideoGravity(VideoGravity::resizeAspect);
    EXPECT_EQ(view->videoGravity(), VideoGravity::resizeAspect);
    // Fitted to a width of 300 the picture is 300 * 9 / 16 = 169 high, with bars of about 66 above
    // and below. Row 5 is therefore backdrop, while row 150 is still inside the picture.
    auto fitted = host.frame();
    EXPECT_GT(fitted.pixelColor(150, 5).green(), 0.9) << "the backdrop shows above a fitted picture";
    EXPECT_GT(fitted.pixelColor(20, 150).red(), 0.7);
    (void)host.writePng(std::filesystem::path(ORV_BINARY_DIR) / "streaming-view-fitted.png");
}

namespace {
// The exit status tells which step failed (0: both held).
void codecLoadedByTheFirstSession()
{
    // This must come before the session is created: if the library were already in the process,
    // finding it afterwards would say nothing about who loaded it.
    if (test::libraryLoaded("libavcodec"))
        std::exit(2);
    CompressionSettings settings;
    settings.width = 64;
    settings.height = 36;
    settings.bitrate = 200000;
    auto session = CompressionSession::create(settings, {});
    // The order matters: value() is read only once isError() is known to be false. No frame has
    // been encoded at this point, so the format description must be there from creation on. Status
    // 3 covers a failed session, a lacking description and a library that is still not loaded.
    std::exit(!session.isError() && session.value()->formatDescription() && test::libraryLoaded("libavcodec") ? 0 : 3);
}
}

// The stream's codec is a module of its own: FFmpeg's codec library is loaded by the first session that encodes,
// which then has the parameter sets it describes its stream with.
TEST(CompressionSessionTest, TheCodecIsLoadedByTheFirstSession)
{
    // In this style gtest runs the test binary afresh for the child instead of only forking. A
    // plain fork would inherit the codec library from earlier tests that encoded in this process,
    // and the child would exit with 2.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(codecLoadedByTheFirstSession(), ::testing::ExitedWithCode(0), "");
}

TEST(CompressionSessionTest, AnnexBBytesSplitAtTheirStartCodes)
{
    // Three- and four-byte start codes, zeros trailing a unit, ones inside units, bytes before the first code.
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<std::vector<uint8_t>> units;
    };
    // In the second case the zero after 7 belongs to the four-byte code, so the unit is just 7. In
    // the third, 0 1 with a single zero is no start code, and all that precedes the first real
    // code is dropped. In the fifth, a code with nothing behind it yields no unit, not an empty
    // one.
    const Case cases[] = {
        { { 0, 0, 0, 1, 7, 8, 0, 0, 1, 9 }, { { 7, 8 }, { 9 } } },
        { { 0, 0, 1, 7, 0, 0, 0, 1, 9 }, { { 7 }, { 9 } } },
        { { 5, 1, 6, 0, 1, 0, 0, 1, 9, 1, 1 }, { { 9, 1, 1 } } },
        { { 0, 0, 1, 1, 1, 0, 0, 1, 0, 1 }, { { 1, 1 }, { 0, 1 } } },
        { { 0, 0, 1 }, {} },
        { { 0, 1, 0, 1 }, {} },
        { {}, {} },
    };
    for (const auto& c : cases) {
        std::vector<std::vector<uint8_t>> units;
        // The units come as pointers into c.bytes with a length, so they are copied into vectors
        // to be compared by content.
        for (auto [unit, length] : annexBUnits(c.bytes.data(), c.bytes.size()))
            units.emplace_back(unit, unit + length);
        EXPECT_EQ(units, c.units) << testing::PrintToString(c.bytes);
    }
}

TEST(P2PVideoEncoderTest, APictureAtTheSessionsSizeIsEncodedAsItIs)
{
    // 4:2:0 planes split a quarter of the way across (red, then blue) at the session's size go to the codec as they
    // are; at another size, or in full range, they are scaled like any frame. Neither is held once encoded.
    test::ManualRunLoop loop;
    auto collector = std::make_shared<Collector>();
    auto encoder = runningEncoder(VideoQuality::low, collector);
    // Brightness is 82 everywhere, so only the two colour planes tell the sides apart, and a
    // mistake in handling them shows. Rows are reached through bytesPerRow(), as a row in memory
    // may be longer than the picture is wide.
    auto quarterSplit = [](int width, int height, gfx::YuvRange range) {
        auto picture = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::yuv420Planar, range);
        for (int y = 0; y < height; ++y)
            std::fill_n(picture->planeData(0) + std::ptrdiff_t(y) * picture->bytesPerRow(0), width, 82);
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                // Colour planes have half the picture's width, so a quarter of the picture is
                // width / 8 of their columns. At 640 wide that is column 80, or column 160 of the
                // picture, which lies between the points 40 and 300 checked below.
                const bool red = x < width / 8;
                picture->planeData(1)[std::ptrdiff_t(y) * picture->bytesPerRow(1) + x] = red ? 90 : 240;
                picture->planeData(2)[std::ptrdiff_t(y) * picture->bytesPerRow(2) + x] = red ? 240 : 110;
            }
        return picture;
    };
    // A weak pointer, so that watching the first picture does not itself keep it alive.
    std::weak_ptr<gfx::PixelBuffer> firstHeld;
    struct Case {
        int width, height;
        gfx::YuvRange range;
    };
    // Only the first case has both the session's size and video range. The second differs in size
    // alone and the third in range alone, and all must come out as the same 640 by 360 picture.
    const Case cases[]
        = { { 640, 360, gfx::YuvRange::video }, { 320, 180, gfx::YuvRange::video }, { 640, 360, gfx::YuvRange::full } };
    auto view = P2PStreamView::create(net::PeerID("Me", "me"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].width << "x" << cases[i].height);
        auto picture = quarterSplit(cases[i].width, cases[i].height, cases[i].range);
        if (i == 0)
            firstHeld = picture;
        encoder->encodeBuffer(picture, { i * 33333, 1000000 });
        ASSERT_TRUE(collector->waitForCount(size_t(i + 1)));
        view->appendBuffer(*collector->samples().at(size_t(i)));
        const auto& image = view->currentImage();
        ASSERT_EQ(image.pixelWidth(), 640);
        ASSERT_EQ(image.pixelHeight(), 360);
        EXPECT_GT(image.pixelColor(40, 180).red(), 0.6);
        EXPECT_LT(image.pixelColor(40, 180).blue(), 0.4);
        EXPECT_GT(image.pixelColor(300, 180).blue(), 0.6);
        EXPECT_LT(image.pixelColor(300, 180).red(), 0.4);
    }
    // The loop's own pointer is gone after its first pass, so an owner remaining here would be on
    // the encoding side. It is the first picture that is watched because it is the one handed over
    // without scaling.
    EXPECT_TRUE(firstHeld.expired()) << "the codec let the picture go";
}

TEST(P2PStreamViewTest, ShowsAFrameOfAnyWidthWhole)
{
    // A sender's format crop gives widths the scaler's vectors do not divide (1048 by 720 here): the picture is
    // converted whole, to its last column, and nothing is written past it (the sanitizer build checks that).
    test::ManualRunLoop loop;
    auto collector = std::make_shared<Collector>();
    // Set up by hand because runningEncoder() creates its encoder at 16/9. The order is the same:
    // assign the quality so that the size applies, set the delegate, start, then wait.
    auto encoder = P2PVideoEncoder::create(VideoQuality::high, 1048.0f / 720.0f);
    encoder->setVideoQuality(VideoQuality::high);
    encoder->setDelegate(collector);
    encoder->startRunning();
    ASSERT_TRUE(eventually([&] { return encoder->isRunning(); }));
    encoder->encodeBuffer(splitFrame(1280, 720), { 0, 1000000 });
    ASSERT_TRUE(collector->waitForCount(1));
    auto view = P2PStreamView::create(net::PeerID("Me", "me"));
    view->appendBuffer(*collector->samples().at(0));
    ASSERT_EQ(view->framesShown(), 1u);
    const auto& image = view->currentImage();
    // Guards the premise of the test: 1048 = 65 * 16 + 8. If the size rules ever gave a multiple
    // of 16 here, the checks below would pass without trying the odd columns.
    ASSERT_NE(image.pixelWidth() % 16, 0) << image.pixelWidth();
    EXPECT_EQ(image.pixelHeight(), 720);
    // The bottom right pixel is the last one a conversion reaches, and the source's right half is
    // blue, so a column left unconverted would not show this colour.
    auto last = image.pixelColor(image.pixelWidth() - 1, image.pixelHeight() - 1);
    EXPECT_GT(last.blue(), 0.7) << "the last column is the frame's own";
    EXPECT_LT(last.red(), 0.3);
}

TEST(SampleBufferDisplayLayerTest, LengthPrefixesMustCoverTheBytes)
{
    struct Case {
        std::vector<uint8_t> bytes;
        bool expected;
        const char* why;
    };
    // The lengths must use up the bytes exactly. In the second case 4 + 1 + 4 + 2 makes all 11
    // bytes; in the third a length of 9 has a single byte behind it. Empty input is refused as
    // well, though no length in it is wrong.
    const Case cases[] = {
        { { 0, 0, 0, 1, 0x65 }, true, "one unit" },
        { { 0, 0, 0, 1, 0x65, 0, 0, 0, 2, 0x41, 1 }, true, "two units" },
        { { 0, 0, 0, 9, 0x65 }, false, "a length past the end" },
        { { 0, 0, 0, 0 }, false, "an empty unit" },
        { { 0, 0, 1 }, false, "a cut-off length" },
        { {}, false, "nothing" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(isLengthPrefixed(c.bytes, 4), c.expected);
    }
}

TEST(SampleBufferDisplayLayerTest, AStreamOfPicturesLargerThanAnySenderSendsShowsNothing)
{
    test::ManualRunLoop loop;
    struct Case {
        int width, height;
        bool shown;
        const char* why;
    };
    // The second case has 2112 * 64 = 135168 pixels, far fewer than the 921600 of 1280 by 720, so
    // it is refused for its width and not for its area.
    const Case cases[] = {
        { 1280, 720, true, "a sender's own size" },
        { 2112, 64, false, "wider than any sender's" },
        { 2112, 2112, false, "more pixels than any sender's" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A peer's encoder of any size, its output heard through an encoder object that only hands it on.
        auto collector = std::make_shared<Collector>();
        // Never started and given no frames: it is only the receiver of the session below, passing
        // each sample on to the collector. Driving the session directly allows sizes that the
        // qualities would not give.
        auto output = P2PVideoEncoder::create(VideoQuality::low, 16.0f / 9.0f);
        output->setDelegate(collector);
        CompressionSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.bitrate = 2000000;
        auto session = CompressionSession::create(settings, output);
        ASSERT_FALSE(session.isError()) << session.error().message;
        session.value()->encodeFrame(splitFrame(c.width, c.height), { 0, 1000000 });
        ASSERT_TRUE(collector->waitForCount(1));
        // A new layer for each case, so framesShown() starts at zero and must agree with what
        // enqueue() returned.
        SampleBufferDisplayLayer layer;
        EXPECT_EQ(layer.enqueue(*collector->samples().front()), c.shown);
        EXPECT_EQ(layer.framesShown(), c.shown ? 1u : 0u);
    }
}

TEST(VideoMessageTest, AFramesMessageIsTheArchiveOfItsDictionary)
{
    // Lengths on each side of the data marker's and the offset table's widths; ratios of the stream's shapes.
    const size_t lengths[] = { 0, 1, 14, 15, 200, 255, 256, 4000, 65000, 65535, 65536, 70000, 300000, 16777216 };
    const float ratios[] = { 1.0f, 16.0f / 9.0f, 1835.0f / 1260.0f, 2.4f, 45.0f };
    for (size_t length : lengths) {
        std::vector<uint8_t> units(length);
        // Without the i >> 8 the pattern would repeat every 256 bytes, since 31 * 256 is a
        // multiple of 256. With it neighbouring blocks differ, so a block copied to the wrong
        // place is noticed.
        for (size_t i = 0; i < length; ++i)
            units[i] = uint8_t(i * 31 + (i >> 8));
        for (float ratio : ratios) {
            SCOPED_TRACE(testing::Message() << length << " bytes at " << ratio);
            // The message writer must give the very bytes that the general archiver gives for the
            // same dictionary, so that a receiver can read it with the archive's reader alone. The
            // ratio goes in as the float widened to double, not as a decimal literal, or the
            // stored number would differ.
            auto written = archiveVideoMessage(units, ratio);
            auto archived = pf::archiveRootObject(pf::PropertyList(pf::PropertyList::Dictionary {
                { "video_buffer", pf::PropertyList(units) }, { "video_aspect_ratio", double(ratio) } }));
            ASSERT_FALSE(written.isError());
            ASSERT_FALSE(archived.isError());
            ASSERT_EQ(written.value().size(), archived.value().size());
            EXPECT_TRUE(written.value() == archived.value()) << "the bytes differ from the archive's";
        }
    }
    // The receiver reads it back as the dictionary.
    const std::vector<uint8_t> units { 0, 0, 0, 2, 0x65, 0x88 };
    auto written = archiveVideoMessage(units, 2.4f);
    ASSERT_FALSE(written.isError());
    auto read = pf::unarchiveRootObject(written.value());
    ASSERT_FALSE(read.isError());
    ASSERT_TRUE(read.value().find("video_buffer"));
    EXPECT_EQ(*read.value().find("video_buffer")->getIf<pf::PropertyList::Data>(), units);
    EXPECT_FLOAT_EQ(float(*read.value().find("video_aspect_ratio")->asReal()), 2.4f);
}

TEST(VideoMessageTest, OnlyAFramesMessageIsReadStraightFromItsBytes)
{
    for (size_t length : { 0, 1, 14, 15, 300, 65536, 70000 }) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> units(length, 0x5a);
        auto written = archiveVideoMessage(units, 2.4f);
        ASSERT_FALSE(written.isError());
        auto read = readVideoMessage(written.value());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->units, units);
        // Compared exactly: the ratio travels as the float it was, with no rounding on the way.
        EXPECT_EQ(read->aspectRatio, 2.4f);
    }

    // A byte changed anywhere: the message is no longer read straight, or it is read as the archive's reader reads
    // it.
    std::vector<uint8_t> units(20);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = uint8_t(i);
    const auto message = archiveVideoMessage(units, 16.0f / 9.0f).value();
    int readStraight = 0;
    for (size_t at = 0; at < message.size(); ++at) {
        // None of these masks is zero, so each one really changes the byte: a low bit, a middle
        // bit, the top bit, or all eight.
        for (uint8_t flip : { 0x01, 0x10, 0x80, 0xff }) {
            auto changed = message;
            changed[at] ^= flip;
            auto read = readVideoMessage(changed);
            // An empty result is a valid answer for a changed message: it leaves the message to
            // the archive's reader. Only what is read straight has to agree with that reader.
            if (!read)
                continue;
            ++readStraight;
            SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int(flip));
            auto archived = pf::unarchiveRootObject(changed);
            ASSERT_FALSE(archived.isError());
            ASSERT_TRUE(archived.value().asDictionary());
            EXPECT_EQ(archived.value().asDictionary()->size(), 2u);
            EXPECT_EQ(*archived.value().find("video_buffer")->getIf<pf::PropertyList::Data>(), read->units);
            const float ratio = float(*archived.value().find("video_aspect_ratio")->asReal());
            // Not a number never equals itself, so a changed ratio that became one needs the
            // second half of the test.
            EXPECT_TRUE(ratio == read->aspectRatio || (std::isnan(ratio) && std::isnan(read->aspectRatio)));
        }
    }
    // Four masks on each of the 20 unit bytes and the 4 ratio bytes make 96. More would mean that
    // a change to the surrounding layout went unnoticed; fewer, that some plain content was
    // refused.
    EXPECT_EQ(readStraight, 4 * (20 + 4)) << "only the units' and the ratio's bytes may change";

    // Messages laid out otherwise are for the archive's reader.
    auto withDictionary = pf::archiveRootObject(pf::PropertyList(
        pf::PropertyList::Dictionary { { "video_buffer", pf::PropertyList(units) }, { "video_aspect_ratio", 2.4 },
            { "session_custom_data", pf::PropertyList::Dictionary { { "zoom", 2.0 } } } }));
    // 2.4 as a double is not exactly any float, so the archive needs eight bytes for it. The
    // straight reader takes only the four-byte form, which is what a ratio that began as a float
    // gets.
    auto eightByteRatio = pf::archiveRootObject(pf::PropertyList(
        pf::PropertyList::Dictionary { { "video_buffer", pf::PropertyList(units) }, { "video_aspect_ratio", 2.4 } }));
    auto longer = message;
    longer.push_back(0);
    const std::vector<uint8_t> cut(message.begin(), message.end() - 1);
    // A further key, a wider ratio, one byte too many, one too few and no bytes at all: each must
    // give an empty result, not a partial reading.
    const std::vector<std::vector<uint8_t>> others { withDictionary.value(), eightByteRatio.value(), longer, cut, {} };
    for (const auto& other : others)
        EXPECT_FALSE(readVideoMessage(other));
}
