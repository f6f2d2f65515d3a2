// The program's entry: sets up the platform layer, starts the run loop and hands over to the application.
//
//   orvane [--zoom FACTOR] [URL]          opens the window (a shared set-up file or look file given is opened)
//   orvane --snapshot FILE [URL]          launches in a headless window, writes its first frame as PNG and exits
//   orvane --help                         says how to call it and which device profiles there are

#include "app/program/ProgramLaunch.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Folders.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <functional>
#include <string>
#include <string_view>

namespace {

void printFolders()
{
    pf::notice("Documents: " + pf::documentsFolder().string());
    pf::notice("Library: " + pf::libraryFolder().string());
    pf::notice("tmp: " + pf::temporaryFolder().string());
}

constexpr int usageError = 2;

void printUsage(std::FILE* to)
{
    std::string text = "usage: orvane [--zoom FACTOR] [FILE]\n"
                       "       orvane --snapshot IMAGE.png [FILE]\n"
                       "       orvane --help\n"
                       "\n"
                       "  FILE               a shared set-up file (.OrvaneData) or a look file to open\n"
                       "  --snapshot IMAGE   launch without a window and write the first frame as a PNG picture\n"
                       "  --zoom FACTOR      the window's pixels per point (default: as large as the display allows;\n"
                       "                     also ORVANE_ZOOM)\n"
                       "\n"
                       "The device the program believes it runs on is ORVANE_DEVICE_PROFILE, one of:\n";
    const auto& table = pf::shippedDeviceProfiles();
    for (const auto& profile : table.profiles) {
        text += "  " + profile.modelIdentifier + " (" + profile.modelName + ")";
        if (profile.modelIdentifier == table.defaultIdentifier)
            text += ", the default";
        text += "\n";
    }
    std::fputs(text.c_str(), to);
}

int usageFailure(const std::string& message)
{
    std::fprintf(stderr, "orvane: %s\n", message.c_str());
    std::fputs("Try 'orvane --help'.\n", stderr);
    return usageError;
}

/// A zoom factor as typed: a finite number above 0 and at most 8.
std::optional<double> parseZoom(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0 || value > 8)
        return std::nullopt;
    return value;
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
            pf::notice("The snapshot could not be written: " + written.error().message);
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
    // Background work still running when the program ends finishes before static teardown takes away what it uses.
    struct EndBackgroundWork {
        ~EndBackgroundWork() { pf::DispatchQueue::finishBackgroundWork(); }
    } endBackgroundWork;
    std::optional<std::string> snapshot;
    std::optional<std::string> url;
    std::optional<double> zoom;
    if (const char* named = std::getenv("ORVANE_ZOOM"); named && *named) {
        zoom = parseZoom(named);
        if (!zoom)
            return usageFailure(std::string("ORVANE_ZOOM is not a zoom factor above 0 and at most 8: ") + named);
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            printUsage(stdout);
            return 0;
        } else if (argument == "--snapshot") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                return usageFailure("--snapshot needs the PNG file to write");
            snapshot = argv[++i];
        } else if (argument == "--zoom") {
            if (i + 1 >= argc)
                return usageFailure("--zoom needs a factor");
            zoom = parseZoom(argv[++i]);
            if (!zoom)
                return usageFailure(std::string("--zoom takes a factor above 0 and at most 8, not ") + argv[i]);
        } else if (argument.starts_with("-")) {
            return usageFailure("unknown option " + std::string(argument));
        } else if (url) {
            return usageFailure("one file at a time: " + *url + " and " + std::string(argument));
        } else {
            url = std::string(argument);
        }
    }
    // A device profile named by the environment must be one there is: running as another device unasked would
    // show the wrong screen and cameras.
    if (const char* named = std::getenv("ORVANE_DEVICE_PROFILE"); named && *named
        && !pf::shippedDeviceProfiles().find(named)) {
        std::fprintf(stderr, "orvane: ORVANE_DEVICE_PROFILE names no known device \"%s\".\n\n", named);
        printUsage(stderr);
        return usageError;
    }

    auto screen = host::HostScreen::fromDeviceProfile(pf::currentDeviceProfile());
    if (snapshot)
        return runSnapshot(*snapshot, url, screen);

    auto& loop = pf::RunLoop::main();
    orv::ProgramLaunch* launched = nullptr;
    host::DesktopHost::Options options;
    options.profile = screen;
    options.zoom = zoom;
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
        pf::notice("No window can be opened (" + desktop.error().message + "); launching without one.");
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
