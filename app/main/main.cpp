// The program's entry: sets up the platform layer, starts the run loop and hands over to the application.
//
//   orvane [URL]                   opens the window (a shared set-up file or look file given is opened)
//   orvane --snapshot FILE [URL]   launches in a headless window, writes its first frame as PNG and exits

#include "app/program/ProgramLaunch.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Folders.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <csignal>
#include <functional>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Interrupt and terminate end the program as closing its window does: the run loop stops and everything shuts down
// in order. The two signals are blocked in every thread (threads inherit the mask of the one that starts them, so
// this runs first) and taken by one thread of their own, which hands them to the run loop.
void endOnTerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        for (;;) {
            int received = 0;
            if (sigwait(&signals, &received) != 0)
                continue;
            auto& loop = pf::RunLoop::main();
            loop.post([&loop] { loop.stop(); });
            loop.wakeUp();
        }
    }).detach();
}

void printFolders()
{
    pf::console("Documents: " + pf::documentsFolder().string());
    pf::console("Library: " + pf::libraryFolder().string());
    pf::console("tmp: " + pf::temporaryFolder().string());
}

int runSnapshot(const std::string& path, const std::optional<std::string>& url, const host::HostScreen& screen)
{
    auto& loop = pf::RunLoop::main();
    host::HeadlessHost headless(screen);
    auto program = orv::ProgramLaunch::create({ headless.window(), orv::ProgramLaunch::Role::application, {} });
    int status = 0;
    // The camera's first pictures and the screen's entrances take a moment: frames are drawn for a second and a
    // half of the run loop's time before the snapshot is taken.
    constexpr int frames = 90;
    std::function<void(int)> frame = [&](int left) {
        headless.advance(1.0 / 60);
        if (left > 0) {
            pf::DispatchQueue::main().asyncAfter(1.0 / 60, [&frame, left] { frame(left - 1); });
            return;
        }
        if (auto written = headless.writePng(path); written.isError()) {
            pf::console("The snapshot could not be written: " + written.error().message);
            status = 1;
        }
        loop.stop();
    };
    loop.post([&] {
        program->launch(url);
        printFolders();
        frame(frames);
    });
    loop.run();
    return status;
}

}

int main(int argc, char** argv)
{
    pf::markMainThread();
    pf::keepLargeAllocations();
    endOnTerminationSignals();
    // Background work still running when the program ends finishes before static teardown takes away what it uses.
    struct EndBackgroundWork {
        ~EndBackgroundWork() { pf::DispatchQueue::finishBackgroundWork(); }
    } endBackgroundWork;
    std::optional<std::string> snapshot;
    std::optional<std::string> url;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--snapshot" && i + 1 < argc)
            snapshot = argv[++i];
        else if (!argument.starts_with("-"))
            url = std::string(argument);
    }

    auto screen = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
    if (snapshot)
        return runSnapshot(*snapshot, url, screen);

    auto& loop = pf::RunLoop::main();
    orv::ProgramLaunch* launched = nullptr;
    host::DesktopHost::Options options;
    options.profile = screen;
    // Up/Down or +/- stand in for the volume buttons, which the viewfinder may take as a shutter.
    options.onVolumeButton = [&launched](host::VolumeButton) {
        if (launched)
            launched->volumeButtonPressed();
    };
    options.now = [&loop] { return loop.now(); };
    // The window's focus and visibility drive the application's states, as the platform's activity changes do.
    options.onActivity = [](host::WindowActivity activity) {
        auto& application = ui::Application::shared();
        switch (activity) {
        case host::WindowActivity::focused: application.becomeActive(); break;
        case host::WindowActivity::unfocused: application.resignActive(); break;
        case host::WindowActivity::hidden: application.enterBackground(); break;
        case host::WindowActivity::shown: application.enterForeground(); break;
        }
    };
    auto desktop = host::DesktopHost::open(options);
    if (desktop.isError()) {
        // No display here: launch without a window, say where the folders are and end cleanly.
        pf::console("No window can be opened (" + desktop.error().message + "); launching without one.");
        auto program = orv::ProgramLaunch::create({});
        loop.post([&] {
            program->launch(url);
            printFolders();
            loop.stop();
        });
        loop.run();
        return 0;
    }

    auto& host = *desktop.value();
    auto program = orv::ProgramLaunch::create({ host.window(), orv::ProgramLaunch::Role::application, {} });
    launched = program.get();
    loop.post([&] {
        program->launch(url);
        printFolders();
    });
    // The desktop's events and frames are served between the run loop's own work, at least 60 times a second.
    loop.setHostHook([&] {
        if (!host.pump())
            loop.stop();
    },
        1.0 / 60);
    loop.run();
    ui::Application::shared().resignActive();
    return 0;
}
