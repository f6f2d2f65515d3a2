#include "platform/ui/DesktopCommand.h"

#include "platform/core/DispatchQueue.h"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace ui {

namespace {

// How long a helper asked to end at the program's end has before it is killed.
constexpr int helperPatienceMs = 2000;

// A descriptor that becomes readable, for good, once the program's background work finishes: the program is
// ending, and no helper is waited for any longer.
int programEnding()
{
    static int readable = [] {
        int ends[2] = { -1, -1 };
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return -1;
        int written = ends[1];
        pf::DispatchQueue::whenFinishingBackgroundWork([written] {
            char wake = 0;
            while (::write(written, &wake, 1) < 0 && errno == EINTR) { }
        });
        return ends[0];
    }();
    return readable;
}

}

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

namespace {

// A helper started in a process group of its own, with its outputs' read ends when they are captured.
struct Spawned {
    pid_t child { 0 };
    int output { -1 };
    int errors { -1 };
};

pf::Result<Spawned> spawn(
    const std::filesystem::path& program, const std::vector<std::string>& argv, bool captureOutput)
{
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
    // A group of its own, so that ending it ends what it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const auto& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    int spawnError = posix_spawn(&child, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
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
    return Spawned { child, pipeEnds[0], errorEnds[0] };
}

// How the wait for a helper ended: it exited, or the program's end ended it or left it running.
enum class Waited { exited, endedByProgram, leftRunning };

// Waits for the helper's outputs, its end (a descriptor that becomes readable when it exits) and the program's end
// together. Both outputs are read as they come, so a helper that fills one while the other waits never stalls. At
// the program's end the helper is asked to end (and killed if it lingers), or left running.
Waited collect(const Spawned& spawned, int ending, AtProgramEnd atEnd, CommandOutcome& outcome)
{
    enum { output, errors, exited, programEnd };
    pollfd ends[4] = { { spawned.output, POLLIN, 0 }, { spawned.errors, POLLIN, 0 },
        { int(::syscall(SYS_pidfd_open, spawned.child, 0)), POLLIN, 0 }, { ending, POLLIN, 0 } };
    std::string* into[2] = { &outcome.output, &outcome.errors };
    bool endedByProgram = false;
    int patience = -1; // Once it was asked to end: how long it has left before it is killed.
    auto running = [&] { return ends[output].fd >= 0 || ends[errors].fd >= 0 || ends[exited].fd >= 0; };
    char buffer[4096];
    while (running()) {
        int polled = ::poll(ends, 4, patience);
        if (polled < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (polled == 0) {
            // It did not end when asked to.
            ::kill(-spawned.child, SIGKILL);
            patience = -1;
            continue;
        }
        for (int i : { output, errors }) {
            if (ends[i].fd < 0 || !(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t count = ::read(ends[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                into[i]->append(buffer, size_t(count));
            } else if (count == 0 || errno != EINTR) {
                ::close(std::exchange(ends[i].fd, -1));
            }
        }
        if (ends[exited].fd >= 0 && ends[exited].revents)
            ::close(std::exchange(ends[exited].fd, -1));
        if (ends[programEnd].fd >= 0 && ends[programEnd].revents) {
            ends[programEnd].fd = -1;
            endedByProgram = true;
            if (atEnd == AtProgramEnd::leftRunning) {
                for (int i : { output, errors, exited })
                    if (ends[i].fd >= 0)
                        ::close(std::exchange(ends[i].fd, -1));
                return Waited::leftRunning;
            }
            ::kill(-spawned.child, SIGTERM);
            patience = helperPatienceMs;
        }
    }
    for (auto& end : ends)
        if (end.fd >= 0 && end.fd != ending)
            ::close(end.fd);
    return endedByProgram ? Waited::endedByProgram : Waited::exited;
}

}

pf::Result<CommandOutcome> DesktopCommand::run(
    const std::vector<std::string>& argv, bool captureOutput, AtProgramEnd atEnd)
{
    if (argv.empty())
        return pf::Error { pf::ErrorCode::invalidArgument, "no program to run" };
    auto program = find(argv[0]);
    if (!program)
        return pf::Error { pf::ErrorCode::unavailable, fmt::format("{} is not installed", argv[0]) };
    int ending = programEnding();
    auto spawned = spawn(*program, argv, captureOutput);
    if (spawned.isError())
        return spawned.error();
    CommandOutcome outcome;
    Waited waited = collect(spawned.value(), ending, atEnd, outcome);
    if (waited == Waited::leftRunning)
        return pf::Error { pf::ErrorCode::cancelled, fmt::format("{} was left running as the program ended", argv[0]) };
    int status = 0;
    while (::waitpid(spawned.value().child, &status, 0) < 0) {
        if (errno != EINTR)
            return pf::Error { pf::ErrorCode::io,
                fmt::format("cannot wait for {}: {}", argv[0], std::strerror(errno)) };
    }
    if (waited == Waited::endedByProgram)
        return pf::Error { pf::ErrorCode::cancelled, fmt::format("{} was ended as the program ended", argv[0]) };
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return outcome;
}

void DesktopCommand::runInBackground(
    std::vector<std::string> argv, bool captureOutput, Completion completion, AtProgramEnd atEnd)
{
    pf::DispatchQueue::global().async(
        [argv = std::move(argv), captureOutput, completion = std::move(completion), atEnd]() {
            auto result = run(argv, captureOutput, atEnd);
            pf::DispatchQueue::main().async([result = std::move(result), completion]() {
                if (completion)
                    completion(result);
            });
        });
}

}
