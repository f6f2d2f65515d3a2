#pragma once
// OtherProgram: the second program of a two-device journey, a process of its own beside the journey's.

#include "tests/journeys/JourneyExchange.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

/// The other device's program (tests/journeys/viewer): started with the settings given on top of this one's
/// environment and running the one side of a journey its filter names, its output kept in a file; ended when the
/// journey ends. Its temporary folder (its home among what it holds) goes with it, even when it had to be killed.
class OtherProgram {
public:
    OtherProgram(
        const std::filesystem::path& log, const std::map<std::string, std::string>& settings, const std::string& side)
        : m_log(log)
    {
        std::vector<std::string> environment;
        // This run's test settings (a filter, a report file) are not the watcher's, nor is its temporary folder.
        for (char** each = environ; *each; ++each) {
            std::string entry = *each;
            auto name = entry.substr(0, entry.find('='));
            if (!settings.count(name) && name.rfind("GTEST_", 0) != 0 && name != "TMPDIR")
                environment.push_back(entry);
        }
        for (const auto& [name, value] : settings)
            environment.push_back(name + "=" + value);
        if (!settings.count("TMPDIR"))
            environment.push_back("TMPDIR=" + m_temporary.path().string());
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = ORV_REMOTE_VIEWER;
        std::string filter = "--gtest_filter=" + side;
        std::vector<char*> argv { program.data(), filter.data(), nullptr };

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~OtherProgram()
    {
        if (running()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool started() const { return m_pid > 0; }
    bool running()
    {
        if (m_pid <= 0 || m_status)
            return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
            return false;
        }
        return true;
    }
    /// Whether it ended of itself with success (its journey passed).
    bool succeeded() const { return m_status && WIFEXITED(*m_status) && WEXITSTATUS(*m_status) == 0; }
    /// The processor time its threads have used so far, in seconds; none once it has ended and been waited for.
    std::optional<double> processorSeconds() const
    {
        if (m_pid <= 0 || m_status)
            return std::nullopt;
        return test::processorSeconds(m_pid);
    }
    /// A journey's wait: its fixture's, which gives up after the suite's safety net of real time.
    using Wait = std::function<bool(const std::function<bool()>&)>;
    /// Waits with `wait` until `done` holds or the program has ended, for as long as the program works. Its own
    /// waits give up after the same net and end it, so what it does between two steps of the journey takes as long
    /// as a busy machine makes it take: it is given up on only when it used no processor time over a whole net (it
    /// hangs), or spent it waiting for the journey (`idle`, when it says so: the two wait for each other). Whether
    /// `done` holds.
    bool waitWhileItWorks(const std::function<bool()>& done, const Wait& wait, const std::function<bool()>& idle = {})
    {
        auto used = processorSeconds();
        while (!wait([&] { return done() || !running(); })) {
            auto now = processorSeconds();
            if (!now || !used || *now <= *used || (idle && idle()))
                break;
            used = now;
        }
        return done();
    }
    std::string output() const
    {
        std::ifstream in(m_log, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_log;
    TemporaryFolder m_temporary { "orvane-child-" }; // Removed after the destructor has ended the program.
    pid_t m_pid { 0 };
    std::optional<int> m_status;
};

}
