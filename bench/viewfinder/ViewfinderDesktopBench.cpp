// The program as a user meets it: launched as its entry launches it, in the SDL desktop host on a real display, the
// viewfinder showing the synthetic camera at 30 pictures a second, the run loop on real time. When no display is
// given an X server of its own (Xvfb, 2400 by 1700) is started for the run; without one the benchmark is skipped.
//
// Measured over some seconds: camera pictures made, taken by the preview and shown a second; frames put on the
// display a second and the milliseconds each took to copy, upload and present (the window's render before it not
// counted; the screen's own frame time is in viewfinder_bench); the processor time of every thread of the process
// (and of the X server, when the benchmark started it) a shown picture; the peak resident memory since launch.
//
// ORVANE_VIDEO_CAMERA names a movie that stands in as the camera (a 4K one, say), as in the program.
//
// Beside it in the same run, the anchor: a bare SDL program (bare_present) showing a picture of the size the program
// painted in the same place of a window of the same size at the same rate, for some seconds once the program has
// ended; its processor time a picture, the X server's for it, and the program's over it.
//
// One core: run under `taskset -c N` (the background pool and the frame chain's bands follow the process's
// affinity, and the bare program the bench's; an X server started here runs on any processor).
// `ORVANE_PRESENT=texture` measures the texture path instead of the window surface. `ORVANE_BENCH_SCREEN=1920x1080`
// gives an X server started here that screen (2400x1700 otherwise).
//
// A profile of a run (perf record on this benchmark) takes in the anchor and an X server started here as well: the
// bare program's copies of its picture into its surface and the server's blit of each image sent into its frame
// buffer show as memmove with no caller in this program. Keep to this process's samples (its command name) when
// reading where the program's own time goes.
//
// viewfinderUnderAnAlert is the same run with an alert up over the live picture for the measured seconds, reached as
// a user reaches one: the menu's review entry, with no review page set, says so in the program's alert (its backdrop
// the blurred live picture).

#include "app/capture/CaptureManager.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/help/MakerSite.h"
#include "app/help/MenuChoices.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "bench/viewfinder/BarePresentRun.h"
#include "bench/viewfinder/BenchDisplay.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef BARE_PRESENT
#error "BARE_PRESENT names the bare SDL program measured beside it"
#endif

