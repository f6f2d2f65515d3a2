#pragma once
// Runs the desktop benchmarks' anchor, the bare SDL program (bare_present), and reads back what it says.

#include <cstdio>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

// The bare program's pictures and processor time, from the line it prints.
struct BareRun {
    int pictures { 0 };
    double processorMilliseconds { 0 };
};

// Runs the program at `path` with the arguments (WIDTH HEIGHT X Y PICTURE_WIDTH PICTURE_HEIGHT RATE SECONDS) and
// waits for it; nothing when it could not be run or said nothing of use.
inline std::optional<BareRun> runBarePresent(const std::string& path, const std::vector<int>& arguments)
{
    int output[2];
    if (::pipe(output) != 0)
        return std::nullopt;
    std::vector<std::string> words { path };
    for (int value : arguments)
        words.push_back(std::to_string(value));
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    if (child < 0) {
        ::close(output[0]);
        return std::nullopt;
    }
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    BareRun run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(said.c_str(), "pictures %d cpu_ms %lf", &run.pictures, &run.processorMilliseconds) != 2
        || run.pictures <= 0)
        return std::nullopt;
    return run;
}

}
