// The gallery's grid scrolled by the mouse wheel as a user scrolls it: the program launched as its entry launches
// it, in the SDL desktop host on a real display, with a gallery of 10,000 shots in its scene, the grid opened from
// the viewfinder and the wheel turned a step down ten times a second over it, the run loop on real time. When no
// display is given an X server of its own (Xvfb, 2400 by 1700) is started for the run; without one the benchmark is
// skipped.
//
// Measured over some seconds: the frames a second that showed the grid scrolled, the processor time of the whole
// process (and of the X server, when the benchmark started it) a scrolled frame, the share of those frames that
// moved the pixels shown rather than drawing the window again, and the part of the window each sent.
//
// Beside it in the same run, once the program has ended, the anchor: a bare SDL program (bare_present) sending the
// whole window anew at the same rate; its processor time a picture. Repeated, program and anchor in turns.
//
// One core: run under `taskset -c N`; an X server started here runs on any processor. `ORVANE_BENCH_SCREEN` gives
// an X server started here another screen (2400x1700 otherwise).

#include "app/controls/SwiftUIPlainIcon.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "bench/gallery/GalleryShots.h"
#include "bench/viewfinder/BarePresentRun.h"
#include "bench/viewfinder/BenchDisplay.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef BARE_PRESENT
#error "BARE_PRESENT names the bare SDL program measured beside it"
#endif

namespace {

using bench::Clock;
using bench::millisecondsSince;

constexpr int galleryShots = 10000;

// The largest scroll view in the window whose content is several times its height: the grid of the gallery's shots.
std::shared_ptr<ui::ScrollView> findGrid(const std::shared_ptr<ui::View>& view)
{
    std::shared_ptr<ui::ScrollView> best;
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
        scroll && !scroll->isHidden() && scroll->contentSize().height > 5 * scroll->bounds().height())
        best = scroll;
    for (const auto& child : view->subviews()) {
        auto found = findGrid(child);
        if (found
            && (!best
                || found->bounds().width() * found->bounds().height()
                    > best->bounds().width() * best->bounds().height()))
            best = found;
    }
    return best;
}

// The icons of a kind shown in the window, in drawing order.
void findIcons(
    const std::shared_ptr<ui::View>& view, orv::SimpleButtonType type, std::vector<std::shared_ptr<ui::View>>& found)
{
    if (view->isHidden())
        return;
    if (auto icon = std::dynamic_pointer_cast<orv::SwiftUIPlainIcon>(view); icon && icon->simpleButtonType() == type)
        found.push_back(view);
    for (const auto& child : view->subviews())
        findIcons(child, type, found);
}

// Runs the main loop until `done` or `seconds` pass; whether it was done.
bool runUntil(const std::function<bool()>& done, double seconds)
{
    auto started = Clock::now();
    while (!done()) {
        if (millisecondsSince(started) > seconds * 1000)
            return false;
        bench::runMainLoopFor(0.05);
    }
    return true;
}

