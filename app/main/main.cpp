// The program's entry: sets up the platform layer, starts the run loop and hands over to the application.
//
//   orvane [--zoom FACTOR] [URL]   opens the window (a shared set-up file or look file given is opened)
//   orvane --snapshot FILE [URL]   launches in a headless window, writes its first frame as PNG and exits
//   orvane --help                  says how to call it and which device profiles there are
//   orvane --version               says which version it is

#include "app/capture/ThreadSafeImageView.h"
#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "app/viewfinder/OrvaneProViewController.h"

#include "platform/core/Assert.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Folders.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace {

int runSnapshot(
    const std::filesystem::path& path, const std::optional<std::string>& url, const host::HostScreen& screen)
{
    auto& loop = pf::RunLoop::main();
    host::HeadlessHost headless(screen);
    std::unique_ptr<orv::ProgramLaunch> program;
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
            pf::notice("The snapshot could not be written: " + written.error().message);
            status = 1;
        }
        loop.stop();
    };
    loop.post([&] {
        program = orv::launchProgram(headless.window(), url);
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
    // Before any thread starts: every thread the program starts inherits the blocked signals.
    orv::endOnTerminationSignals();
    pf::mapInHeapMemory(orv::firstFrameMemory);
    pf::boundFreeMemory(orv::freeMemoryGrowth);
    // Background work still running when the program ends finishes before static teardown takes away what it uses.
    struct EndBackgroundWork {
        ~EndBackgroundWork() { pf::DispatchQueue::finishBackgroundWork(); }
    } endBackgroundWork;
    auto arguments = orv::ProgramArguments::parse(argc, argv);
    constexpr int usageError = 2;
    if (arguments.error) {
        std::fprintf(stderr, "orvane: %s\nTry 'orvane --help'.\n", arguments.error->c_str());
        return usageError;
    }
    if (arguments.help) {
        std::fputs(orv::ProgramArguments::usage().c_str(), stdout);
        return 0;
    }
    if (arguments.version) {
        std::fputs(orv::ProgramArguments::versionLine().c_str(), stdout);
        return 0;
    }
    // A device profile named by the environment must be one there is: running as another device unasked would
    // show the wrong screen and cameras.
    if (const char* named = std::getenv("ORVANE_DEVICE_PROFILE");
        named && *named && !pf::shippedDeviceProfiles().find(named)) {
        std::fprintf(stderr, "orvane: ORVANE_DEVICE_PROFILE names no known device \"%s\".\n\n%s", named,
            orv::ProgramArguments::usage().c_str());
        return usageError;
    }

    // One program per home: a second launch hands its file to the first and ends.
    auto home = orv::claimProgramHome(arguments);
    switch (home.outcome) {
    case pf::HomeClaim::Outcome::claimed:
        break;
    case pf::HomeClaim::Outcome::handedOver:
        pf::notice(home.message);
        return 0;
    case pf::HomeClaim::Outcome::inUse:
        std::fprintf(stderr, "orvane: %s\n", home.message.c_str());
        return 1;
    }

    // Settings and caches an earlier version kept in the home go where the desktop keeps them, before anything
    // reads them.
    for (const auto& line : pf::moveSettingsAndCachesOutOfHome())
        pf::notice(line);

    // The fonts are read while the window opens and the stores load; the first label laid out would wait for them.
    gfx::prepareFonts();
    auto screen = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
    if (arguments.snapshot) {
        int status = runSnapshot(*arguments.snapshot, arguments.url, screen);
        return status == 0 && arguments.fileProblem() ? 1 : status;
    }

    auto& loop = pf::RunLoop::main();
    std::unique_ptr<orv::ProgramLaunch> program;
    host::DesktopHost::Options options;
    options.profile = screen;
    options.zoom = arguments.zoom;
    // Up/Down or +/- stand in for the volume buttons, which the viewfinder may take as a shutter.
    options.onVolumeButton = [&program](host::VolumeButton) {
        if (program)
            program->volumeButtonPressed();
    };
    options.now = [&loop] { return loop.now(); };
    // Ctrl+Q, F11 and Escape: the program's own keys.
    options.onKey = [&program](std::string_view chord) {
        if (program)
            program->keyPressed(chord);
    };
    if (auto icon = gfx::Image::readFile(
            pf::Bundle::main()->pathForResource("icons/hicolor/256x256/apps/org.orvane.viewfinder.png"));
        !icon.isError())
        options.icon = icon.value();
    // The window's focus and visibility drive the application's states, as the platform's activity changes do.
    options.onActivity = orv::windowActivityChanged;
    // The window opens where the user left it.
    options.lastFrame = orv::lastWindowFrame();
    options.onFrameChanged = orv::keepWindowFrame;
    // The developer's trace says when the first camera picture reached the display: the start-up benchmark
    // measures from the program's start to this line.
    options.onPresented = [&program, told = false](const host::PresentReport&) mutable {
        if (told || !program || !program->viewfinder())
            return;
        const auto& preview = program->viewfinder()->previewView();
        if (!preview || preview->shownPictureCount() == 0)
            return;
        told = true;
        pf::console(orv::firstPictureTrace);
    };
    auto desktop = host::DesktopHost::open(options);
    if (desktop.isError()) {
        // No display here: launch without a window, say where the folders are and end cleanly.
        pf::notice("No window can be opened (" + desktop.error().message + "); launching without one.");
        loop.post([&] {
            program = orv::launchProgram(nullptr, arguments.url);
            loop.stop();
        });
        loop.run();
        // A file that could not be opened has been named on the console; the run did not do what it was asked.
        return arguments.fileProblem() ? 1 : 0;
    }

    auto& host = *desktop.value();
    // The first picture is not kept waiting for the blur of the shadows under the panels: they are cast with the
    // launch's other work that waits for it.
    host.window()->holdBackShadows();
    // Ctrl+Q ends the run as closing the window does: the loop stops, the application resigns (what is being
    // recorded is saved) and shuts down.
    loop.post([&] {
        program = orv::launchProgram(host.window(), arguments.url, [&host] { host.quit(); });
        program->whenFirstPictureIsShown([window = host.window()] { window->castHeldBackShadows(); });
        orv::openHandedOverFiles(*home.claim, [&host] { host.raise(); });
    });
    // The desktop's events and frames are served between the run loop's own work, at least 60 times a second.
    loop.setHostHook(
        [&] {
            if (!host.pump())
                loop.stop();
        },
        1.0 / 60);
    loop.run();
    // A movie being recorded goes into the gallery and the album before the program ends.
    if (program)
        orv::finishBeforeEnding(*program);
    orv::programWillEnd();
    program.reset();
    return 0;
}
