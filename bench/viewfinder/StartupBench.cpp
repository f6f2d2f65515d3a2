// Start-up as a user feels it: the program's own executable started afresh for each run (exec, the dynamic loader,
// everything before main, the launch, the camera's first frames) until its first camera picture is on the display,
// which the program's trace says (`ORVANE_TRACE`). The home is one a user has who went through the first-run
// walkthrough; the first launch in it also makes its stores and is told apart from the later ones, whose median is the
// figure. The display is the one DISPLAY names, or an Xvfb (2400 by 1700) started for the runs; the camera the
// synthetic one a machine without cameras gets. Beside each launch a bare SDL program (bare_first_picture) is launched
// to its first picture of the same size, the anchor the ratio is taken to, launch by launch.
//
// One core: run under `taskset -c N`; the program inherits the affinity, the X server started here does not.
//
//   startup_bench [--benchmark_...]    ORVANE_STARTUP_RUNS sets the number of later launches (default 7),
//                                      ORVANE_STARTUP_PROGRAM another build's executable to compare with

#include "app/program/ProgramMain.h"
#include "bench/viewfinder/BenchDisplay.h"
#include "bench/viewfinder/BenchProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef ORVANE_PROGRAM
#error "ORVANE_PROGRAM names the program's executable"
#endif
#ifndef BARE_PROGRAM
#error "BARE_PROGRAM names the bare SDL program launched beside it"
#endif

namespace {

using bench::Clock;
using bench::millisecondsSince;

struct Launch {
    /// From just before the exec to the trace's line.
    double toFirstPicture_ms { 0 };
    /// The processor time of all the program's threads by then.
    double processor_ms { 0 };
};

// Ends the program as the desktop's session does (SIGTERM), and for good when it does not end within seconds.
void endProgram(pid_t program, int output)
{
    ::kill(program, SIGTERM);
    auto asked = Clock::now();
    char sink[4096];
    for (;;) {
        int status = 0;
        if (::waitpid(program, &status, WNOHANG) == program)
            break;
        if (millisecondsSince(asked) > 10000) {
            ::kill(program, SIGKILL);
            ::waitpid(program, &status, 0);
            break;
        }
        // Whatever it still says is read, so it never waits on a full pipe.
        pollfd said { output, POLLIN, 0 };
        if (::poll(&said, 1, 20) > 0 && ::read(output, sink, sizeof sink) <= 0)
            ::usleep(20000);
    }
    ::close(output);
}

// One launch of the program to its first picture; no value when it never got there within 20 seconds.
std::optional<Launch> launchOnce(const char* executable)
{
    int output[2];
    if (::pipe(output) != 0)
        return std::nullopt;
    auto started = Clock::now();
    pid_t program = ::fork();
    if (program < 0)
        return std::nullopt;
    if (program == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::setenv("ORVANE_TRACE", "1", 1);
        ::execl(executable, executable, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    std::optional<Launch> launch;
    std::string said;
    char chunk[4096];
    while (!launch && millisecondsSince(started) < 20000) {
        pollfd wait { output[0], POLLIN, 0 };
        int ready = ::poll(&wait, 1, 100);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        auto got = ::read(output[0], chunk, sizeof chunk);
        if (got <= 0)
            break; // Ended before its first picture.
        said.append(chunk, size_t(got));
        if (said.find(orv::firstPictureTrace) != std::string::npos) {
            launch = Launch { millisecondsSince(started),
                bench::totalOf(bench::threadProcessorMilliseconds(std::to_string(program))) };
        }
    }
    endProgram(program, output[0]);
    return launch;
}

void startupToFirstPicture(benchmark::State& state)
{
    if (!bench::openDisplay(state, "startup_bench"))
        return;
    int runs = 7;
    if (const char* asked = std::getenv("ORVANE_STARTUP_RUNS"); asked && std::atoi(asked) > 0)
        runs = std::atoi(asked);
    const char* executable = ORVANE_PROGRAM;
    if (const char* other = std::getenv("ORVANE_STARTUP_PROGRAM"); other && *other)
        executable = other;
    for (auto _ : state) {
        bench::FreshHome home;
        auto first = launchOnce(executable);
        if (!first) {
            state.SkipWithError("the program showed no camera picture");
            return;
        }
        // Each launch of the program beside one of the bare program, in turns, so both meet the machine alike.
        std::vector<double> wall, processor, bareWall, bareProcessor, ratio;
        for (int run = 0; run < runs; ++run) {
            auto launch = launchOnce(executable);
            if (!launch) {
                state.SkipWithError("the program showed no camera picture");
                return;
            }
            auto bare = launchOnce(BARE_PROGRAM);
            if (!bare) {
                state.SkipWithError("the bare SDL program showed no picture");
                return;
            }
            wall.push_back(launch->toFirstPicture_ms);
            processor.push_back(launch->processor_ms);
            bareWall.push_back(bare->toFirstPicture_ms);
            bareProcessor.push_back(bare->processor_ms);
            ratio.push_back(launch->toFirstPicture_ms / std::max(bare->toFirstPicture_ms, 1e-3));
        }
        state.counters["bareSdl_execToFirstPicture_p50_ms"] = bench::percentile(bareWall, 0.5);
        state.counters["bareSdl_processorToFirstPicture_p50_ms"] = bench::percentile(bareProcessor, 0.5);
        state.counters["toBareSdl_p50"] = bench::percentile(ratio, 0.5);
        state.counters["firstLaunchInHome_ms"] = first->toFirstPicture_ms;
        state.counters["execToFirstPicture_p50_ms"] = bench::percentile(wall, 0.5);
        state.counters["execToFirstPicture_min_ms"] = bench::percentile(wall, 0);
        state.counters["execToFirstPicture_max_ms"] = bench::percentile(wall, 1);
        state.counters["processorToFirstPicture_p50_ms"] = bench::percentile(processor, 0.5);
        state.counters["launches"] = double(runs);
    }
}
BENCHMARK(startupToFirstPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
