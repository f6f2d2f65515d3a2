#include "app/program/ProgramMain.h"

#include "app/shell/AppDelegate.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Folders.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Thread.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <latch>
#include <memory>
#include <pthread.h>
#include <string_view>

namespace orv {

namespace {

/// A zoom factor as typed: a finite number above 0 and at most 8.
std::optional<double> parseZoom(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0 || value > 8)
        return std::nullopt;
    return value;
}

}

ProgramArguments ProgramArguments::parse(int argc, const char* const* argv)
{
    ProgramArguments arguments;
    auto fail = [&](std::string message) {
        arguments.error = std::move(message);
        return arguments;
    };
    if (const char* named = std::getenv("ORVANE_ZOOM"); named && *named) {
        arguments.zoom = parseZoom(named);
        if (!arguments.zoom)
            return fail(std::string("ORVANE_ZOOM is not a zoom factor above 0 and at most 8: ") + named);
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            arguments.help = true;
        } else if (argument == "--version") {
            arguments.version = true;
        } else if (argument == "--snapshot") {
            if (i + 1 >= argc || !*argv[i + 1])
                return fail("--snapshot needs the PNG file to write");
            arguments.snapshot = std::filesystem::path(argv[++i]);
        } else if (argument == "--zoom") {
            if (i + 1 >= argc)
                return fail("--zoom needs a factor");
            arguments.zoom = parseZoom(argv[++i]);
            if (!arguments.zoom)
                return fail(std::string("--zoom takes a factor above 0 and at most 8, not ") + argv[i]);
        } else if (argument.starts_with("-")) {
            return fail("unknown option " + std::string(argument));
        } else if (arguments.url) {
            return fail("one file at a time: " + *arguments.url + " and " + std::string(argument));
        } else {
            arguments.url = std::string(argument);
        }
    }
    return arguments;
}

std::optional<std::string> ProgramArguments::fileProblem() const
{
    return url ? shell::unopenableFile(*url) : std::nullopt;
}

std::string ProgramArguments::usage()
{
    std::string text = "usage: orvane [--zoom FACTOR] [FILE]\n"
                       "       orvane --snapshot IMAGE.png [FILE]\n"
                       "       orvane --help | --version\n"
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
    return text;
}

std::string ProgramArguments::versionLine()
{
    auto bundle = pf::Bundle::main();
    auto version = bundle->infoString("CFBundleShortVersionString");
    auto build = bundle->infoString("CFBundleVersion");
    if (!version)
        return "orvane (version unknown: no resources found)\n";
    return "orvane " + *version + (build ? " (build " + *build + ")" : std::string()) + "\n";
}

std::unique_ptr<ProgramLaunch> launchProgram(
    std::shared_ptr<ui::Window> window, std::optional<std::string> url, std::function<void()> quit)
{
    ProgramLaunch::Options options;
    options.quit = std::move(quit);
    options.window = std::move(window);
    options.role = options.window ? ProgramLaunch::Role::application : ProgramLaunch::Role::detached;
    auto program = ProgramLaunch::create(std::move(options));
    program->launch(std::move(url));
    printProgramFolders();
    return program;
}

pf::HomeClaim::Attempt claimProgramHome(const ProgramArguments& arguments)
{
    std::vector<std::string> handOver;
    if (arguments.url) {
        // A path is handed over whole, since the running program does not share this launch's folder.
        bool isURL = arguments.url->find("://") != std::string::npos;
        std::error_code error;
        auto absolute = isURL ? std::filesystem::path() : std::filesystem::absolute(*arguments.url, error);
        handOver.push_back(isURL || error ? *arguments.url : absolute.string());
    }
    return pf::HomeClaim::claim(pf::programHomeFolder(), handOver);
}

void openHandedOverFiles(pf::HomeClaim& claim, std::function<void()> show)
{
    auto serving = claim.serve([show = std::move(show)](std::vector<std::string> files) {
        if (show)
            show();
        for (const auto& file : files) {
            pf::notice("Opening a file handed over by another launch: " + file);
            if (!ui::Application::shared().handleOpenURL(file))
                pf::notice("The file handed over could not be opened: " + file);
        }
    });
    if (serving.isError())
        pf::notice("Later launches on this home cannot hand files over: " + serving.error().message);
}

