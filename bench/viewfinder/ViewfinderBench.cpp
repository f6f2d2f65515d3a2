// The viewfinder screen as the program launches it, in the headless host at the default device profile, with the
// synthetic camera running for some seconds on real time: camera pictures received and shown, and the main thread's
// frame times (a frame with a new picture composited, any frame); then, with the camera stopped, one label's text
// changed, the whole window recomposited, and the whole window drawn afresh. The process is set up as the program's
// entry sets it up; its first launch also tells when the first camera picture reached the screen, counted from the
// process's start as the kernel records it (to a clock tick, so up to 10 ms late), with the processor time the main
// thread and the whole process had used by then.
//
// Then a take recorded for some seconds while the viewfinder runs: the process's peak resident memory from launch
// to the saved movie, the pictures left out (where: at the camera, whose thread or queue fell behind, or at the
// recorder's queue, the encoder behind) against those kept, and the movie read back to its end (its length against
// the take's, and the time of its last picture).
//
// One core: run under `taskset -c N` (the background pool and the frame chain's bands follow the process's
// affinity, so the camera, the chain and the main thread then share that core). The figures are counters of one
// iteration each.

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/Recorder.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "bench/viewfinder/BenchLaunch.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/Assert.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/ProcessFiles.h"
#include "platform/core/RunLoop.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/CaptureDataOutput.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/Label.h"
#include "platform/ui/VideoLayerView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::Launched;
using bench::millisecondsSince;
using bench::newestMovie;
using bench::percentile;
using bench::processorMilliseconds;

// Milliseconds since the process started, as the kernel counts it (to a clock tick); not a number when it cannot say.
double millisecondsSinceProcessStart()
{
    auto stat = pf::processStat();
    if (stat.isError())
        return std::numeric_limits<double>::quiet_NaN();
    timespec boot {};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return (double(boot.tv_sec) + boot.tv_nsec / 1e9 - stat.value().startedSecondsSinceBoot) * 1000;
}

std::shared_ptr<ui::Label> visibleLabel(const std::shared_ptr<ui::View>& view, bool underShadow)
{
    if (view->isHidden() || view->alpha() <= 0)
        return nullptr;
    underShadow = underShadow || view->shadow().opacity > 0;
    auto label = std::dynamic_pointer_cast<ui::Label>(view);
    if (label && underShadow && !label->text().empty() && label->bounds().width() > 10)
        return label;
    for (auto& child : view->subviews()) {
        if (auto found = visibleLabel(child, underShadow))
            return found;
    }
    return nullptr;
}

void viewfinderAtCameraRate(benchmark::State& state)
{
    bench::setUpAsTheProgram();
    for (auto _ : state) {
        auto started = Clock::now();
        Launched launched;
        // Until the first picture is on the screen.
        auto preview = launched.runUntilFirstPicture(20);
        if (!preview) {
            state.SkipWithError("no camera picture reached the screen");
            return;
        }
        // The first launch of the process tells the start-up time too.
        static bool first = true;
        if (first) {
            state.counters["firstPicture_sinceProcessStart_ms"] = millisecondsSinceProcessStart();
            // The main thread's processor time includes the loader's, which runs on it before main.
            state.counters["firstPicture_mainThreadCpu_ms"] = processorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
            state.counters["firstPicture_processCpu_ms"] = processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        }
        first = false;
        state.counters["firstPicture_sinceLaunch_ms"] = millisecondsSince(started);
        launched.run(1.0, {});

        std::vector<double> pictureFrames, allFrames;
        int receivedBefore = preview->pictureCount(), shownBefore = preview->shownPictureCount();
        int cameraBefore = preview->imageCount();
        double seconds = double(state.range(0));
        launched.run(seconds, [&](double milliseconds) {
            static int lastShown = 0;
            allFrames.push_back(milliseconds);
            if (preview->shownPictureCount() != lastShown)
                pictureFrames.push_back(milliseconds);
            lastShown = preview->shownPictureCount();
        });
        // Camera pictures the preview was given, those rendered and taken into its layer, and those put on screen.
        state.counters["camera/s"] = (preview->imageCount() - cameraBefore) / seconds;
        state.counters["received/s"] = (preview->pictureCount() - receivedBefore) / seconds;
        state.counters["shown/s"] = (preview->shownPictureCount() - shownBefore) / seconds;
        state.counters["pictureFrame_p50_ms"] = percentile(pictureFrames, 0.5);
        state.counters["pictureFrame_p99_ms"] = percentile(pictureFrames, 0.99);
        state.counters["anyFrame_p50_ms"] = percentile(allFrames, 0.5);
        state.counters["anyFrame_p99_ms"] = percentile(allFrames, 0.99);

        // The camera stops; the screen stays.
        launched.program->viewfinder()->captureManager()->stopAndTearDownCaptureSession();
        launched.run(0.5, {});
        auto& window = *launched.host.window();
        std::vector<double> labelFrames, recomposites, redraws;
        if (auto label = visibleLabel(window.rootView(), false)) {
            std::string text = label->text();
            for (int i = 0; i < 40; ++i) {
                label->setText(i % 2 ? text : text + "1");
                auto start = Clock::now();
                window.render();
                labelFrames.push_back(millisecondsSince(start));
            }
            state.counters["labelChange_p50_ms"] = percentile(labelFrames, 0.5);
            state.counters["labelChange_repainted%"] = 100 * window.lastRepaintedArea().width()
                * window.lastRepaintedArea().height() / (window.bounds().width() * window.bounds().height());
        }
        for (int i = 0; i < 20; ++i) {
            window.setNeedsFrame();
            auto start = Clock::now();
            window.render();
            recomposites.push_back(millisecondsSince(start));
        }
        state.counters["wholeRecomposite_p50_ms"] = percentile(recomposites, 0.5);
        window.setTracksDamage(false);
        for (int i = 0; i < 10; ++i) {
            auto start = Clock::now();
            window.render();
            redraws.push_back(millisecondsSince(start));
        }
        window.setTracksDamage(true);
        state.counters["fullRedraw_p50_ms"] = percentile(redraws, 0.5);
    }
}
BENCHMARK(viewfinderAtCameraRate)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

