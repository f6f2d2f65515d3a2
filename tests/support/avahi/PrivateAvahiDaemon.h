#pragma once
// PrivateAvahiDaemon: a DNS-SD daemon of the test's own, on a message bus of its own, serving the loopback interface
// only. The daemon keeps its pid file and socket in /run, so it runs in a mount namespace of its own with a private
// /run (which needs root). While it lives DBUS_SYSTEM_BUS_ADDRESS points at its bus, so the program's DNS-SD
// directory reaches it; the setting is put back when it ends.

#include "tests/support/Wait.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class PrivateAvahiDaemon {
public:
    PrivateAvahiDaemon()
    {
        char folder[] = "/tmp/orvane-avahi-XXXXXX";
        if (!::mkdtemp(folder)) {
            m_problem = "no temporary folder";
            return;
        }
        m_folder = folder;
        if (!startBus() || !startDaemon())
            return;
        if (const char* previous = ::getenv("DBUS_SYSTEM_BUS_ADDRESS"))
            m_previousAddress = previous;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.c_str(), 1);
        m_running = true;
    }
    ~PrivateAvahiDaemon()
    {
        if (m_running) {
            if (m_previousAddress)
                ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_previousAddress->c_str(), 1);
            else
                ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        }
        for (pid_t process : { m_daemon, m_bus }) {
            if (process > 0) {
                ::kill(process, SIGTERM);
                ::waitpid(process, nullptr, 0);
            }
        }
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }
    PrivateAvahiDaemon(const PrivateAvahiDaemon&) = delete;
    PrivateAvahiDaemon& operator=(const PrivateAvahiDaemon&) = delete;

    bool running() const { return m_running; }
    /// Why the daemon could not be had, for the skipped test to say.
    const std::string& problem() const { return m_problem; }

private:
    bool startBus()
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return fail("no pipe for the message bus");
        int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        m_bus = ::fork();
        if (m_bus == 0) {
            ::dup2(pipe[1], 1);
            if (quiet >= 0)
                ::dup2(quiet, 2); // It says that it cannot raise its file limit, which does not matter here.
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        if (quiet >= 0)
            ::close(quiet);
        std::string line;
        char c;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(pipe[0]);
        if (line.empty())
            return fail("dbus-daemon did not start (is it installed?)");
        m_address = line;
        return true;
    }

    bool startDaemon()
    {
        auto config = m_folder / "avahi-daemon.conf";
        auto log = m_folder / "avahi-daemon.log";
        std::ofstream(config) << "[server]\nhost-name=orvane-test-" << ::getpid()
                              << "\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
                                 "ratelimit-interval-usec=1000000\nratelimit-burst=1000\n"
                                 "[wide-area]\nenable-wide-area=no\n"
                                 "[publish]\npublish-hinfo=no\npublish-workstation=no\n";
        // All the child needs is made before it is forked: it only calls what is safe after a fork.
        std::vector<std::string> environment { "DBUS_SYSTEM_BUS_ADDRESS=" + m_address };
        for (char** entry = environ; *entry; ++entry)
            if (std::string_view(*entry).substr(0, 24) != "DBUS_SYSTEM_BUS_ADDRESS=")
                environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string configPath = config.string();
        const char* argv[]
            = { "avahi-daemon", "--no-drop-root", "--no-chroot", "--no-rlimits", "-f", configPath.c_str(), nullptr };
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0)
            return fail("cannot write the daemon's log");
        m_daemon = ::fork();
        if (m_daemon == 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            auto say = [](const char* text) { [[maybe_unused]] auto written = ::write(2, text, strlen(text)); };
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("none", "/run", "tmpfs", 0, nullptr) != 0 || ::mkdir("/run/avahi-daemon", 0755) != 0) {
                say("cannot give the daemon a /run of its own (that needs root)\n");
                ::_exit(126);
            }
            ::execvpe(argv[0], const_cast<char* const*>(argv), envp.data());
            say("avahi-daemon cannot be run (is it installed?)\n");
            ::_exit(127);
        }
        ::close(out);
        auto logged = [&] {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        bool ended = false;
        bool ready = waitUntil(
            [&] {
                int status = 0;
                if (::waitpid(m_daemon, &status, WNOHANG) == m_daemon) {
                    ended = true;
                    m_daemon = -1;
                }
                return ended || logged().find("Server startup complete") != std::string::npos;
            },
            {}, 20);
        if (ended || !ready)
            return fail("avahi-daemon did not come up: " + logged());
        return true;
    }

    bool fail(std::string problem)
    {
        m_problem = std::move(problem);
        return false;
    }

    std::filesystem::path m_folder;
    std::string m_address;
    std::optional<std::string> m_previousAddress;
    std::string m_problem;
    pid_t m_bus { -1 };
    pid_t m_daemon { -1 };
    bool m_running { false };
};

}
