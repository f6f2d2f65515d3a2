/*
 * Starts a child process with posix_spawn and follows it through two handles: its process number
 * and, for a child test, the read end of a pipe. start() runs this same binary again with one test
 * selected and names the pipe's write end in an environment variable; in the child, isChildTest()
 * looks for that variable and reportToParent() writes lines to the descriptor it names, which
 * nextReport() reads back in the parent. startProgram() runs another program without a pipe.
 * kill() and wait() reap the child and set m_pid to -1, so a process number is not used again
 * after its child is gone.
 */
#include "tests/support/ChildTest.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

namespace {

// Its value is the descriptor number in decimal, and its mere presence marks the process as a
// child test.
constexpr const char* reportVariable = "ORVANE_TEST_REPORT_FD";

}

namespace {

// This process's environment with the variables given put in (replacing any of the same name).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& environment)
{
    std::vector<std::string> texts;
    for (char** e = environ; *e; ++e) {
        std::string_view entry = *e;
        // An inherited report variable is dropped even when the caller does not name it, so a
        // program started from inside a child test does not take itself for one; start() appends
        // its own afterwards.
        bool replaced = entry.starts_with(std::string(reportVariable) + "=");
        // The "=" belongs to the match: giving TMP replaces "TMP=/a" but keeps "TMPDIR=/b".
        for (const auto& [name, value] : environment)
            replaced = replaced || entry.starts_with(name + "=");
        if (!replaced)
            texts.emplace_back(entry);
    }
    for (const auto& [name, value] : environment)
        texts.push_back(name + "=" + value);
    return texts;
}

// The pointers lead into the strings of `texts`, so that vector must stay alive and unchanged
// until the spawn is done. The null at the end is how exec finds where the list stops.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}

ChildTest ChildTest::startProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& environment, const std::string& output)
{
    ChildTest child;
    auto texts = environmentWith(child.withTemporaryFolder(environment));
    auto envp = pointersTo(texts);
    std::vector<std::string> words { program };
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto argv = pointersTo(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Actions run in the order added: standard output must be open on the file before standard
    // error is made a copy of it. Sharing one open file, the two also share one offset and do not
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. On failure m_pid stays -1, so started() is
    // false and wait() gives -1.
    if (spawned == 0)
        child.m_pid = pid;
    return child;
}

ChildTest ChildTest::start(
    const std::string& testName, const std::vector<std::pair<std::string, std::string>>& environment)
{
    ChildTest child;
    int ends[2];
    // Close-on-exec keeps both ends out of other programs spawned meanwhile; a stray write end
    // there would keep nextReport() from seeing the end of the pipe.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return child;
    // The write end is handed to the child under a fixed number; the parent keeps only the read end.
    constexpr int childEnd = 3;
    auto texts = environmentWith(child.withTemporaryFolder(environment));
    // Added before pointersTo(), since a push_back could move the strings the pointers lead to.
    texts.push_back(std::string(reportVariable) + "=" + std::to_string(childEnd));
    auto envp = pointersTo(texts);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    char* argv[] = { self.data(), filter.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The copy made by dup2 does not carry close-on-exec, so it survives into the child's program.
    // Once the parent closes its own write end below, the pipe ends with the child.
    posix_spawn_file_actions_adddup2(&actions, ends[1], childEnd);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return child;
    }
    child.m_pid = pid;
    child.m_reports = ends[0];
    return child;
}

std::vector<std::pair<std::string, std::string>> ChildTest::withTemporaryFolder(
    std::vector<std::pair<std::string, std::string>> environment)
{
    m_temporary.emplace("orvane-child-");
    // A TMPDIR from the caller wins; one merely inherited from this process does not, as
    // environmentWith() replaces it.
    if (std::none_of(environment.begin(), environment.end(), [](const auto& entry) { return entry.first == "TMPDIR"; }))
        environment.emplace_back("TMPDIR", m_temporary->path().string());
    return environment;
}

// The source is left with -1 in both handles, so its destructor neither kills the child nor closes
// the pipe.
ChildTest::ChildTest(ChildTest&& other) noexcept
    : m_temporary(std::move(other.m_temporary))
    , m_pid(std::exchange(other.m_pid, -1))
    , m_reports(std::exchange(other.m_reports, -1))
    , m_buffer(std::move(other.m_buffer))
{
}

// The temporary folder goes after this, with the member: the child has ended by then.
ChildTest::~ChildTest()
{
    if (m_pid > 0)
        kill();
    if (m_reports >= 0)
        ::close(m_reports);
}

std::optional<std::string> ChildTest::nextReport()
{
    // Buffered lines are served before the pipe is read. If one read brings "ready\nwri", this
    // call returns "ready" and "wri" waits in m_buffer until a later read completes it. Text
    // without a newline when the child ends is not returned.
    while (m_reports >= 0) {
        if (auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        // A child that hangs fails the test rather than holding it: no step of a child test takes minutes.
        pollfd ready { m_reports, POLLIN, 0 };
        int polled = ::poll(&ready, 1, 120'000);
        if (polled < 0 && errno == EINTR)
            continue;
        // Zero means the time ran out. A closed pipe makes poll() return a positive count
        // (POLLHUP), so the end is found by read() returning 0.
        if (polled <= 0)
            return std::nullopt;
        char chunk[256];
        ssize_t got = ::read(m_reports, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt; // Every write end is closed: the child has ended.
        m_buffer.append(chunk, std::size_t(got));
    }
    return std::nullopt;
}

bool ChildTest::kill()
{
    if (m_pid <= 0)
        return false;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Without reaping, the killed child would stay as a zombie. A child that had already exited
    // keeps its own status here, so the result is then false.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool ChildTest::signal(int number)
{
    // Nothing is reaped here: a child that this signal ends still needs wait(), kill() or the
    // destructor.
    return m_pid > 0 && ::kill(m_pid, number) == 0;
}

int ChildTest::wait()
{
    // There is no time limit, unlike in nextReport(). A child exiting with 3 gives 3; no child at
    // all gives -1, just as death by a signal does.
    if (m_pid <= 0)
        return -1;
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isChildTest()
{
    return std::getenv(reportVariable) != nullptr;
}

void reportToParent(std::string_view line)
{
    const char* number = std::getenv(reportVariable);
    if (!number)
        return;
    int fd = std::atoi(number);
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    // A write may take only a part: if 4 of the 6 bytes of "ready\n" go out, the next one starts
    // at offset 4 with 2 left. On an error the rest of the line is dropped silently.
    while (written < text.size()) {
        ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return;
        written += std::size_t(step);
    }
}

}
