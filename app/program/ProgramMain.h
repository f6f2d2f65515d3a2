#pragma once
// ProgramMain: what the program's entry does, kept here so that the journey tests launch through the same code: the
// command line, the one application launch in a window, and the host's keys and activity as the program takes them.

#include "app/program/ProgramLaunch.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Window;
}

namespace orv {

/// `orvane [URL]` or `orvane --snapshot FILE [URL]`; options the program does not know are ignored.
struct ProgramArguments {
    std::optional<std::filesystem::path> snapshot;
    std::optional<std::string> url;

    static ProgramArguments parse(int argc, const char* const* argv);
};

/// The program's one application launch in `window` (null: without a window), made and started on the main thread:
/// the first screen comes up and a URL the program was started with is opened. The launch owns the application
/// until it is destroyed.
std::unique_ptr<ProgramLaunch> launchProgram(std::shared_ptr<ui::Window> window, std::optional<std::string> url);

/// Says where the program's folders are, on the console.
void printProgramFolders();

/// What the host reports of its window, as the application's states: focus is active, hidden is background.
enum class WindowActivityChange { focused, unfocused, hidden, shown };
void windowActivityChanged(WindowActivityChange);

}
