// How many menu icons a second the drawings paint, every icon of the group at 80 × 80 and at 256 × 256 points.

#include "app/art/DrawingRegistry.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void renderEveryIcon(benchmark::State& state)
{
    double side = double(state.range(0));
    const auto& entries = orv::DrawingRegistry::shared().entries();
    int pixels = static_cast<int>(side);
    // Rows are unpadded at four bytes a pixel, so a side of 80 needs 25,600 bytes.
    std::vector<std::uint8_t> buffer(size_t(pixels) * pixels * 4);
    auto context = gfx::GraphicsContext::forPixels(buffer.data(), pixels, pixels, pixels * 4);
    // The draw calls are handed no context, so this one stays current through the loop.
    gfx::CurrentContextScope scope(*context);
    orv::DrawingArguments arguments;
    arguments.frame = arguments.rectangle = { 0, 0, side, side };
    // Centred across the width: at 80 it starts at 12.5 and is 55 wide.
    arguments.faceRect = { side * 0.15625, 0, side * 0.6875, side };
    arguments.fillColor = gfx::Color::black();
    for (auto _ : state) {
        for (const auto& entry : entries) {
            // The icons share one buffer, so each starts from cleared pixels.
            context->clearRect({ 0, 0, side, side });
            entry.draw(arguments);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // One iteration paints the whole group, so 10 iterations over 50 entries count as 500 icons.
    state.counters["icons_per_second"]
        = benchmark::Counter(double(state.iterations()) * double(entries.size()), benchmark::Counter::kIsRate);
}

}

BENCHMARK(renderEveryIcon)->Arg(80)->Arg(256)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
