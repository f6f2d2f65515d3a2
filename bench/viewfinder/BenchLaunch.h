#pragma once
// The program launched in the headless host with the synthetic camera, as the viewfinder's benchmarks run it, and the
// movies it saves.

#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/program/ProgramLaunch.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/host/HeadlessHost.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace bench {

// The program in a headless window, its run loop on real time; frames are drawn at most 60 times a second, when
// the window asks for one, as the desktop host draws them.
struct Launched {
    bench::FreshHome home;
    host::HeadlessHost host { host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile()),
        pf::RunLoop::main().now() };
    std::unique_ptr<orv::ProgramLaunch> program;

    Launched()
    {
        media::CameraSource source;
        source.syntheticOnly = true;
        source.toneMicrophone = true;
        media::CaptureDeviceDiscovery::setCameraSource(source);
        program = orv::ProgramLaunch::create({ host.window(), orv::ProgramLaunch::Role::application, {} });
        program->launch();
    }
    ~Launched()
    {
        if (auto viewfinder = program->viewfinder(); viewfinder && viewfinder->captureManager())
            viewfinder->captureManager()->stopAndTearDownCaptureSession();
        run(0.3, {});
        program.reset();
        media::CaptureDeviceDiscovery::setCameraSource(media::CameraSource::standard());
    }

    std::shared_ptr<orv::ThreadSafeImageView> preview() const
    {
        return program->viewfinder() ? program->viewfinder()->previewView() : nullptr;
    }

    /// Runs until the preview has shown a camera picture, for at most `seconds`: the preview, or null when none came.
    std::shared_ptr<orv::ThreadSafeImageView> runUntilFirstPicture(double seconds)
    {
        const auto started = Clock::now();
        auto shown = preview();
        while (!shown || shown->shownPictureCount() == 0) {
            if (millisecondsSince(started) > seconds * 1000)
                return nullptr;
            run(0.002, {});
            shown = preview();
        }
        return shown;
    }

    /// Stops the recording and runs until its movie is saved (the recorder let go), for at most `seconds`: whether
    /// it was.
    bool stopRecordingUntilSaved(double seconds)
    {
        auto capture = program->viewfinder()->captureManager();
        capture->stopRecording();
        const auto stopped = Clock::now();
        while (capture->filterManager()->recorder()) {
            if (millisecondsSince(stopped) > seconds * 1000)
                return false;
            run(0.05, {});
        }
        return true;
    }

    /// Runs the loop and the frames for `seconds` of real time; `frameDrawn` gets each frame's milliseconds.
    void run(double seconds, const std::function<void(double)>& frameDrawn)
    {
        auto& loop = pf::RunLoop::main();
        const auto end
            = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        auto nextFrame = Clock::now();
        while (Clock::now() < end) {
            loop.runUntilIdle();
            if (Clock::now() >= nextFrame) {
                nextFrame += std::chrono::microseconds(16667);
                host.setTime(loop.now());
                if (host.window()->needsFrame()) {
                    auto start = Clock::now();
                    host.window()->render();
                    if (frameDrawn)
                        frameDrawn(millisecondsSince(start));
                }
            }
            // Asleep until work comes or falls due, or the next frame, as the program's own loop sleeps: a loop that
            // looked again every half a millisecond would add its own wake-ups to what is measured.
            const auto until = std::min(nextFrame, end);
            loop.waitForWork(std::max(0.0, std::chrono::duration<double>(until - Clock::now()).count()));
        }
    }
};

// The newest movie under a folder.
inline std::filesystem::path newestMovie(const std::filesystem::path& folder)
{
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime {};
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".m4v" && extension != ".mov" && extension != ".mp4"))
            continue;
        if (newest.empty() || entry.last_write_time() > newestTime) {
            newest = entry.path();
            newestTime = entry.last_write_time();
        }
    }
    return newest;
}

}
