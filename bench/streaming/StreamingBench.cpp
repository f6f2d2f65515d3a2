// Frames per second of encoding and of encoding plus decoding at each quality, for 16/9 camera frames.

#include "streaming/P2PStreamView.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/VideoQuality.h"

#include "platform/graphics/PixelBuffer.h"

#include "tests/support/ManualRunLoop.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace nearcast;

namespace {

// A moving gradient, so every frame carries new picture.
std::shared_ptr<gfx::PixelBuffer> frame(int index)
{
    auto buffer = gfx::PixelBuffer::create(1920, 1080, gfx::PixelFormat::argb32);
    for (int y = 0; y < 1080; ++y) {
        uint8_t* row = buffer->planeData(0) + size_t(y) * buffer->bytesPerRow(0);
        for (int x = 0; x < 1920; ++x) {
            row[4 * x] = 255;
            row[4 * x + 1] = uint8_t(x + index * 4);
            row[4 * x + 2] = uint8_t(y + index * 2);
            row[4 * x + 3] = uint8_t((x ^ y) + index);
        }
    }
    return buffer;
}

class Waiter : public P2PVideoEncoderDelegate {
public:
    void videoEncoderDidFinishEncodingVideo(P2PVideoEncoder&, const std::shared_ptr<const SampleBuffer>& sample) override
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
BENCHMARK_MAIN();
