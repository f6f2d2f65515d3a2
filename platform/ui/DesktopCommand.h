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

/// Helper programs are run from an argument vector, never through a shell, with standard input from /dev/null, so
/// texts passed as arguments cannot change what runs. Thread-safe; `run` blocks until the program ends.
class DesktopCommand {
public:
    using Completion = std::function<void(pf::Result<CommandOutcome>)>;

    /// The executable of that name in $PATH; none when it is missing or not executable.
    static std::optional<std::filesystem::path> find(std::string_view name);
    /// Runs argv[0] (looked up in $PATH) with the rest as its arguments. Fails with `unavailable` when the program
    /// is missing and `io` when it cannot be started or waited for.
    static pf::Result<CommandOutcome> run(const std::vector<std::string>& argv, bool captureOutput);
    /// Runs on the shared background queue and calls the completion on the main queue.
    static void runInBackground(std::vector<std::string> argv, bool captureOutput, Completion);
};

}
