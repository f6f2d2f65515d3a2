// The 3D scenes as the window shows them at the default device profile: 60 frames of the usage globe spinning, alone
// and on its screen as the main menu opens it (the title bar and the blurred hint over it), and a second (60 frames)
// of the field-of-view help's scene gliding into the device's view. Each frame is the
// window's own: its clock ticks a sixtieth of a second, the scene moves on, and the window renders. Besides the
// wall time, each frame's processor time (every thread of the process) is kept and its median, 90th percentile and
// largest given over all the frames of all the iterations. One core: run under `taskset -c N` (the renderer's bands
// follow the process's affinity).

#include "app/calibration/FOVHelp.h"
#include "app/help/SpinningGlobe.h"
#include "app/help/SpinningGlobeViewController.h"
#include "app/shell/AppConstants.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/scene/Renderer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using bench::percentile;

struct Frames {
    std::shared_ptr<ui::Window> window;
    double now { 0 };
    /// Each measured frame's processor time in milliseconds.
    std::vector<double> processor;

    Frames()
    {
        const auto& profile = pf::shippedDeviceProfiles().defaultProfile();
        window = ui::Window::create({ std::max(profile.screenWidth, profile.screenHeight),
                                        std::min(profile.screenWidth, profile.screenHeight) },
            profile.scale);
        window->setRootView(ui::View::create(window->bounds()));
        window->render();
    }

    /// Renders `count` frames, returning the slowest and the mean in milliseconds.
    std::pair<double, double> run(int count)
    {
        double worst = 0, total = 0;
        for (int i = 0; i < count; ++i) {
            auto start = std::chrono::steady_clock::now();
            double used = bench::processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
            now += 1.0 / 60;
            window->tick(now);
            benchmark::DoNotOptimize(window->render());
            processor.push_back(bench::processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - used);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
        }
        return { worst, total / count };
    }

    /// Renders `count` frames for each of the benchmark's iterations, returning the slowest of them all and the last
    /// iteration's mean.
    std::pair<double, double> runEach(benchmark::State& state, int count)
    {
        double worst = 0, mean = 0;
        for (auto _ : state) {
            auto [w, m] = run(count);
            worst = std::max(worst, w);
            mean = m;
        }
        return { worst, mean };
    }
};

void report(benchmark::State& state, const Frames& measured, double worst, double mean, gfx::Size size, double scale)
{
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = mean;
    state.counters["frames"] = double(measured.processor.size());
    state.counters["cpu_frame_p50_ms"] = percentile(measured.processor, 0.5);
    state.counters["cpu_frame_p90_ms"] = percentile(measured.processor, 0.9);
    state.counters["cpu_frame_max_ms"] = percentile(measured.processor, 1);
    state.counters["pixels"] = size.width * scale * size.height * scale;
}

void globeSpin(benchmark::State& state)
{
    Frames frames;
    auto bounds = frames.window->bounds();
    gfx::Rect area { 0, shell::topMenuHeight, bounds.width(), bounds.height() - shell::topMenuHeight };
    auto globe = orv::SpinningGlobe::create(area);
    frames.window->rootView()->addSubview(globe);
    frames.window->layoutPass();
    frames.window->render();
    frames.processor.clear();
    auto [worst, mean] = frames.runEach(state, 60);
    report(state, frames, worst, mean, area.size, frames.window->scale());
    scene::Renderer::Options options;
    options.supersampling = 1;
    auto drawn
        = scene::Renderer::renderArea(*globe->scene(), area.size, frames.window->scale(), globe->camera(), options);
    state.counters["drawn_area_pct"]
        = 100 * drawn.area.width() * drawn.area.height() / (area.size.width * area.size.height);
    state.counters["bars"] = double(globe->bars().size());
}
BENCHMARK(globeSpin)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The globe's screen as the program shows it, once its entrance is over; the repainted share of the window is that
/// of the last frame.
void globeScreen(benchmark::State& state)
{
    Frames frames;
    frames.window->setRootViewController(orv::SpinningGlobeViewController::create());
    frames.window->layoutPass();
    frames.window->render();
    frames.run(30);
    frames.processor.clear();
    auto [worst, mean] = frames.runEach(state, 60);
    auto size = frames.window->bounds().size;
    report(state, frames, worst, mean, size, frames.window->scale());
    auto repainted = frames.window->lastRepaintedArea();
    state.counters["repainted_pct"] = 100 * repainted.width() * repainted.height() / (size.width * size.height);
}
BENCHMARK(globeScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A second of the help's scene after settling on a page: page 1 glides from the overview into the device's view.
void helpScene(benchmark::State& state, int page)
{
    Frames frames;
    auto help = orv::FOVHelp::create(frames.window->bounds());
    frames.window->rootView()->addSubview(help);
    frames.window->layoutPass();
    frames.run(30); // the fade-in
    frames.processor.clear();
    double worst = 0, mean = 0;
    for (auto _ : state) {
        help->showPage(0, false);
        help->scrollViewDidEndDecelerating();
        auto counted = frames.processor.size();
        frames.run(90);
        help->showPage(page, false);
        help->scrollViewDidEndDecelerating();
        // Only the glide's own frames are counted.
        frames.processor.resize(counted);
        auto [w, m] = frames.run(60);
        worst = std::max(worst, w);
        mean = m;
    }
    report(state, frames, worst, mean, help->bounds().size, frames.window->scale());
}

void helpGlideIntoTheDevice(benchmark::State& state)
{
    helpScene(state, 1);
}
BENCHMARK(helpGlideIntoTheDevice)->Unit(benchmark::kMillisecond)->Iterations(3);

}

int main(int argc, char** argv)
{
    // As the program does at start-up: frame-sized buffers stay with the process between frames.
    pf::keepLargeAllocations();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
