// The shot-size calculator under a pinch: every event reframes the figure for a new distance, which has to keep up
// with the display.

#include "app/calibration/CoverageView.h"
#include "app/ui/DefaultViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void pinchReframing(benchmark::State& state)
{
    auto home = std::filesystem::temp_directory_path() / "orvane-calibration-bench";
    ::setenv("ORVANE_HOME", home.c_str(), 1);
    auto screen = orv::DefaultViewController::create();
    auto calculator = orv::CoverageView::create(screen->view()->bounds(), nullptr, screen, { 30, 50 });
    double low = calculator->minDistance();
    double high = calculator->maxDistance();
    double step = (high - low) / 997;
    double distance = low;
    for (auto _ : state) {
        calculator->scaleImageForDistance(distance);
        distance += step;
        if (distance > high)
            distance = low;
    }
    benchmark::DoNotOptimize(calculator->currentDistance());
}
BENCHMARK(pinchReframing);

}

BENCHMARK_MAIN();
