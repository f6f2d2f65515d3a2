// Frames per second of encoding and of encoding plus decoding at each quality, for 16/9 camera frames; and the
// latency of the stream at 30 frames a second, the whole way the program takes it: the viewfinder renders its 1080p
// BGRA preview frame and, in the same pass, the stream's 4:2:0 picture of it; the picture is handed to the sharing
// device's stream manager (as the sender hands on each preview frame's picture) until the watching device's view
// shows it decoded, the two devices' session managers connected over TLS on the loopback interface, the watcher's
// main thread waiting on its run loop as the program's does. What making the picture adds to the preview's pass
// (the preview rendered with and without it, in turns) is counted in the stream's latency. Beside it, the floor
// measured in the same run: the same x264 settings encoding the very picture the stream encodes, already at its size
// and format, and decoding it, on one thread, with nothing else. How far the frame had come when its bytes reached
// the watching device's connection thread is given beside the floor's encoding, split at the return of the sending
// device's call (which encodes the frame and writes its message while the encoder keeps up on the caller's thread),
// and what it took from there to the picture shown beside the floor's decoding; and the median of the frames' own
// ratios, each frame's against the floor's run just before or after it. Two of the stream's steps are also measured
// alone in the same run, outside both figures: the watching view's conversion of the floor's decoded picture to
// BGRA, and the frame's message carried over a plain loopback connection (no encryption) from one thread to the main
// thread.

#include "streaming/CompressionSession.h"
#include "streaming/P2PDeviceSession.h"
#include "streaming/P2PSessionManager.h"
#include "streaming/P2PStreamManager.h"
#include "streaming/P2PStreamView.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/VideoMessage.h"
#include "streaming/VideoQuality.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/PeerTrustStore.h"

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include "tests/support/ManualRunLoop.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <span>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nearcast;

namespace {

// A moving gradient, so every frame carries new picture: opaque BGRA, as the viewfinder's preview frames are.
std::shared_ptr<gfx::PixelBuffer> frame(int index)
{
    auto buffer = gfx::PixelBuffer::create(1920, 1080, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 1080; ++y) {
        uint8_t* row = buffer->planeData(0) + size_t(y) * buffer->bytesPerRow(0);
        for (int x = 0; x < 1920; ++x) {
            row[4 * x] = uint8_t((x ^ y) + index);
            row[4 * x + 1] = uint8_t(y + index * 2);
            row[4 * x + 2] = uint8_t(x + index * 4);
            row[4 * x + 3] = 255;
        }
    }
    return buffer;
}

class Waiter : public P2PVideoEncoderDelegate {
public:
    void videoEncoderDidFinishEncodingVideo(
        P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>& sample) override
    {
        std::lock_guard lock(m_mutex);
        m_last = sample;
        ++m_count;
        m_changed.notify_all();
    }
    std::shared_ptr<const SampleBuffer> waitFor(uint64_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
        return m_last;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<const SampleBuffer> m_last;
    uint64_t m_count { 0 };
};

void run(benchmark::State& state, bool decode)
{
    test::ManualRunLoop loop;
    auto quality = static_cast<VideoQuality>(state.range(0));
    auto waiter = std::make_shared<Waiter>();
    auto encoder = P2PVideoEncoder::create(quality, 16.0f / 9.0f);
    encoder->setVideoQuality(quality);
    encoder->setDelegate(waiter);
    encoder->startRunning();
    while (!encoder->isRunning())
        std::this_thread::yield();
    auto view = P2PStreamView::create(net::PeerID("Bench", "bench"));
    std::vector<std::shared_ptr<gfx::PixelBuffer>> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(frame(i));
    uint64_t count = 0;
    for (auto _ : state) {
        encoder->encodeBuffer(frames[count % frames.size()], { int64_t(count) * 33333, 1000000 });
        auto sample = waiter->waitFor(++count);
        if (decode)
            view->appendBuffer(*sample);
    }
    state.counters["fps"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
    encoder->stopRunning();
}

double processorSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The floor: the stream's x264 settings (CompressionSession's) on the pictures the stream encodes, already at its
// size in 4:2:0, and the watching side's H.264 decoder, one thread and low delay as it runs.
struct X264Floor {
    AVCodecContext* encoder { nullptr };
    AVCodecContext* decoder { nullptr };
    AVPacket* packet { av_packet_alloc() };
    AVFrame* decoded { av_frame_alloc() };
    std::vector<AVFrame*> pictures;
    int64_t index { 0 };

