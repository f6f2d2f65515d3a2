// Frames of the chained view animations: 150 views moving and fading at once on one display link, eased and sprung.

#include "app/animation/Cheetah.h"
#include "app/animation/CheetahManager.h"

#include "platform/core/Assert.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the views and starts their chains before the timed loop, so an iteration costs one window
// tick; the engine and manager are shared instances, hence the resets.
void runChains(benchmark::State& state, bool springs)
{
    pf::markMainThread();
    ui::AnimationEngine::shared().reset(0);
    orv::CheetahManager::sharedInstance().reset();
    auto window = ui::Window::create({ 1194, 834 }, 2);
    std::vector<std::shared_ptr<ui::View>> views;
    for (int i = 0; i < 150; ++i) {
        // Fifteen to a row at 70-point spacing: view 149 lands at (980, 630), still inside the
        // window.
        auto view = ui::View::create({ (i % 15) * 70.0, (i / 15) * 70.0, 60, 60 });
        window->addSubview(view);
        views.push_back(view);
    }
    // Starts at the 0 given to the engine's reset and only grows, 1/60 second a frame.
    double now = 0;
    auto start = [&] {
        for (auto& view : views) {
            // The moves of 40 and -40 cancel, so repeating forever does not drift the views.
            auto& chain
                = orv::cheetah(view)->move(40, 0).easeOutCubic().alpha(0.2).duration(0.5).wait(0).move(-40, 0).alpha(1);
            if (springs)
                chain.spring();
            chain.forever().run();
        }
    };
    start();
    for (auto _ : state) {
        now += 1.0 / 60;
        window->tick(now);
    }
    // Counted before the reset below, while the manager still holds the run's chains.
    state.counters["chains"] = static_cast<double>(orv::CheetahManager::sharedInstance().cheetahs().size());
    orv::CheetahManager::sharedInstance().reset();
}

void BM_EasedChainsFrame(benchmark::State& state)
{
    runChains(state, false);
}
void BM_SprungChainsFrame(benchmark::State& state)
{
    runChains(state, true);
}

}

// Both benchmarks run in one process.
BENCHMARK(BM_EasedChainsFrame);
BENCHMARK(BM_SprungChainsFrame);
BENCHMARK_MAIN();
