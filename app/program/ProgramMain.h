#pragma once
// ProgramMain: what the program's entry does, kept here so that the journey tests launch through the same code: the
// command line, the one application launch in a window, and the host's keys and activity as the program takes them.

#include "app/program/ProgramLaunch.h"
#include "platform/core/HomeClaim.h"
#include "platform/graphics/Rect.h"
#include "platform/host/WindowActivity.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Window;
}

namespace orv {

/// `orvane [--zoom FACTOR] [URL]`, `orvane --snapshot FILE [URL]`, `orvane --help` or `orvane --version`. What the
/// program does not take (an unknown option, an option without its value, a second URL, a zoom that is no factor above
/// 0 and at most 8) leaves `error` saying so. `ORVANE_ZOOM` gives the zoom when the command line does not.
struct ProgramArguments {
    std::optional<std::filesystem::path> snapshot;
    std::optional<std::string> url;
    std::optional<double> zoom;
    bool help { false };
    bool version { false };
    std::optional<std::string> error;

    static ProgramArguments parse(int argc, const char* const* argv);
    /// Why the file given cannot be opened (it does not exist, say); none without a file or when it opens. The
    /// launch says so itself; a run without a window ends with a failure status on it.
    std::optional<std::string> fileProblem() const;
    /// How to call the program, with the device profiles it can run as.
    static std::string usage();
    /// "orvane <version> (build <build>)", as the program's information dictionary gives them.
    static std::string versionLine();
};

/// What the first window frame draws its layers into (at the default profile, under a hundred megabytes, the desktop
/// window drawing straight into the display's image): the program's entry has it mapped in while it launches
/// (`pf::mapInHeapMemory`). The heap keeps it, so more would only raise the program's resident memory.
constexpr std::size_t firstFrameMemory = std::size_t(96) << 20;

/// How far the resident size may grow with memory the heap holds free (what background work, a still's pictures
/// say, freed in its threads' arenas) before that is given back (`pf::boundFreeMemory`).
constexpr std::size_t freeMemoryGrowth = std::size_t(48) << 20;

/// The developer trace's line (`ORVANE_TRACE`) once the first camera picture is on the display.
constexpr const char* firstPictureTrace = "The first camera picture is on the display.";

/// The program's one application launch in `window` (null: without a window), made and started on the main thread:
/// the first screen comes up and a URL the program was started with is opened. The launch owns the application
/// until it is destroyed. `quit` is what Ctrl+Q asks for: the host ends the run as when its window is closed.
std::unique_ptr<ProgramLaunch> launchProgram(
    std::shared_ptr<ui::Window> window, std::optional<std::string> url, std::function<void()> quit = {});

/// Claims the program's home (`pf::programHomeFolder()`) before anything in it is opened: one program runs on a
/// home at a time. When another holds it, the file to open is handed to that one (a relative path made absolute
/// first), or without a file that one is asked to show its window: handedOver once it confirmed, and this launch
/// ends with status 0; where that cannot be done, inUse, and this launch says so and ends with a non-zero status.
pf::HomeClaim::Attempt claimProgramHome(const ProgramArguments&);
/// Opens each file later launches on the home hand over as if the program had been opened with it, and has `show`
/// bring the window to the front for every later launch, with a file or without (as from the desktop's menu). Call
/// once the program is launched.
void openHandedOverFiles(pf::HomeClaim&, std::function<void()> show = {});

/// Says where the program's folders are, on the console.
void printProgramFolders();

/// What the host reports of its window, as the application's states. A window minimised or hidden is the program
/// leaving the screen: it resigns activity (recording, the preview and sharing stop) and goes to the background;
/// shown again, or given the focus, it comes back to the foreground and is active. The keyboard focus moving to
/// another window of the desktop changes nothing: the window is still on screen.
void windowActivityChanged(host::WindowActivity);
/// Where the user left the desktop window in the last run (its content, in the display's coordinates), from the
/// device's own settings; none before the first move or when what is stored is no frame.
std::optional<gfx::Rect> lastWindowFrame();
/// Keeps where the window now is for the next run; written with the device's settings, at the latest as the run
/// ends (`programWillEnd`).
void keepWindowFrame(gfx::Rect);

/// The run ends: the application resigns activity, as on leaving the screen (what is being recorded is saved).
void programWillEnd();

/// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT end the program as closing its window does: the main
/// run loop stops, and the program ends in order. The signals are blocked in the calling thread and in every thread
/// it starts from then on (call it first, before any other thread starts), and taken by one thread of their own.
void endOnTerminationSignals();

/// The longest a quit waits for the movie being recorded to be saved.
constexpr double finishingSeconds = 60;

/// Run once the main loop has stopped at a quit the user asked for (Ctrl+Q, the window closed, a terminating
/// signal): a movie being recorded is stopped and saved into the gallery and the album, the main loop running
/// (without the host's hook: the window takes no more input) until that is done, at most finishingSeconds. A take
/// that could not be saved by then is left for the next start.
void finishBeforeEnding(ProgramLaunch&);

}