    X264Floor(VideoQuality quality, const std::vector<std::shared_ptr<gfx::PixelBuffer>>& frames)
    {
        const int width = videoQualityWidth(quality, 16.0f / 9.0f) & ~1;
        const int height = videoQualityHeight(quality, 16.0f / 9.0f) & ~1;
        const AVCodec* x264 = avcodec_find_encoder_by_name("libx264");
        encoder = avcodec_alloc_context3(x264);
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->time_base = { 1, 30 };
        encoder->framerate = { 30, 1 };
        encoder->bit_rate = videoQualityBitrate(quality);
        encoder->gop_size = 60;
        encoder->max_b_frames = 0;
        encoder->thread_count = 2;
        encoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
        av_opt_set(encoder->priv_data, "tune", "zerolatency", 0);
        av_opt_set(encoder->priv_data, "profile", "baseline", 0);
        avcodec_open2(encoder, x264, nullptr);
        const AVCodec* h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
        decoder = avcodec_alloc_context3(h264);
        decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        decoder->thread_count = 1;
        avcodec_open2(decoder, h264, nullptr);
        for (const auto& source : frames) {
            AVFrame* picture = av_frame_alloc();
            picture->format = AV_PIX_FMT_YUV420P;
            picture->width = width;
            picture->height = height;
            av_frame_get_buffer(picture, 0);
            // Made as the sender makes the picture it encodes, so both encoders are given the very same pictures.
            img::Yuv420Target planes;
            for (int p = 0; p < 3; ++p) {
                planes.planes[p] = picture->data[p];
                planes.strides[p] = picture->linesize[p];
            }
            planes.width = width;
            planes.height = height;
            (void)renderEncodedPicture(img::Context(), source, planes);
            pictures.push_back(picture);
        }
    }
    ~X264Floor()
    {
        for (AVFrame* picture : pictures)
            av_frame_free(&picture);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        avcodec_free_context(&decoder);
    }
    bool ready() const { return encoder && avcodec_is_open(encoder) && decoder && avcodec_is_open(decoder); }

    // One picture encoded and decoded, the time the encoding took in `encoding`; false when nothing came out.
    bool once(std::size_t which, std::chrono::steady_clock::duration& encoding)
    {
        av_frame_unref(decoded);
        av_packet_unref(packet);
        AVFrame* picture = pictures[which % pictures.size()];
        picture->pts = index++;
        const auto start = std::chrono::steady_clock::now();
        if (avcodec_send_frame(encoder, picture) < 0 || avcodec_receive_packet(encoder, packet) < 0)
            return false;
        encoding = std::chrono::steady_clock::now() - start;
        return avcodec_send_packet(decoder, packet) >= 0 && avcodec_receive_frame(decoder, decoded) >= 0;
    }

    // The picture encoded last.
    std::span<const uint8_t> units() const { return { packet->data, size_t(packet->size) }; }

    // The picture decoded last turned into the BGRA picture a watching view shows, as the view converts it (the
    // frame chain on one thread, into a pool of three, the picture shown last held): not part of the floor, it says
    // what the conversion takes in this run.
    std::chrono::steady_clock::duration convert()
    {
        const auto start = std::chrono::steady_clock::now();
        const bool full = decoded->format == AV_PIX_FMT_YUVJ420P || decoded->color_range == AVCOL_RANGE_JPEG;
        auto frame = gfx::PixelBuffer::wrap(decoded->width, decoded->height, gfx::PixelFormat::yuv420Planar,
            full ? gfx::YuvRange::full : gfx::YuvRange::video, decoded->data, decoded->linesize, nullptr);
        if (frame)
            if (auto rendered = converter.render(img::Image::fromPixelBuffer(frame), shownPictures);
                !rendered.isError())
                shown = rendered.value();
        return std::chrono::steady_clock::now() - start;
    }