void recordingWhileViewing(benchmark::State& state)
{
    bench::setUpAsTheProgram();
    for (auto _ : state) {
        bench::resetPeakResidentSize();
        Launched launched;
        auto preview = launched.runUntilFirstPicture(20);
        if (!preview) {
            state.SkipWithError("no camera picture reached the screen");
            return;
        }
        launched.run(1.0, {});
        state.counters["viewfinder_peakRss_MiB"] = bench::statusMebibytes("VmHWM");
        auto capture = launched.program->viewfinder()->captureManager();
        auto filters = capture->filterManager();
        capture->startRecordingVideo();
        launched.run(0.2, {});
        auto recorder = filters->recorder();
        if (!recorder || !filters->recording()) {
            state.SkipWithError("the recording did not start");
            return;
        }
        double seconds = double(state.range(0));
        int shownBefore = preview->shownPictureCount();
        auto output = launched.program->viewfinder()->captureManager()->videoCamera()->videoDataOuput();
        auto cameraDrops = [&] { return output ? output->droppedCount() + output->missedCount() : 0; };
        int cameraDropsBefore = cameraDrops();
        auto recordingStarted = Clock::now();
        launched.run(seconds, {});
        double recorded = millisecondsSince(recordingStarted) / 1000;
        int dropped = recorder->droppedFrameCount();
        int droppedAtCamera = cameraDrops() - cameraDropsBefore;
        int kept = recorder->keptFrameCount();
        state.counters["shownWhileRecording/s"] = (preview->shownPictureCount() - shownBefore) / recorded;
        auto stopped = Clock::now();
        if (!launched.stopRecordingUntilSaved(60)) {
            state.SkipWithError("the movie was not saved within a minute");
            return;
        }
        state.counters["stopToSaved_ms"] = millisecondsSince(stopped);
        state.counters["recording_peakRss_MiB"] = bench::statusMebibytes("VmHWM");
        state.counters["droppedAtCamera"] = droppedAtCamera;
        state.counters["droppedAtQueue"] = dropped - droppedAtCamera;
        state.counters["kept%"] = kept + dropped > 0 ? 100.0 * kept / (kept + dropped) : 0;
        state.counters["take_s"] = recorded;
        auto movie = newestMovie(launched.home.path);
        auto reader = movie.empty() ? pf::Result<std::unique_ptr<media::MovieReader>>(
                          pf::Error { pf::ErrorCode::notFound, "no movie was saved" })
                                    : media::MovieReader::open(movie);
        if (reader.isError()) {
            state.SkipWithError(reader.error().message.c_str());
            return;
        }
        state.counters["movie_duration_s"] = reader.value()->duration();
        int frames = 0;
        double last = 0;
        while (true) {
            auto sample = reader.value()->nextVideoSample();
            if (sample.isError() || !sample.value().isValid())
                break;
            last = sample.value().presentationTime().inSeconds();
            ++frames;
        }
        state.counters["movie_frames"] = frames;
        state.counters["movie_lastPicture_s"] = last;
    }
}
BENCHMARK(recordingWhileViewing)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
