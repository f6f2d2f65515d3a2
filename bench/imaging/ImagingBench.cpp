// The live chain's one pass at the sizes the viewfinder meets: a 1080p camera frame stretched to the preview (about
// 1.23 times each way), alone and through the lens's scale and the look, and reduced to the stream's 720p; from BGRA
// and from the YUV layouts cameras deliver (YUYV, NV12, and 4:2:2 planes as MJPEG pictures decode). And the chain the
// launched program renders with the default profile on a 2400 by 1700 window: the synthetic camera's 1920 by 1440
// frame (BGRA, and full-range NV12 as the capture session asks for it) shown at 0.89 inside a clear border, reduced
// to 1835 by 1260 and laid over the backing; and, as the window repaints it every picture, the part inside its clear
// border (1635 by 1226 from 100, 17) rendered straight into the rows of the 2360 pixels wide window. And a 4K camera's
// frame (3840 by 2160, BGRA and each YUV layout) shown at the preview's size beside the 1080p one, and a movie's 4:2:0
// frame as the camera (1080p and 4K) through the program's chain, shown 16:9 at its width. The render uses one thread,
// its bands all on the caller's; the argument is the widest kernel form allowed (0 plain, 1 AVX2, 2 AVX-512). Run under
// `taskset -c N` for a figure on one core.

#include "platform/core/Vectors.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/ColorLookupFilter.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageFunction.h"
#include "platform/imaging/LookupTable.h"
#include "platform/imaging/TransformFilter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using pf::Vectors;

// The forms the arguments name, the row kernels' own.
constexpr Vectors kernelForms[] = { Vectors::plain, Vectors::avx2, Vectors::avx512 };

constexpr int cameraWidth = 1920, cameraHeight = 1080;

// Smooth light with a grain of noise over every plane's bytes: the kernels take the same time whatever the colours,
// but a picture like a camera's keeps the figures honest should that change.
std::shared_ptr<gfx::PixelBuffer> cameraFrame(gfx::PixelFormat format, int width = cameraWidth,
    int height = cameraHeight, gfx::YuvRange range = gfx::YuvRange::video)
{
    auto frame = gfx::PixelBuffer::create(width, height, format, range);
    std::uint32_t h = 2463534242u;
    for (int p = 0; p < frame->planeCount(); ++p)
        for (int y = 0; y < frame->planeHeight(p); ++y) {
            std::uint8_t* row = frame->planeData(p) + std::ptrdiff_t(y) * frame->bytesPerRow(p);
            const int bytes = frame->planeWidth(p) * frame->bytesPerUnit(p);
            for (int x = 0; x < bytes; ++x) {
                h ^= h << 13;
                h ^= h >> 17;
                h ^= h << 5;
                row[x] = std::uint8_t(((x + y) * 255 / (bytes + frame->planeHeight(p))) + int(h & 15) - 8);
            }
        }
    return frame;
}

std::shared_ptr<const img::LookupTable> look()
{
    constexpr int n = 64;
    std::vector<float> rgb;
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                const float fr = r / float(n - 1), fg = g / float(n - 1), fb = b / float(n - 1);
                rgb.push_back(std::pow(fr, 0.8f) * 0.9f + fb * 0.1f);
                rgb.push_back(fg * 0.7f + fr * 0.2f + fb * fb * 0.1f);
                rgb.push_back(1.0f - std::pow(1.0f - fb, 1.3f) * 0.95f);
            }
    return img::LookupTable::fromEntries(n, rgb).value();
}

enum class Shown {
    preview, // Stretched to the preview alone.
    lensAndLook, // The lens's scale and the look, then the stretch.
    stream, // Reduced to 1280 by 720.
    program, // The launched program's chain.
    programRepaint, // The part of it the window repaints every picture, into the window's rows.
    preview4k, // A 3840 by 2160 camera's frame shown at the preview's size (reduced about 0.61 times each way).
    movie, // A movie's 1920 by 1080 frame as the camera through the launched program's chain (16:9 at its width).
    movie4k, // The same from a 3840 by 2160 movie.
};