    img::Context converter { 1 };
    img::FramePool shownPictures { 3 };
    std::shared_ptr<const gfx::PixelBuffer> shown;
};

// Runs the main loop's work as it comes, as the program's main thread does, until `done` holds; false after
// `seconds` of real time.
template <class P> bool serveMainUntil(P&& done, double seconds)
{
    auto& loop = pf::RunLoop::main();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        loop.waitForWork(0.05);
        loop.runUntilIdle();
    }
    return true;
}

// Bytes over a plain TCP connection on the loopback interface, no encryption, to a thread of its own waiting in
// poll() as a peer connection's does, which hands each whole message to the main run loop: what carrying a frame from
// one device's thread to the other's main thread costs on this machine, beside the stream's own way.
class LoopbackHop {
public:
    LoopbackHop()
    {
        int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (listener >= 0)
                ::close(listener);
            return;
        }
        m_writer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_writer >= 0 && ::connect(m_writer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            m_reader = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        ::close(listener);
        int one = 1;
        ::setsockopt(m_writer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (m_reader < 0 || ::pipe2(m_stop, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_thread = std::thread([this] { read(); });
    }
    ~LoopbackHop()
    {
        if (m_thread.joinable()) {
            char byte = 1;
            [[maybe_unused]] auto written = ::write(m_stop[1], &byte, 1);
            m_thread.join();
        }
        for (int fd : { m_writer, m_reader, m_stop[0], m_stop[1] })
            if (fd >= 0)
                ::close(fd);
    }
    bool ready() const { return m_thread.joinable(); }

    // The bytes written and taken on the main thread; false when they did not arrive within five seconds.
    bool carry(const std::vector<uint8_t>& bytes)
    {
        m_expected.store(bytes.size());
        const uint64_t before = m_delivered->load();
        for (size_t offset = 0; offset < bytes.size();) {
            const auto written = ::write(m_writer, bytes.data() + offset, bytes.size() - offset);
            if (written <= 0)
                return false;
            offset += size_t(written);
        }
        return serveMainUntil([&] { return m_delivered->load() > before; }, 5);
    }

private:
    void read()
    {
        std::vector<uint8_t> chunk(64 * 1024);
        size_t received = 0;
        while (true) {
            pollfd fds[2] = { { m_reader, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
            if (::poll(fds, 2, 1000) < 0 && errno != EINTR)
                return;
            if (fds[1].revents)
                return;
            while (true) {
                const auto got = ::read(m_reader, chunk.data(), chunk.size());
                if (got <= 0)
                    break;
                received += size_t(got);
            }
            if (const size_t expected = m_expected.load(); expected > 0 && received >= expected) {
                received -= expected;
                // The count outlives the hop, should the main loop run this after the hop is gone.
                pf::DispatchQueue::main().async([delivered = m_delivered] { delivered->fetch_add(1); });
            }
        }
    }

    int m_writer { -1 }, m_reader { -1 };
    int m_stop[2] { -1, -1 };
    std::thread m_thread;
    std::atomic<size_t> m_expected { 0 };
    std::shared_ptr<std::atomic<uint64_t>> m_delivered { std::make_shared<std::atomic<uint64_t>>(0) };
};

// Two devices of this process, paired, announced and connected on the loopback interface.
struct TwoDevices {
    std::shared_ptr<net::PeerTrustStore> trust { net::PeerTrustStore::create() };
    uint16_t port { uint16_t(20000 + (::getpid() * 13) % 20000) };
    std::shared_ptr<P2PSessionManager> sender { device("Camera") };
    std::shared_ptr<P2PSessionManager> watcher { device("Village") };

    std::shared_ptr<P2PSessionManager> device(const std::string& name)
    {
        P2PSessionManager::Configuration configuration;
        configuration.serviceType = "Bench-" + std::to_string(::getpid());
        configuration.discovery.port = port;
        configuration.discovery.interfaceAddress = "127.0.0.1";
        configuration.discovery.announceIntervalSeconds = 0.1;
        auto peer = net::PeerID::create(name);
        (void)trust->pin(peer.uniqueID(), name);
        configuration.localPeerID = peer;
        configuration.trust = trust;
        auto manager = P2PSessionManager::create(configuration);
        manager->startSession();
        return manager;
    }
    bool connect()
    {
        return serveMainUntil(
            [&] { return sender->connectedDevices().size() == 1 && watcher->connectedDevices().size() == 1; }, 30);
    }
};

// Thirty frames a second for four seconds: each frame handed to the sharing device's stream and shown by the
// watching device's view; then the floor on the same picture. The first second is the encoders' warming up and is
// left out. Reports the medians, their ratio, and the processor time a frame of each (every thread's).
void streamLatency(benchmark::State& state)
{
    test::ManualRunLoop loop;
    auto quality = static_cast<VideoQuality>(state.range(0));
    TwoDevices devices;
    if (!devices.connect()) {
        state.SkipWithError("the two devices did not connect on the loopback interface");
        return;
    }
    auto sending = P2PStreamManager::create(quality, devices.sender);
    auto watching = P2PStreamManager::create(quality, devices.watcher);
    watching->prepareForReceivingBuffers();
    if (!serveMainUntil([&] { return watching->hasDecoder(); }, 30)) {
        state.SkipWithError("the watching device made no decoder");
        return;
    }
    auto view = watching->streamView();
    sending->startStreaming(devices.sender->connectedDevices());
    using clock = std::chrono::steady_clock;
    // When the newest frame's bytes reached the watching device (its connection's thread).
    std::atomic<clock::rep> arrived { 0 };
    auto arrivals = pf::NotificationCenter::defaultCenter().addObserver(
        P2PDeviceSession::messageReceivedNotification, [&](const pf::Notification& notification) {
            auto* from = notification.userInfoValue<std::shared_ptr<P2PDeviceSession>>("senderDevice");
            if (from && *from && (*from)->name() == "Camera")
                arrived.store(clock::now().time_since_epoch().count());
        });

    std::vector<std::shared_ptr<gfx::PixelBuffer>> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(frame(i));
    X264Floor floor(quality, frames);
    if (!floor.ready()) {
        state.SkipWithError("x264 or the H.264 decoder did not open");
        return;
    }
    LoopbackHop hop;
    if (!hop.ready()) {
        state.SkipWithError("no plain connection on the loopback interface");
        return;
    }
    // The viewfinder renders each preview frame just before handing it on, and the stream's picture of it in the same
    // pass: so here, through the chain into the pools the preview's frames and the stream's pictures come from.
    img::Context chain;
    img::FramePool previews, pictures;
    std::vector<img::Image> cameraPictures;
    for (const auto& made : frames)
        cameraPictures.push_back(img::Image::fromPixelBuffer(made).stretched(1920, 1080));
    const gfx::Size encoded = sending->encodedSize({ 1920, 1080 });
    // The preview's frame alone, and with the stream's picture made in the same pass: the second's extra time is
    // the stream's, and is counted in its latency.
    auto previewAlone = [&](uint64_t index) {
        auto rendered = chain.render(cameraPictures[index % cameraPictures.size()], previews);
        return rendered.isError() ? nullptr : rendered.value();
    };
    auto preview = [&](uint64_t index) -> std::shared_ptr<const gfx::PixelBuffer> {
        auto picture = pictures.take(int(encoded.width), int(encoded.height), gfx::PixelFormat::yuv420Planar);
        if (!picture)
            return nullptr;
        auto rendered = chain.render(cameraPictures[index % cameraPictures.size()], previews,
            img::Yuv420Copy::filling(img::Yuv420Target::of(*picture), 1920, 1080));
        return rendered.isError() ? nullptr : picture;
    };
    const gfx::Size frameSize { 1920, 1080 };
    // Frames until the first is shown: the encoder starts on its own queue and drops what comes before.
    uint64_t count = 0;
    if (!serveMainUntil(
            [&] {
                if (view->framesShown() > 0)
                    return true;
                sending->sendPicture(preview(count++), frameSize);
                return false;
            },
            30)) {
        state.SkipWithError("the watching side showed no picture");
        return;
    }
    // The frames still on their way are shown before the first timed one goes, so that each frame timed is the only
    // one travelling and the picture that ends its wait is its own.
    for (uint64_t shown = view->framesShown(), quiet = 0; quiet < 10; ++quiet) {
        serveMainUntil([] { return false; }, 0.03);
        if (view->framesShown() != shown)
            shown = view->framesShown(), quiet = 0;
    }

    auto milliseconds = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> latency, floorLatency, streamProcessor, floorProcessor, arriving, floorEncoding;
    // From the bytes' arrival to the picture shown, and the floor's decoding.
    std::vector<double> receiving, floorDecoding;
    // The sending device's call (the encoding, the frame's message and its TLS write, while the encoder keeps up on
    // the caller's thread; else only the hand-over to the encoder's queue), and from its return to the bytes'
    // arrival (the TLS read on the watching device's connection thread, and the encoding when it went to its queue).
    std::vector<double> sendCalls, wire;
    // Each frame's latency with its picture's share over the floor's beside it: a ratio of two runs back to back,
    // which holds while a shared machine's speed drifts from frame to frame.
    std::vector<double> pairedRatios;
    // What each frame's preview took with the stream's picture beyond what it took without, the two back to back.
    std::vector<double> pictureShares;
    // What the watching view's conversion of the floor's picture took, and the floor's message carried over the
    // plain loopback hop: beside the stream, what two of its steps cost in this run.
    std::vector<double> conversions, hops;
    uint64_t index = 0;
    auto next = clock::now();
    for (auto _ : state) {
        const bool counted = index >= 30;
        // The preview with and without the stream's picture, in turns, so neither always goes first.
        std::shared_ptr<const gfx::PixelBuffer> picture;
        clock::duration withPicture {}, alone {};
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = clock::now();
            if ((turn == 0) == (index % 2 == 0)) {
                picture = preview(count);
                withPicture = clock::now() - start;
            } else {
                (void)previewAlone(count);
                alone = clock::now() - start;
            }
        }
        // The floor encodes this very picture of the frame, as the stream does.
        const uint64_t which = count++;
        if (!picture) {
            state.SkipWithError("the preview frame could not be rendered");
            break;
        }
        // The stream and the floor take turns going first, so neither always finds the caches and the encoder's
        // threads as the other left them.
        bool failed = false;
        clock::duration streamTook {}, floorTook {}, reachedAfter {}, sentAfter {}, floorEncoded {}, converted {},
            carried {};
        double streamProcessorTook = 0, floorProcessorTook = 0;
        auto stream = [&] {
            const uint64_t shownBefore = view->framesShown();
            const auto start = clock::now();
            const double processorStart = processorSeconds();
            sending->sendPicture(picture, frameSize);
            sentAfter = clock::now() - start;
            if (!serveMainUntil([&] { return view->framesShown() > shownBefore; }, 5)) {
                state.SkipWithError("the watching side showed no picture");
                failed = true;
            }
            streamTook = clock::now() - start;
            streamProcessorTook = processorSeconds() - processorStart;
            reachedAfter = clock::time_point(clock::duration(arrived.load())) - start;
        };
        auto bottom = [&] {
            const auto start = clock::now();
            const double processorStart = processorSeconds();
            if (!floor.once(which, floorEncoded)) {
                state.SkipWithError("the floor's encoder or decoder gave nothing");
                failed = true;
            }
            floorTook = clock::now() - start;
            floorProcessorTook = processorSeconds() - processorStart;
            if (!failed)
                converted = floor.convert();
        };
        if (index % 2) {
            bottom();
            if (!failed)
                stream();
        } else {
            stream();
            if (!failed)
                bottom();
        }
        if (!failed) {
            auto message = archiveVideoMessage(floor.units(), 16.0f / 9.0f);
            const auto start = clock::now();
            if (message.isError() || !hop.carry(message.value())) {
                state.SkipWithError("the loopback hop carried nothing");
                failed = true;
            }
            carried = clock::now() - start;
        }
        ++index;
        if (failed)
            break;
        if (counted) {
            pictureShares.push_back(milliseconds(withPicture) - milliseconds(alone));
            latency.push_back(milliseconds(streamTook));
            floorLatency.push_back(milliseconds(floorTook));
            arriving.push_back(milliseconds(reachedAfter));
            floorEncoding.push_back(milliseconds(floorEncoded));
            receiving.push_back(milliseconds(streamTook - reachedAfter));
            sendCalls.push_back(milliseconds(sentAfter));
            wire.push_back(milliseconds(reachedAfter - sentAfter));
            if (floorTook.count() > 0)
                pairedRatios.push_back((milliseconds(streamTook) + milliseconds(withPicture) - milliseconds(alone))
                    / milliseconds(floorTook));
            floorDecoding.push_back(milliseconds(floorTook - floorEncoded));
            conversions.push_back(milliseconds(converted));
            hops.push_back(milliseconds(carried));
            streamProcessor.push_back(streamProcessorTook * 1e3);
            floorProcessor.push_back(floorProcessorTook * 1e3);
        }
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
    }
    sending->stopStreaming();
    // The stream's share of the preview's pass: the median of what making its picture added, frame by frame (each
    // difference kept whole, below zero too, so the median is not pushed up).
    const double picture = std::max(0.0, median(pictureShares));
    const double stream = median(latency) + picture, bottom = median(floorLatency);
    state.counters["latency_ms"] = stream;
    state.counters["floor_ms"] = bottom;
    state.counters["ratio"] = bottom > 0 ? stream / bottom : 0;
    state.counters["paired_ratio"] = median(pairedRatios);
    state.counters["arrive_ms"] = median(arriving);
    state.counters["picture_ms"] = picture;
    state.counters["floor_encode_ms"] = median(floorEncoding);
    state.counters["receive_ms"] = median(receiving);
    state.counters["send_ms"] = median(sendCalls);
    state.counters["wire_ms"] = median(wire);
    state.counters["floor_decode_ms"] = median(floorDecoding);
    state.counters["convert_ms"] = median(conversions);
    state.counters["hop_ms"] = median(hops);
    state.counters["cpu_ms"] = median(streamProcessor);
    state.counters["floor_cpu_ms"] = median(floorProcessor);
}

void encodeOnly(benchmark::State& state)
{
    run(state, false);
}

void encodeAndDecode(benchmark::State& state)
{
    run(state, true);
}

}

// 0 high, 1 medium, 2 low.
BENCHMARK(encodeOnly)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(encodeAndDecode)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(streamLatency)->Arg(0)->Arg(1)->Arg(2)->Iterations(120)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
