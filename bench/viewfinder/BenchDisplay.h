#pragma once
// The X server a benchmark of the desktop program uses: the one DISPLAY names, or an Xvfb started for the run; the
// main run loop run for a while; the program opened in its window; the processor time the program and the X server use
// over a measured stretch.

#include "app/program/ProgramLaunch.h"
#include "app/program/ProgramMain.h"
#include "bench/viewfinder/BenchProgram.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/host/DesktopHost.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// The one DISPLAY names, or an Xvfb started here (and ended with the run), whose number DISPLAY then holds: of
// 2400 by 1700, or of the size ORVANE_BENCH_SCREEN gives (1920x1080).
class Display {
public:
    Display()
    {
        const char* given = std::getenv("DISPLAY");
        if (given && *given)
            return;
        int ready[2];
        if (::pipe(ready) != 0) {
            m_error = "no display is given and no pipe for Xvfb could be made";
            return;
        }
        const pid_t bench = ::getpid();
        m_server = ::fork();
        if (m_server == 0) {
            // The server ends with the benchmark, also when the benchmark dies, and holds none of its output: a
            // script reading that output sees its end when the benchmark ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != bench)
                ::_exit(1);
            if (int nothing = ::open("/dev/null", O_RDWR); nothing >= 0) {
                ::dup2(nothing, STDOUT_FILENO);
                ::dup2(nothing, STDERR_FILENO);
                ::close(nothing);
            }
            // The display server is not the program: it runs wherever the system puts it, not on the processors
            // the benchmark was given.
            cpu_set_t all;
            CPU_ZERO(&all);
            for (int cpu = 0; cpu < CPU_SETSIZE && cpu < int(::sysconf(_SC_NPROCESSORS_ONLN)); ++cpu)
                CPU_SET(cpu, &all);
            ::sched_setaffinity(0, sizeof all, &all);
            ::close(ready[0]);
            std::string fd = std::to_string(ready[1]);
            // A screen of the size asked for (digits, an x, digits), else 2400 by 1700.
            std::string screen = "2400x1700";
            if (const char* asked = std::getenv("ORVANE_BENCH_SCREEN")) {
                int width = 0, height = 0;
                char end = 0;
                if (std::sscanf(asked, "%dx%d%c", &width, &height, &end) == 2 && width >= 320 && height >= 240
                    && width <= 8192 && height <= 8192)
                    screen = std::to_string(width) + "x" + std::to_string(height);
            }
            screen += "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        // Xvfb writes its display number once it takes connections; a missing Xvfb ends the child at once.
        std::string number;
        pollfd wait { ready[0], POLLIN, 0 };
        auto started = Clock::now();
        while (m_server > 0 && millisecondsSince(started) < 10000) {
            if (::poll(&wait, 1, 200) <= 0)
                continue;
            char c = 0;
            if (::read(ready[0], &c, 1) != 1)
                break;
            if (c == '\n')
                break;
            number += c;
        }
        ::close(ready[0]);
        if (number.empty()) {
            m_error = "no display is given and Xvfb could not be started";
            stopServer();
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~Display() { stopServer(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    const std::optional<std::string>& error() const { return m_error; }
    /// The X server's process when it was started here.
    std::optional<pid_t> server() const { return m_server > 0 ? std::optional<pid_t>(m_server) : std::nullopt; }
    /// The processor time the X server has used, when it was started here.
    std::optional<double> serverMilliseconds() const
    {
        if (m_server <= 0)
            return std::nullopt;
        return totalOf(threadProcessorMilliseconds(std::to_string(m_server)));
    }

private:
    void stopServer()
    {
        if (m_server <= 0)
            return;
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
        m_server = -1;
    }
    pid_t m_server { -1 };
    std::optional<std::string> m_error;
};

// The processor time used since it was made: the whole process's, each thread name's and the X server's (when it
// was started here).
class ProcessorUse {
public:
    explicit ProcessorUse(const Display& display)
        : m_display(display)
        , m_process(processUsageMilliseconds())
        , m_threads(threadProcessorMilliseconds())
        , m_server(display.serverMilliseconds())
    {
    }

    double process() const { return processUsageMilliseconds() - m_process; }
    std::map<std::string, double> threads() const
    {
        auto used = threadProcessorMilliseconds();
        for (auto& [name, after] : used)
            if (auto before = m_threads.find(name); before != m_threads.end())
                after -= before->second;
        return used;
    }
    std::optional<double> server() const
    {
        auto now = m_display.serverMilliseconds();
        return now && m_server ? std::optional<double>(*now - *m_server) : std::nullopt;
    }

private:
    const Display& m_display;
    double m_process;
    std::map<std::string, double> m_threads;
    std::optional<double> m_server;
};

// Runs the main run loop, with whatever host hook is installed, for `seconds`.
/// The run's display (`Display`), opened for the benchmark `name` by its first case; null, the case skipped with the
/// reason (also said on the standard error), when there is none.
inline const Display* openDisplay(benchmark::State& state, const char* name)
{
    static Display display;
    if (!display.error())
        return &display;
    std::fprintf(stderr, "%s: %s; skipped.\n", name, display.error()->c_str());
    state.SkipWithError(display.error()->c_str());
    return nullptr;
}

inline void runMainLoopFor(double seconds)
{
    auto& loop = pf::RunLoop::main();
    pf::DispatchQueue::main().asyncAfter(seconds, [&loop] { loop.stop(); });
    loop.run();
}

// Opens the program's window and launches the program into it as the program's entry does: once the main loop runs,
// with the window's events pumped each sixtieth of a second by the loop's host hook, and the loop stopped when the
// window closes. `program` holds the launch; the caller removes the host hook before the window goes.
inline pf::Result<std::unique_ptr<host::DesktopHost>> openProgramWindow(
    host::DesktopHost::Options options, std::unique_ptr<orv::ProgramLaunch>& program)
{
    auto opened = host::DesktopHost::open(std::move(options));
    if (opened.isError())
        return opened.error();
    auto& desktop = *opened.value();
    auto& loop = pf::RunLoop::main();
    loop.post([&desktop, &program] { program = orv::launchProgram(desktop.window(), std::nullopt); });
    loop.setHostHook(
        [&desktop, &loop] {
            if (!desktop.pump())
                loop.stop();
        },
        1.0 / 60);
    return opened;
}

}