namespace {

using bench::Clock;
using bench::millisecondsSince;
using bench::percentile;

void measureViewfinder(benchmark::State& state, bool underAnAlert)
{
    bench::setUpAsTheProgram();
    const bench::Display* display = bench::openDisplay(state, "viewfinder_desktop_bench");
    if (!display)
        return;
    // One home for the whole run: the program's stores, opened by the first case, stay open in it for the next.
    static bench::FreshHome home;
    for (auto _ : state) {
        media::CameraSource source;
        source.videoFile = media::CameraSource::standard().videoFile; // A movie as the camera, as the program takes it.
        source.syntheticOnly = true;
        source.toneMicrophone = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);

        auto& loop = pf::RunLoop::main();
        bool measuring = false;
        std::vector<double> presents;
        int presentsWithPicture = 0, copies = 0;
        gfx::Rect painted = gfx::Rect::null(); // The largest area a present with a new picture sent.
        int lastShown = 0;
        std::shared_ptr<orv::ThreadSafeImageView> preview;
        std::optional<Clock::time_point> firstPicture;
        std::unique_ptr<orv::ProgramLaunch> program;
        host::DesktopHost::Options options;
        options.profile = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
        options.now = [&loop] { return loop.now(); };
        options.onPresented = [&](const host::PresentReport& report) {
            if (!preview && program && program->viewfinder())
                preview = program->viewfinder()->previewView();
            if (!firstPicture && preview && preview->shownPictureCount() > 0)
                firstPicture = Clock::now();
            if (!measuring || report.uploaded.isNull())
                return;
            presents.push_back(report.seconds * 1000);
            copies += report.copied;
            int shown = preview ? preview->shownPictureCount() : 0;
            if (shown != lastShown
                && (painted.isNull()
                    || report.uploaded.width() * report.uploaded.height() > painted.width() * painted.height()))
                painted = report.uploaded;
            presentsWithPicture += shown != lastShown;
            lastShown = shown;
        };
        auto opened = bench::openProgramWindow(options, program);
        if (opened.isError()) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
        auto& desktop = *opened.value();

        // Until the first picture is on the display: the present that first shows one is the moment taken.
        auto started = Clock::now();
        while (!firstPicture) {
            bench::runMainLoopFor(0.01);
            if (millisecondsSince(started) > 20000) {
                state.SkipWithError("no camera picture reached the display");
                loop.setHostHook({}, 0);
                program.reset();
                return;
            }
        }
        state.counters["firstPicture_sinceLaunch_ms"]
            = std::chrono::duration<double, std::milli>(*firstPicture - started).count();
        const double seconds = double(state.range(0));
        if (seconds == 0) {
            // Start-up alone: the program is ended at its first picture.
            loop.setHostHook({}, 0);
            preview.reset();
            program.reset();
            media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
            continue;
        }
        bench::runMainLoopFor(1.0);
        if (underAnAlert) {
            ::unsetenv(orv::reviewPageSetting);
            if (auto viewfinder = program->viewfinder(); viewfinder && viewfinder->overlayView())
                viewfinder->overlayView()->menuItemTouched(orv::TesselMenuChoice::review);
            bench::runMainLoopFor(1.0); // The alert's entrance over.
            if (!std::dynamic_pointer_cast<ui::PopupDialog>(orv::getTopMostViewController())) {
                state.SkipWithError("no alert came up over the viewfinder");
                loop.setHostHook({}, 0);
                preview.reset();
                program.reset();
                return;
            }
        }

        int cameraBefore = preview->imageCount(), shownBefore = preview->shownPictureCount();
        lastShown = shownBefore;
        bench::ProcessorUse use(*display);
        auto measureStarted = Clock::now();
        measuring = true;
        bench::runMainLoopFor(seconds);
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
        state.counters["cpu_perShownPicture_ms"] = use.process() * perPicture;
        // Each thread name's share, for the names that use at least a tenth of a millisecond a picture.
        for (const auto& [name, used] : use.threads())
            if (used * perPicture >= 0.1)
                state.counters["cpu_thread_" + name + "_ms"] = used * perPicture;
        if (auto server = use.server())
            state.counters["cpu_xserver_perShownPicture_ms"] = *server * perPicture;
        state.counters["surfacePath"] = desktop.presentPath() == host::PresentPath::windowSurface;
        state.counters["presentsCopied%"] = presents.empty() ? 0 : 100.0 * copies / double(presents.size());
        state.counters["windowScale"] = desktop.window()->scale();
        state.counters["peakRss_MiB"] = bench::statusMebibytes("VmHWM");

        const double scale = desktop.window()->scale();
        const int windowWidth = int(std::ceil(desktop.window()->bounds().width() * scale - 1e-9));
        const int windowHeight = int(std::ceil(desktop.window()->bounds().height() * scale - 1e-9));
        const int rate = int(std::lround(shown / elapsed));
        if (auto viewfinder = program->viewfinder(); viewfinder && viewfinder->captureManager())
            viewfinder->captureManager()->stopAndTearDownCaptureSession();
        bench::runMainLoopFor(0.3);
        loop.setHostHook({}, 0);
        preview.reset();
        program.reset();
        media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());

        // The anchor, once the program has ended: the same picture's size and place, the same window and rate.
        if (painted.isNull() || rate <= 0)
            continue;
        state.counters["pictureWidth"] = painted.width();
        state.counters["pictureHeight"] = painted.height();
        bench::ProcessorUse bareUse(*display);
        const int bareSeconds = 10;
        auto bare = bench::runBarePresent(BARE_PRESENT,
            { windowWidth, windowHeight, int(painted.minX()), int(painted.minY()), int(painted.width()),
                int(painted.height()), rate, bareSeconds });
        if (!bare) {
            std::fprintf(stderr, "viewfinder_desktop_bench: the bare program could not be run beside it.\n");
            continue;
        }
        const double barePerPicture = bare->processorMilliseconds / bare->pictures;
        state.counters["bare_cpu_perShownPicture_ms"] = barePerPicture;
        if (auto server = bareUse.server())
            state.counters["bare_cpu_xserver_perShownPicture_ms"] = *server / bare->pictures;
        if (barePerPicture > 0)
            state.counters["cpu_perShownPicture_overBare"]
                = state.counters["cpu_perShownPicture_ms"].value / barePerPicture;
    }
}
void viewfinderOnTheDisplay(benchmark::State& state)
{
    measureViewfinder(state, false);
}

void viewfinderUnderAnAlert(benchmark::State& state)
{
    measureViewfinder(state, true);
}

// 0: to the first picture only (start-up); 30: the first picture and 30 seconds of pictures after it.
BENCHMARK(viewfinderOnTheDisplay)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(viewfinderOnTheDisplay)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(viewfinderUnderAnAlert)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
