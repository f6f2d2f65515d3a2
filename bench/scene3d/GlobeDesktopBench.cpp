// The usage globe as a user reaches it: the program launched as its entry launches it, in the SDL desktop host on a
// real display (an Xvfb of its own when no display is given; without one the benchmark is skipped), the viewfinder
// showing the synthetic camera, then the main menu's globe opened over it and left spinning, the run loop on real
// time.
//
// Measured over some seconds of the spin: the frames put on the display a second, and the processor time of every
// thread of the process a frame (and of the X server, when the benchmark started it), with each thread name's share.
// One core: run under `taskset -c N` (the background pool and the renderer's bands follow the process's affinity;
// an X server started here runs on any processor).

#include "app/capture/CaptureManager.h"
#include "app/help/MenuChoices.h"
#include "app/help/SpinningGlobe.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "bench/viewfinder/BenchDisplay.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

using bench::Clock;
using bench::millisecondsSince;
using bench::runMainLoopFor;

/// Whether the globe's screen is the one shown on top.
bool showsGlobe(ui::Window& window)
{
    std::shared_ptr<ui::View> found;
    std::function<void(const std::shared_ptr<ui::View>&)> look = [&](const std::shared_ptr<ui::View>& view) {
        if (found)
            return;
        if (std::dynamic_pointer_cast<orv::SpinningGlobe>(view) && !view->isHidden())
            found = view;
        for (auto& child : view->subviews())
            look(child);
    };
    look(window.rootView());
    return found != nullptr;
}

void globeOnTheDisplay(benchmark::State& state)
{
    bench::setUpAsTheProgram();
    const bench::Display* display = bench::openDisplay(state, "globe_desktop_bench");
    if (!display)
        return;
    for (auto _ : state) {
        bench::FreshHome home;
        media::CameraSource source;
        source.syntheticOnly = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);

        auto& loop = pf::RunLoop::main();
        bool measuring = false;
        int presents = 0;
        std::unique_ptr<orv::ProgramLaunch> program;
        host::DesktopHost::Options options;
        options.profile = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
        options.now = [&loop] { return loop.now(); };
        options.onPresented = [&](const host::PresentReport& report) {
            if (measuring && !report.uploaded.isNull())
                ++presents;
        };
        auto opened = bench::openProgramWindow(options, program);
        if (opened.isError()) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
        auto& desktop = *opened.value();
        auto stop = [&] {
            loop.setHostHook({}, 0);
            program.reset();
            media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
        };

        // The viewfinder first, then the menu's globe over it, as a user opens it.
        auto started = Clock::now();
        while (!(program && program->viewfinder()) && millisecondsSince(started) < 20000)
            runMainLoopFor(0.05);
        if (!(program && program->viewfinder())) {
            state.SkipWithError("the viewfinder did not open");
            stop();
            return;
        }
        runMainLoopFor(1.0);
        program->viewfinder()->moveAway(orv::MoveAwayOptions::globe);
        started = Clock::now();
        while (!showsGlobe(*desktop.window()) && millisecondsSince(started) < 10000)
            runMainLoopFor(0.05);
        if (!showsGlobe(*desktop.window())) {
            state.SkipWithError("the globe did not open");
            stop();
            return;
        }
        runMainLoopFor(1.5); // the screen's entrance

        bench::ProcessorUse use(*display);
        auto measureStarted = Clock::now();
        measuring = true;
        runMainLoopFor(double(state.range(0)));
        measuring = false;
        double elapsed = millisecondsSince(measureStarted) / 1000;

        double perFrame = presents > 0 ? 1.0 / presents : 0;
        state.counters["presents/s"] = presents / elapsed;
        state.counters["cpu_perFrame_ms"] = use.process() * perFrame;
        for (const auto& [name, used] : use.threads())
            if (used * perFrame >= 0.1)
                state.counters["cpu_thread_" + name + "_ms"] = used * perFrame;
        if (auto server = use.server())
            state.counters["cpu_xserver_perFrame_ms"] = *server * perFrame;
        state.counters["windowScale"] = desktop.window()->scale();
        if (auto viewfinder = program->viewfinder(); viewfinder && viewfinder->captureManager())
            viewfinder->captureManager()->stopAndTearDownCaptureSession();
        runMainLoopFor(0.3);
        stop();
    }
}
// Ten seconds of the spin.
BENCHMARK(globeOnTheDisplay)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
