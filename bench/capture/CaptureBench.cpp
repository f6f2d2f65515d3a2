// The live frame chain (scale, colour look, crop) on 1920 by 1080 frames, and the synthetic camera's frame: together
// they must stay under 33 ms a frame.

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/SyntheticCamera.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

std::shared_ptr<const gfx::PixelBuffer> testFrame()
{
    auto frame = gfx::PixelBuffer::create(1920, 1080, gfx::PixelFormat::bgra32);
    for (int y = 0; y < 1080; ++y) {
        std::uint8_t* row = frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0);
        for (int x = 0; x < 1920; ++x) {
            row[x * 4] = std::uint8_t(x * 7 + y);
            row[x * 4 + 1] = std::uint8_t(y * 3);
            row[x * 4 + 2] = std::uint8_t((x ^ y) & 255);
            row[x * 4 + 3] = 255;
        }
    }
    return frame;
}

std::shared_ptr<const img::LookupTable> warmLook()
{
    std::vector<float> rgb;
    const int n = 64;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                rgb.push_back(std::pow(r / 63.0f, 0.9f));
                rgb.push_back(g / 63.0f);
                rgb.push_back(b / 63.0f * 0.85f);
            }
    return img::LookupTable::fromEntries(n, rgb).value();
}

void liveChain(benchmark::State& state, bool withLook, int bands = 0)
{
    auto frame = testFrame();
    auto scale = img::TransformFilter::create();
    scale->setScale(1.32, 1.32);
    auto look = img::ColorLookupFilter::create();
    look->setLookupTable(warmLook());
    look->setIntensity(0.8);
    auto crop = img::CropFilter::create();
    crop->setRegion({ 0, 0.125, 1, 0.75 });
    auto chain = withLook ? img::compose(img::compose(scale->function(), look->function()), crop->function())
                          : img::compose(scale->function(), crop->function());
    img::Context context(bands);
    auto target = gfx::PixelBuffer::create(1920, 810, gfx::PixelFormat::bgra32);
    for (auto _ : state) {
        auto output = chain(img::Image::fromPixelBuffer(frame));
        auto done = context.render(output, *target);
        benchmark::DoNotOptimize(done);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LiveChainScaleLookCrop(benchmark::State& state)
{
    liveChain(state, true);
}

void BM_LiveChainScaleCrop(benchmark::State& state)
{
    liveChain(state, false);
}

// The same on the calling thread alone, to show what the bands gain.
void BM_LiveChainScaleLookCropOneBand(benchmark::State& state)
{
    liveChain(state, true, 1);
}

// The synthetic camera's 1920 by 1440 frame, drawn on the session's frame thread before the chain runs.
void BM_SyntheticCameraFrame(benchmark::State& state)
{
    auto camera
        = media::SyntheticCamera::create(media::DeviceType::builtInWideAngleCamera, media::DevicePosition::back, 69.4);
    (void)camera->lockForConfiguration();
    camera->setFocusModeLocked(0.5);
    camera->unlockForConfiguration();
    double t = 0;
    for (auto _ : state) {
        auto frame = camera->nextVideoFrame(t += 1.0 / 24);
        benchmark::DoNotOptimize(frame);
    }
}

}

BENCHMARK(BM_SyntheticCameraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveChainScaleLookCrop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveChainScaleCrop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LiveChainScaleLookCropOneBand)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