void galleryGridScrolledByTheWheel(benchmark::State& state)
{
    bench::setUpAsTheProgram();
    const bench::Display* display = bench::openDisplay(state, "gallery_scroll_bench");
    if (!display)
        return;
    // One home for the whole run, its scene filled once with the shots.
    static bench::FreshHome home;
    static const bool filled = [] {
        auto environment = orv::UserStoreEnvironment::standard();
        environment.isCloudEnabled = [] { return false; };
        auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
        handler->firstLoad();
        auto scene = handler->currentFolder();
        if (!scene)
            return false;
        bench::addShots(*handler, { scene }, galleryShots);
        // The launch's one-time rewrite of every shot's record (naming its project and scene in it), ten thousand
        // saves that may still run when the wheel turns on a busy machine, is marked done: scrolling is measured.
        shell::GlobalSettingsiCloud::updatedPlists().set(true);
        return true;
    }();
    if (!filled) {
        state.SkipWithError("the gallery has no scene to fill");
        return;
    }
    for (auto _ : state) {
        media::CameraSource source;
        source.videoFile = media::CameraSource::standard().videoFile;
        source.syntheticOnly = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);

        auto& loop = pf::RunLoop::main();
        bool measuring = false;
        int scrolledFrames = 0, movedFrames = 0;
        double sentShare = 0; // Summed over the scrolled frames.
        double lastOffset = -1;
        std::shared_ptr<ui::ScrollView> grid;
        std::unique_ptr<orv::ProgramLaunch> program;
        std::shared_ptr<ui::Window> window;
        host::DesktopHost::Options options;
        options.profile = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
        options.now = [&loop] { return loop.now(); };
        options.onPresented = [&](const host::PresentReport& report) {
            if (!measuring || !grid || !window)
                return;
            double offset = grid->contentOffset().y;
            if (offset == lastOffset)
                return;
            lastOffset = offset;
            ++scrolledFrames;
            movedFrames += !window->lastMovedArea().isNull();
            const double scale = window->scale();
            const double pixels = window->bounds().width() * window->bounds().height() * scale * scale;
            if (!report.uploaded.isNull() && pixels > 0)
                sentShare += report.uploaded.width() * report.uploaded.height() / pixels;
        };
        auto opened = bench::openProgramWindow(options, program);
        if (opened.isError()) {
            state.SkipWithError(opened.error().message.c_str());
            return;
        }
        auto& desktop = *opened.value();
        window = desktop.window();
        auto end = [&] {
            loop.setHostHook({}, 0);
            grid.reset();
            window.reset();
            program.reset();
            media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
        };
        if (!runUntil([&] { return program && program->viewfinder(); }, 20)) {
            state.SkipWithError("the viewfinder did not open");
            end();
            return;
        }
        // The gallery opened as the viewfinder's gallery button opens it.
        bench::runMainLoopFor(1.0);
        program->viewfinder()->openGallery(std::nullopt);
        // Its grid of small pictures, by the middle one of its layout switches, as a user picks it.
        std::vector<std::shared_ptr<ui::View>> layouts;
        if (!runUntil(
                [&] {
                    layouts.clear();
                    findIcons(window, orv::SimpleButtonType::galleryButton, layouts);
                    return layouts.size() >= 2;
                },
                30)) {
            state.SkipWithError("the gallery's layout switches did not show");
            end();
            return;
        }
        bench::runMainLoopFor(1.0);
        window->tap(
            layouts[layouts.size() / 2]->convertRectTo(layouts[layouts.size() / 2]->bounds(), nullptr).center());
        if (!runUntil([&] { return bool(grid = findGrid(window)); }, 30)) {
            state.SkipWithError("the gallery's grid did not show");
            end();
            return;
        }
        bench::runMainLoopFor(1.5); // The gallery's entrance over and its first thumbnails in.

        // The wheel turned a step ten times a second with the pointer over the middle of the grid: down from the
        // top, or up from the end where the grid opens on the latest shots.
        gfx::Rect inWindow = grid->convertRectTo(grid->bounds(), nullptr);
        const double scale = window->scale();
        const int x = int(inWindow.center().x * scale), y = int(inWindow.center().y * scale);
        const double roomBelow = grid->contentSize().height - grid->bounds().height() - grid->contentOffset().y;
        const int direction = roomBelow >= grid->contentOffset().y ? -1 : 1;
        int steps = 0;
        bool turning = true;
        std::function<void()> turn = [&] {
            if (!turning)
                return;
            SDL_Event wheel {};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.y = direction;
            wheel.wheel.mouseX = x;
            wheel.wheel.mouseY = y;
            SDL_PushEvent(&wheel);
            ++steps;
            pf::DispatchQueue::main().asyncAfter(0.1, [&] { turn(); });
        };
        const double seconds = double(state.range(0));
        const double startOffset = grid->contentOffset().y;
        lastOffset = startOffset;
        bench::ProcessorUse use(*display);
        // Told on the error stream, so a profiler can be attached for the turns alone.
        std::fprintf(stderr, "gallery_scroll_bench: turning the wheel for %g s\n", seconds);
        auto started = Clock::now();
        measuring = true;
        turn();
        bench::runMainLoopFor(seconds);
        measuring = false;
        turning = false;
        double elapsed = millisecondsSince(started) / 1000;
        double used = use.process();
        auto server = use.server();

        state.counters["wheelSteps"] = steps;
        state.counters["gridContentHeight"] = grid->contentSize().height;
        state.counters["gridHeight"] = grid->bounds().height();
        state.counters["scrolled_points"] = std::fabs(grid->contentOffset().y - startOffset);
        state.counters["scrolledFrames/s"] = scrolledFrames / elapsed;
        if (scrolledFrames > 0) {
            state.counters["cpu_perScrolledFrame_ms"] = used / scrolledFrames;
            state.counters["framesMovingPixels%"] = 100.0 * movedFrames / scrolledFrames;
            state.counters["sentOfWindow%"] = 100.0 * sentShare / scrolledFrames;
            if (server)
                state.counters["cpu_xserver_perScrolledFrame_ms"] = *server / scrolledFrames;
        }
        state.counters["windowScale"] = scale;
        const int windowWidth = int(std::ceil(window->bounds().width() * scale - 1e-9));
        const int windowHeight = int(std::ceil(window->bounds().height() * scale - 1e-9));
        state.counters["windowWidth"] = windowWidth;
        state.counters["windowHeight"] = windowHeight;
        bench::runMainLoopFor(0.3);
        end();

        // The anchor, once the program has ended: the whole window sent anew at the wheel's rate.
        bench::ProcessorUse bareUse(*display);
        auto bare = bench::runBarePresent(
            BARE_PRESENT, { windowWidth, windowHeight, 0, 0, windowWidth, windowHeight, 10, 10 });
        if (!bare) {
            std::fprintf(stderr, "gallery_scroll_bench: the bare program could not be run beside it.\n");
            continue;
        }
        const double barePerPicture = bare->processorMilliseconds / bare->pictures;
        state.counters["bare_cpu_perPicture_ms"] = barePerPicture;
        if (auto bareServer = bareUse.server())
            state.counters["bare_cpu_xserver_perPicture_ms"] = *bareServer / bare->pictures;
        if (barePerPicture > 0 && scrolledFrames > 0)
            state.counters["cpu_perScrolledFrame_overBare"] = used / scrolledFrames / barePerPicture;
    }
}

// Ten seconds of the wheel, program and anchor in turns, three times.
BENCHMARK(galleryGridScrolledByTheWheel)->Arg(10)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
