#pragma once
// DesktopCommand: finds and runs the desktop's helper programs (file dialogs, mail and URL openers) without a shell.

#include "platform/core/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// How a helper program ended.
struct CommandOutcome {
    int exitStatus { 0 };
    std::string output; // What it wrote to standard output, when asked for.
    std::string errors; // What it wrote to its error output, kept off the console, when the output was asked for.
};

/// What becomes of a helper still running when the program ends (when its background work finishes).
enum class AtProgramEnd {
    /// Ended with the program, with what it started (a file dialog, a converter: only this program wants them).
    ended,
    /// Left running, no longer waited for (a launcher that may be the user's mail program or browser).
    leftRunning,
};

/// Helper programs are run from an argument vector, never through a shell, with standard input from /dev/null, so
/// texts passed as arguments cannot change what runs. Each runs in a process group of its own. Thread-safe; `run`
/// blocks until the program ends, or until this program ends: the program's end never waits on a helper (one to be
/// ended is sent SIGTERM, and SIGKILL if it lingers; either way `run` then fails with `cancelled`).
class DesktopCommand {
public:
    using Completion = std::function<void(pf::Result<CommandOutcome>)>;

    /// The executable of that name in $PATH; none when it is missing or not executable.
    static std::optional<std::filesystem::path> find(std::string_view name);
    /// Runs argv[0] (looked up in $PATH) with the rest as its arguments. Fails with `unavailable` when the program
    /// is missing and `io` when it cannot be started or waited for.
    static pf::Result<CommandOutcome> run(
        const std::vector<std::string>& argv, bool captureOutput, AtProgramEnd = AtProgramEnd::ended);
    /// Runs on the shared background queue and calls the completion on the main queue.
    static void runInBackground(
        std::vector<std::string> argv, bool captureOutput, Completion, AtProgramEnd = AtProgramEnd::ended);
};

}
