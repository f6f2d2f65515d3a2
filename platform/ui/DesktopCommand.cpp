#include "platform/ui/DesktopCommand.h"

#include "platform/core/DispatchQueue.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ui {

std::optional<std::filesystem::path> DesktopCommand::find(std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        auto colon = folders.find(':');
        auto folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view {} : folders.substr(colon + 1);
        if (folder.empty())
            continue; // An empty entry would mean the working folder: never look there.
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

pf::Result<CommandOutcome> DesktopCommand::run(const std::vector<std::string>& argv, bool captureOutput)
{
    if (argv.empty())
        return pf::Error { pf::ErrorCode::invalidArgument, "no program to run" };
    auto program = find(argv[0]);
    if (!program)
        return pf::Error { pf::ErrorCode::unavailable, fmt::format("{} is not installed", argv[0]) };

    // Asked for its output, a helper's error output is read as well and kept from the console: desktop dialogs
    // fill it with toolkit warnings that say nothing to the user.
    int pipeEnds[2] = { -1, -1 };
    int errorEnds[2] = { -1, -1 };
    if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return pf::Error { pf::ErrorCode::io,
            fmt::format("cannot open a pipe for {}: {}", argv[0], std::strerror(errno)) };
    if (captureOutput && ::pipe2(errorEnds, O_CLOEXEC) != 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return pf::Error { pf::ErrorCode::io,
            fmt::format("cannot open a pipe for {}: {}", argv[0], std::strerror(errno)) };
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
    }

    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const auto& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    int spawnError = posix_spawn(&child, program->c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        ::close(pipeEnds[1]);
        ::close(errorEnds[1]);
    }
    if (spawnError != 0) {
        if (captureOutput) {
            ::close(pipeEnds[0]);
            ::close(errorEnds[0]);
        }
        return pf::Error { pf::ErrorCode::io, fmt::format("cannot start {}: {}", argv[0], std::strerror(spawnError)) };
    }

    CommandOutcome outcome;
    if (captureOutput) {
        // Both outputs are read as they come, so a helper that fills one while the other waits never stalls.
        pollfd ends[2] = { { pipeEnds[0], POLLIN, 0 }, { errorEnds[0], POLLIN, 0 } };
        std::string* into[2] = { &outcome.output, &outcome.errors };
        int open = 2;
        char buffer[4096];
        while (open > 0) {
            if (::poll(ends, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            for (int i = 0; i < 2; ++i) {
                if (ends[i].fd < 0 || !(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                ssize_t count = ::read(ends[i].fd, buffer, sizeof buffer);
                if (count > 0) {
                    into[i]->append(buffer, size_t(count));
                } else if (count == 0 || errno != EINTR) {
                    ::close(ends[i].fd);
                    ends[i].fd = -1;
                    --open;
                }
            }
        }
        for (auto& end : ends)
            if (end.fd >= 0)
                ::close(end.fd);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return pf::Error { pf::ErrorCode::io,
                fmt::format("cannot wait for {}: {}", argv[0], std::strerror(errno)) };
    }
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return outcome;
}

void DesktopCommand::runInBackground(std::vector<std::string> argv, bool captureOutput, Completion completion)
{
    pf::DispatchQueue::global().async([argv = std::move(argv), captureOutput, completion = std::move(completion)]() {
        auto result = run(argv, captureOutput);
        pf::DispatchQueue::main().async([result = std::move(result), completion]() {
            if (completion)
                completion(result);
        });
    });
}

}