void printProgramFolders()
{
    pf::notice("Documents: " + pf::documentsFolder().string());
    pf::notice("Library: " + pf::libraryFolder().string());
    pf::notice("Settings: " + pf::settingsFolder().string());
    pf::notice("Caches: " + pf::cachesFolder().string());
    pf::notice("tmp: " + pf::temporaryFolder().string());
}

namespace {

// The device's own setting: a window's place belongs to this machine's displays, so it is not synced.
constexpr const char* windowFrameKey = "DesktopWindowFrame";

}

std::optional<gfx::Rect> lastWindowFrame()
{
    auto stored = pf::UserDefaults::standard()->array(windowFrameKey);
    if (!stored || stored->size() != 4)
        return std::nullopt;
    double values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = (*stored)[i].asReal();
        if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e6)
            return std::nullopt;
        values[i] = *value;
    }
    return gfx::Rect(values[0], values[1], values[2], values[3]);
}

void keepWindowFrame(gfx::Rect frame)
{
    pf::UserDefaults::standard()->set(
        windowFrameKey, pf::PropertyList::Array { frame.minX(), frame.minY(), frame.width(), frame.height() });
}

void windowActivityChanged(host::WindowActivity activity)
{
    auto& application = ui::Application::shared();
    switch (activity) {
    case host::WindowActivity::unfocused:
        // Another window has the keyboard (a script, notes, the watching device's window): this one is still seen.
        break;
    case host::WindowActivity::hidden:
        application.enterBackground();
        break;
    case host::WindowActivity::focused: // A window that has the focus is on screen, whatever else was reported.
    case host::WindowActivity::shown:
        application.enterForeground();
        application.becomeActive();
        break;
    }
}

void programWillEnd()
{
    ui::Application::shared().resignActive();
    // The window's place was kept in memory while it moved, not written at every step of a drag.
    // discard: a write that fails is said by the store itself, and the place is only a convenience.
    (void)pf::UserDefaults::standard()->synchronize();
}

void endOnTerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // The end of the program wakes the waiting thread with one of its own signals (sent to it alone, so nothing else
    // hears it) and waits for it.
    struct Listener {
        std::atomic<bool> ending { false };
        pthread_t thread {};
        std::latch started { 1 };
    };
    auto listener = std::make_shared<Listener>();
    // Never destroyed: it may be needed for as long as the program runs, and the end of the program joins it.
    new pf::Thread(
        "orv.signals",
        [signals, listener] {
            listener->thread = pthread_self();
            listener->started.count_down();
            for (;;) {
                int received = 0;
                if (sigwait(&signals, &received) != 0)
                    continue;
                if (listener->ending)
                    return;
                auto& loop = pf::RunLoop::main();
                loop.post([&loop] { loop.stop(); });
                loop.wakeUp();
            }
        },
        [listener] {
            listener->started.wait();
            listener->ending = true;
            // discard: the thread is alive until it takes this signal, so the call cannot fail
            (void)pthread_kill(listener->thread, SIGQUIT);
        });
}

void finishBeforeEnding(ProgramLaunch& program)
{
    auto& loop = pf::RunLoop::main();
    program.prepareToEnd();
    if (!program.isSavingBeforeEnd())
        return;
    pf::notice("Saving the movie being recorded before Orvane ends.");
    const double until = loop.now() + finishingSeconds;
    std::function<void()> check = [&] {
        if (!program.isSavingBeforeEnd() || loop.now() >= until)
            loop.stop();
        else
            loop.postAfter(0.02, check);
    };
    // The window is no longer served: nothing done in it now could start anything new (a movie the end would wait
    // for). Another terminating signal ends the wait.
    loop.setHostHook({}, 0);
    loop.post(check);
    loop.run();
    if (program.isSavingBeforeEnd())
        pf::notice("The movie could not be saved in time: it is kept, and goes into the gallery at the next start.");
}

}
