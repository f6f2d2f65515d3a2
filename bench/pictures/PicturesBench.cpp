// What a colour profile costs at import: a camera's 12-megapixel JPEG (4032 by 3024) decoded as it comes with no
// profile (the anchor), with sRGB's profile embedded (as most cameras write it: it must cost nothing more), and with
// Display P3's (as phones write it: converted to sRGB); a 256-pixel map tile as a PNG without a profile beside the
// same tile's JPEG. The benchmarks run in turns in one program, so the figures share the machine's state.

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

std::vector<std::uint8_t> fixture(const char* name)
{
    std::ifstream in(std::filesystem::path(ORV_SOURCE_DIR) / "tests/fixtures/graphics" / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// Smooth light and a grain of noise, so the JPEG compresses as a photograph does.
gfx::Image photograph(int w, int h)
{
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &rgba[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(std::clamp(60 + 150 * x / w + grain(random), 0, 255));
            p[1] = std::uint8_t(std::clamp(90 + 100 * y / h + grain(random), 0, 255));
            p[2] = std::uint8_t(std::clamp(120 + grain(random), 0, 255));
            p[3] = 255;
        }
    return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4);
}

// The JPEG with the APP2 profile segment of a fixture (which holds one, right after its start) put after its start.
std::vector<std::uint8_t> withProfileOf(std::vector<std::uint8_t> jpeg, const char* tagged)
{
    auto source = fixture(tagged);
    std::size_t length = (std::size_t(source[4]) << 8) | source[5];
    jpeg.insert(jpeg.begin() + 2, source.begin() + 2, source.begin() + 4 + long(length));
    return jpeg;
}

const std::vector<std::uint8_t>& cameraJpeg(int profile)
{
    static const std::vector<std::uint8_t> plain = photograph(4032, 3024).jpegData(0.9).value();
    static const std::vector<std::uint8_t> srgb = withProfileOf(plain, "srgb-tagged.jpg");
    static const std::vector<std::uint8_t> p3 = withProfileOf(plain, "display-p3.jpg");
    return profile == 0 ? plain : profile == 1 ? srgb : p3;
}

void cameraStill(benchmark::State& state)
{
    const auto& jpeg = cameraJpeg(int(state.range(0)));
    if (gfx::Image::decode(jpeg).isError()) {
        state.SkipWithError("the JPEG does not decode");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(gfx::Image::decode(jpeg).value());
    state.SetLabel(state.range(0) == 0 ? "no profile" : state.range(0) == 1 ? "sRGB profile" : "Display P3 profile");
}
BENCHMARK(cameraStill)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void mapTile(benchmark::State& state)
{
    static const gfx::Image tile = photograph(256, 256);
    static const std::vector<std::uint8_t> png = tile.pngData().value();
    static const std::vector<std::uint8_t> jpeg = tile.jpegData(0.9).value();
    const auto& bytes = state.range(0) == 0 ? png : jpeg;
    for (auto _ : state)
        benchmark::DoNotOptimize(gfx::Image::decode(bytes, 1, gfx::ImageLimits::mapTile()).value());
    state.SetLabel(state.range(0) == 0 ? "PNG" : "JPEG");
}
BENCHMARK(mapTile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
