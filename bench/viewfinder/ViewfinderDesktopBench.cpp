// The program as a user meets it: launched as its entry launches it, in the SDL desktop host on a real display, the
// viewfinder showing the synthetic camera at 30 pictures a second, the run loop on real time. When no display is
// given an X server of its own (Xvfb, 2400 by 1700) is started for the run; without one the benchmark is skipped.
//
// Measured over some seconds: camera pictures made, taken by the preview and shown a second; frames put on the
// display a second and the milliseconds each took to copy, upload and present (the window's render before it not
// counted; the screen's own frame time is in viewfinder_bench); the processor time of every thread of the process
// (and of the X server, when the benchmark started it) a shown picture; the peak resident memory since launch.
//
// One core: run under `taskset -c N` (the background pool and the frame chain's bands follow the process's
// affinity; an X server started here runs on any processor). `ORVANE_PRESENT=texture` measures the texture path instead
// of the window surface.

#include "app/capture/CaptureManager.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::millisecondsSince;
using bench::percentile;

// The X server the run uses: the one DISPLAY names, or an Xvfb started here (and ended with the run).
class Display {
public:
    Display()
    {
        const char* given = std::getenv("DISPLAY");
        if (given && *given)
            return;
        int ready[2];
        if (::pipe(ready) != 0) {
            m_error = "no display is given and no pipe for Xvfb could be made";
            return;
        }
        m_server = ::fork();
        if (m_server == 0) {
            // The display server is not the program: it runs wherever the system puts it, not on the processors
            // the benchmark was given.
            cpu_set_t all;
            CPU_ZERO(&all);
            for (int cpu = 0; cpu < CPU_SETSIZE && cpu < int(::sysconf(_SC_NPROCESSORS_ONLN)); ++cpu)
                CPU_SET(cpu, &all);
            ::sched_setaffinity(0, sizeof all, &all);
            ::close(ready[0]);
            std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2400x1700x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // Xvfb writes its display number once it takes connections; a missing Xvfb ends the child at once.
        std::string number;
        pollfd wait { ready[0], POLLIN, 0 };
        auto started = Clock::now();
        while (m_server > 0 && millisecondsSince(started) < 10000) {
            if (::poll(&wait, 1, 200) <= 0)
                continue;
            char c = 0;
            if (::read(ready[0], &c, 1) != 1)
                break;
            if (c == '\n')
                break;
            number += c;
        }
        ::close(ready[0]);
        if (number.empty()) {
            m_error = "no display is given and Xvfb could not be started";
            stopServer();
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~Display() { stopServer(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::optional<std::string>& error() const { return m_error; }
    /// The X server's process when it was started here.
    std::optional<pid_t> server() const { return m_server > 0 ? std::optional<pid_t>(m_server) : std::nullopt; }

private:
    void stopServer()
    {
        if (m_server <= 0)
            return;
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
        m_server = -1;
    }
    pid_t m_server { -1 };
    std::optional<std::string> m_error;
};

// Runs the main run loop, with the desktop host's hook as the program's entry installs it, for `seconds`.
void runFor(double seconds)
{
    auto& loop = pf::RunLoop::main();
    pf::DispatchQueue::main().asyncAfter(seconds, [&loop] { loop.stop(); });
    loop.run();
}

void viewfinderOnTheDisplay(benchmark::State& state)
{
    pf::markMainThread();
    pf::keepLargeAllocations();
    pf::mapInHeapMemory(orv::firstFrameMemory);
    static Display display;
    if (display.error()) {
        std::fprintf(stderr, "viewfinder_desktop_bench: %s; skipped.\n", display.error()->c_str());
        state.SkipWithError(display.error()->c_str());
        return;
    }
    for (auto _ : state) {
        bench::FreshHome home;
        media::CameraSource source;
        source.syntheticOnly = true;
        source.toneMicrophone = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);

        auto& loop = pf::RunLoop::main();
        bool measuring = false;
        std::vector<double> presents;
        int presentsWithPicture = 0, copies = 0;
        int lastShown = 0;
        std::shared_ptr<orv::ThreadSafeImageView> preview;
        host::DesktopHost::Options options;
        options.profile = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
        options.now = [&loop] { return loop.now(); };
        options.onPresented = [&](const host::PresentReport& report) {
            if (!measuring || report.uploaded.isNull())
                return;
            presents.push_back(report.seconds * 1000);
            copies += report.copied;
            int shown = preview ? preview->shownPictureCount() : 0;
            presentsWithPicture += shown != lastShown;
            lastShown = shown;
        };
        auto opened = host::DesktopHost::open(options);
        if (opened.isError()) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
        auto& desktop = *opened.value();
        std::unique_ptr<orv::ProgramLaunch> program;
        loop.post([&] { program = orv::launchProgram(desktop.window(), std::nullopt); });
        loop.setHostHook(
            [&] {
                if (!desktop.pump())
                    loop.stop();
            },
            1.0 / 60);

        // Until the first picture is on the display.
        auto started = Clock::now();
        while (!preview || preview->shownPictureCount() == 0) {
            runFor(0.01);
            if (program && program->viewfinder())
                preview = program->viewfinder()->previewView();
            if (millisecondsSince(started) > 20000) {
                state.SkipWithError("no camera picture reached the display");
                loop.setHostHook({}, 0);
                return;
            }
        }
        state.counters["firstPicture_sinceLaunch_ms"] = millisecondsSince(started);
        runFor(1.0);

        const double seconds = double(state.range(0));
        int cameraBefore = preview->imageCount(), shownBefore = preview->shownPictureCount();
        lastShown = shownBefore;
        double processBefore = bench::processUsageMilliseconds();
        auto threadsBefore = bench::threadProcessorMilliseconds();
        std::optional<double> serverBefore;
        if (auto server = display.server())
            serverBefore = bench::totalOf(bench::threadProcessorMilliseconds(std::to_string(*server)));
        auto measureStarted = Clock::now();
        measuring = true;
        runFor(seconds);
        measuring = false;
        double elapsed = millisecondsSince(measureStarted) / 1000;
        int shown = preview->shownPictureCount() - shownBefore;

        state.counters["camera/s"] = (preview->imageCount() - cameraBefore) / elapsed;
        state.counters["shown/s"] = shown / elapsed;
        state.counters["presents/s"] = double(presents.size()) / elapsed;
        state.counters["presentsWithNewPicture/s"] = presentsWithPicture / elapsed;
        state.counters["present_p50_ms"] = percentile(presents, 0.5);
        state.counters["present_p90_ms"] = percentile(presents, 0.9);
        state.counters["present_p99_ms"] = percentile(presents, 0.99);
        double perPicture = shown > 0 ? 1.0 / shown : 0;
        state.counters["cpu_perShownPicture_ms"] = (bench::processUsageMilliseconds() - processBefore) * perPicture;
        // Each thread name's share, for the names that use at least a tenth of a millisecond a picture.
        auto threadsAfter = bench::threadProcessorMilliseconds();
        for (const auto& [name, after] : threadsAfter) {
            auto before = threadsBefore.find(name);
            double used = (after - (before == threadsBefore.end() ? 0 : before->second)) * perPicture;
            if (used >= 0.1)
                state.counters["cpu_thread_" + name + "_ms"] = used;
        }
        if (serverBefore)
            state.counters["cpu_xserver_perShownPicture_ms"]
                = (bench::totalOf(bench::threadProcessorMilliseconds(std::to_string(*display.server())))
                      - *serverBefore)
                * perPicture;
        state.counters["surfacePath"] = desktop.presentPath() == host::PresentPath::windowSurface;
        state.counters["presentsCopied%"] = presents.empty() ? 0 : 100.0 * copies / double(presents.size());
        state.counters["windowScale"] = desktop.window()->scale();
        state.counters["peakRss_MiB"] = bench::statusMebibytes("VmHWM");

        if (auto viewfinder = program->viewfinder(); viewfinder && viewfinder->captureManager())
            viewfinder->captureManager()->stopAndTearDownCaptureSession();
        runFor(0.3);
        loop.setHostHook({}, 0);
        preview.reset();
        program.reset();
        media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
    }
}
BENCHMARK(viewfinderOnTheDisplay)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