void chain(benchmark::State& state, gfx::PixelFormat format, Shown shown)
{
    const Vectors widest = kernelForms[state.range(0)];
    if (pf::vectorsAvailable() < widest) {
        state.SkipWithError("this processor has no such vectors");
        return;
    }
    const pf::VectorsUpTo upTo(widest);
    const bool camera = shown == Shown::program || shown == Shown::programRepaint;
    const bool program = camera || shown == Shown::movie || shown == Shown::movie4k;
    // The program's camera frames are full range, as the capture session asks for them.
    auto picture = camera ? img::Image::fromPixelBuffer(cameraFrame(format, 1920, 1440, gfx::YuvRange::full))
        : shown == Shown::preview4k || shown == Shown::movie4k
        ? img::Image::fromPixelBuffer(cameraFrame(format, 3840, 2160))
        : img::Image::fromPixelBuffer(cameraFrame(format));
    if (program) {
        auto scale = img::TransformFilter::create();
        scale->setScale(0.8906, 0.8906);
        picture = scale->function()(picture);
    }
    if (shown == Shown::lensAndLook) {
        auto scale = img::TransformFilter::create();
        scale->setScale(1.32, 1.32);
        auto colour = img::ColorLookupFilter::create();
        colour->setLookupTable(look());
        colour->setIntensity(0.8);
        picture = img::compose(scale->function(), colour->function())(picture);
    }
    const int width = shown == Shown::stream ? 1280 : program ? 1835 : 2360;
    const int height = shown == Shown::stream ? 720 : camera ? 1260 : program ? 1032 : 1328;
    picture = picture.stretched(width, height);
    if (program)
        picture = picture.flattened(0x21, 0x21, 0x21);
    auto into = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    // The default window, the picture centred in it.
    const int windowWidth = 2360, windowHeight = 1640, pictureX = 262, pictureY = 190;
    std::vector<std::uint8_t> window(shown == Shown::programRepaint ? std::size_t(windowWidth) * windowHeight * 4 : 0);
    const int repaintX = 100, repaintY = 17;
    const img::BgraTarget repaint { window.data()
            + (std::ptrdiff_t(pictureY + repaintY) * windowWidth + pictureX + repaintX) * 4,
        windowWidth * 4, 1635, 1226, repaintX, repaintY };
    const img::Context oneThread(1);
    for (auto _ : state) {
        auto done
            = shown == Shown::programRepaint ? oneThread.render(picture, repaint) : oneThread.render(picture, *into);
        if (done.isError()) {
            state.SkipWithError(done.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(into->planeData(0));
    }
    const double pixels
        = shown == Shown::programRepaint ? double(repaint.width) * repaint.height : double(width) * height;
    state.counters["shownPixels/s"]
        = benchmark::Counter(double(state.iterations()) * pixels, benchmark::Counter::kIsRate);
}

// The launched program's repaint of each picture as the camera hands them over: every picture a frame of the
// camera's pool of four, its bytes written by the camera just before (copied in, not timed), and a recipe made
// over it as the preview makes one a picture (not timed either). With the second argument 1, 64 MiB of other
// memory is written after the frame, as other work on a busy machine leaves the caches; with 2, the frame is read
// once more after that, so that only the window's rows come from memory. With 3, the pictures come at the camera's
// rate, 24 a second, the thread waiting between them as the program's main thread does: the figure the launched
// program's repaints meet, 1.2 to 1.5 times those rendered one after another (see platform/imaging/README.md).
void programRepaintOfNewFrames(benchmark::State& state)
{
    const Vectors widest = kernelForms[state.range(0)];
    if (pf::vectorsAvailable() < widest) {
        state.SkipWithError("this processor has no such vectors");
        return;
    }
    const pf::VectorsUpTo upTo(widest);
    const bool evict = state.range(1) == 1 || state.range(1) == 2;
    const bool paced = state.range(1) == 3;
    auto camera = cameraFrame(gfx::PixelFormat::bgra32, 1920, 1440, gfx::YuvRange::full);
    std::vector<std::shared_ptr<gfx::PixelBuffer>> pool;
    for (int i = 0; i < 4; ++i)
        pool.push_back(cameraFrame(gfx::PixelFormat::bgra32, 1920, 1440, gfx::YuvRange::full));
    std::vector<std::uint8_t> other(evict ? std::size_t(64) << 20 : 0);
    const int windowWidth = 2360, windowHeight = 1640, pictureX = 262, pictureY = 190;
    std::vector<std::uint8_t> window(std::size_t(windowWidth) * windowHeight * 4);
    const int repaintX = 100, repaintY = 17;
    const img::BgraTarget repaint { window.data()
            + (std::ptrdiff_t(pictureY + repaintY) * windowWidth + pictureX + repaintX) * 4,
        windowWidth * 4, 1635, 1226, repaintX, repaintY };
    const img::Context oneThread(1);
    std::size_t next = 0;
    constexpr auto period = std::chrono::microseconds(1000000 / 24);
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        if (paced) {
            due = std::max(due + period, std::chrono::steady_clock::now());
            std::this_thread::sleep_until(due);
        }
        auto& frame = pool[next++ % pool.size()];
        for (int y = 0; y < frame->height(); ++y)
            std::memcpy(frame->planeData(0) + std::ptrdiff_t(y) * frame->bytesPerRow(0),
                camera->planeData(0) + std::ptrdiff_t(y) * camera->bytesPerRow(0), std::size_t(frame->width()) * 4);
        // In pieces: glibc writes one memset of it all past the caches, which then keep what they held.
        if (evict)
            for (std::size_t at = 0; at < other.size(); at += std::size_t(1) << 20)
                std::memset(other.data() + at, int(next & 0xff), std::size_t(1) << 20);
        if (state.range(1) == 2) {
            // The frame read again after: only the window's rows are out of the caches.
            std::uint64_t sum = 0;
            for (int y = 0; y < frame->height(); ++y)
                for (int x = 0; x < frame->width() * 4; x += 64)
                    sum += frame->planeData(0)[std::ptrdiff_t(y) * frame->bytesPerRow(0) + x];
            benchmark::DoNotOptimize(sum);
        }
        auto scale = img::TransformFilter::create();
        scale->setScale(0.8906, 0.8906);
        auto picture
            = scale->function()(img::Image::fromPixelBuffer(frame)).stretched(1835, 1260).flattened(0x21, 0x21, 0x21);
        state.ResumeTiming();
        auto done = oneThread.render(picture, repaint);
        if (done.isError()) {
            state.SkipWithError(done.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(window.data());
    }
}

void forms(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}

}

BENCHMARK_CAPTURE(chain, bgra_program, gfx::PixelFormat::bgra32, Shown::program)->Apply(forms);
BENCHMARK_CAPTURE(chain, nv12_program, gfx::PixelFormat::yuv420BiPlanar, Shown::program)->Apply(forms);
BENCHMARK_CAPTURE(chain, bgra_programRepaint, gfx::PixelFormat::bgra32, Shown::programRepaint)->Apply(forms);
BENCHMARK(programRepaintOfNewFrames)->ArgsProduct({ { 0, 1, 2 }, { 0, 1, 2, 3 } })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chain, bgra_preview, gfx::PixelFormat::bgra32, Shown::preview)->Apply(forms);
BENCHMARK_CAPTURE(chain, bgra_lensAndLook, gfx::PixelFormat::bgra32, Shown::lensAndLook)->Apply(forms);
BENCHMARK_CAPTURE(chain, bgra_stream, gfx::PixelFormat::bgra32, Shown::stream)->Apply(forms);
BENCHMARK_CAPTURE(chain, yuyv_preview, gfx::PixelFormat::yuv422Packed, Shown::preview)->Apply(forms);
BENCHMARK_CAPTURE(chain, nv12_preview, gfx::PixelFormat::yuv420BiPlanar, Shown::preview)->Apply(forms);
BENCHMARK_CAPTURE(chain, mjpeg_preview, gfx::PixelFormat::yuv422Planar, Shown::preview)->Apply(forms);
// A 4K camera's frames beside the 1080p ones above: the same preview from four times the pixels.
BENCHMARK_CAPTURE(chain, bgra_4k_preview, gfx::PixelFormat::bgra32, Shown::preview4k)->Apply(forms);
BENCHMARK_CAPTURE(chain, yuyv_4k_preview, gfx::PixelFormat::yuv422Packed, Shown::preview4k)->Apply(forms);
BENCHMARK_CAPTURE(chain, nv12_4k_preview, gfx::PixelFormat::yuv420BiPlanar, Shown::preview4k)->Apply(forms);
BENCHMARK_CAPTURE(chain, mjpeg_4k_preview, gfx::PixelFormat::yuv422Planar, Shown::preview4k)->Apply(forms);
// A movie as the camera: its 4:2:0 planes through the launched program's chain, at 1080p and at 4K.
BENCHMARK_CAPTURE(chain, i420_movie, gfx::PixelFormat::yuv420Planar, Shown::movie)->Apply(forms);
BENCHMARK_CAPTURE(chain, i420_4k_movie, gfx::PixelFormat::yuv420Planar, Shown::movie4k)->Apply(forms);
BENCHMARK_MAIN();
