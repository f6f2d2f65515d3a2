// The cost of the main run loop, timers, serial queues and notifications per frame of work.

#include "platform/core/Assert.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"

#include <benchmark/benchmark.h>

#include <latch>
#include <vector>

namespace {

// Installs a manual clock for one benchmark and puts the previous one back.
struct ManualTime {
    ManualTime()
        : clock(pf::ManualClock::create(0))
    {
        pf::markMainThread();
        // Empties the loop before the clock changes, so work left over from earlier does not run
        // inside this benchmark's timing.
        pf::RunLoop::main().discardAll();
        previous = pf::RunLoop::main().setClock(clock);
    }
    ~ManualTime()
    {
        pf::RunLoop::main().discardAll();
        // Must follow the discard, so what was queued under the manual clock is gone before the
        // earlier clock returns.
        pf::RunLoop::main().setClock(previous);
    }
    std::shared_ptr<pf::ManualClock> clock;
    std::shared_ptr<pf::Clock> previous;
};

void postAndRun(benchmark::State& state)
{
    ManualTime time;
    auto& loop = pf::RunLoop::main();
    int sum = 0;
    for (auto _ : state) {
        // With an argument of 100, an iteration posts 100 closures and then drains them, so the
        // time covers both queueing and running.
        for (int i = 0; i < state.range(0); ++i)
            loop.post([&sum] { ++sum; });
        loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(postAndRun)->Arg(1)->Arg(100)->Arg(10000);

// One display frame with many repeating timers (animations) due.
void timerFrames(benchmark::State& state)
{
    ManualTime time;
    int fired = 0;
    // Holds a reference to each timer for the whole run, so none depends on the loop alone to stay
    // alive.
    std::vector<std::shared_ptr<pf::Timer>> timers;
    for (int i = 0; i < state.range(0); ++i)
        timers.push_back(pf::Timer::scheduled(1.0 / 60, pf::Timer::Repeats::yes, [&fired](pf::Timer&) { ++fired; }));
    // The step equals the timers' interval, so ten timers give about ten firings an iteration.
    for (auto _ : state)
        pf::RunLoop::main().advance(1.0 / 60);
    benchmark::DoNotOptimize(fired);
    // Counts callbacks that really ran, not iterations times timers.
    state.SetItemsProcessed(int64_t(fired));
}
BENCHMARK(timerFrames)->Arg(10)->Arg(1000);

void serialQueueRoundTrip(benchmark::State& state)
{
    auto queue = pf::DispatchQueue::createSerial("bench.serial");
    for (auto _ : state) {
        // A latch cannot be reset, so each iteration needs its own; waiting on it keeps one block
        // in flight, which measures latency rather than throughput.
        std::latch done(1);
        queue->async([&done] { done.count_down(); });
        done.wait();
    }
}
BENCHMARK(serialQueueRoundTrip);

void notificationPost(benchmark::State& state)
{
    auto center = pf::NotificationCenter::create();
    int delivered = 0;
    // Declared after the counter, so the tokens are destroyed before the integer their callbacks
    // refer to.
    std::vector<pf::ObserverToken> tokens;
    for (int i = 0; i < state.range(0); ++i)
        tokens.push_back(center->addObserver("RefreshApp", [&delivered](const pf::Notification&) { ++delivered; }));
    // Registered under a name that is never posted, so the centre has one observer to pass over:
    // 51 registered for an argument of 50.
    tokens.push_back(center->addObserver("ResignActive", [&delivered](const pf::Notification&) { ++delivered; }));
    for (auto _ : state)
        center->post("RefreshApp");
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(notificationPost)->Arg(1)->Arg(50);

}

BENCHMARK_MAIN();
