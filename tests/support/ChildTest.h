#pragma once
// One test of this very test program run in a child process, for what only another process can show: a kill in the
// middle of a write, a second program on one home. The child tells the parent where it is through a pipe, so the
// parent waits on what the child did, never on the clock.

#include "tests/support/TempHome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace test {

/// A child's temporary folder (its TMPDIR, where its own temporary homes and files go) is the parent's to remove: it
/// goes with the object, once the child has ended, however it ended (killed, say, before it could remove its own).
class ChildTest {
public:
    /// Starts this program with `--gtest_filter=<testName>` and the variables given added to its environment; the
    /// child's own output goes to /dev/null. The child's test should skip unless isChildTest().
    static ChildTest start(
        const std::string& testName, const std::vector<std::pair<std::string, std::string>>& environment = {});
    /// Starts another program with the arguments and the variables added; its output (standard and error) goes
    /// to `output`. It reports nothing: wait() for it.
    static ChildTest startProgram(const std::string& program, const std::vector<std::string>& arguments,
        const std::vector<std::pair<std::string, std::string>>& environment, const std::string& output);
    ~ChildTest();
    ChildTest(ChildTest&&) noexcept;
    ChildTest& operator=(ChildTest&&) = delete;
    ChildTest(const ChildTest&) = delete;

    bool started() const { return m_pid > 0; }
    /// The child's process number while it runs.
    pid_t pid() const { return m_pid; }
    /// The child's temporary folder, its TMPDIR.
    std::filesystem::path temporaryFolder() const
    {
        return m_temporary ? m_temporary->path() : std::filesystem::path();
    }
    /// The next line the child reported (reportToParent), waiting while the child lives (two minutes at most, so a
    /// hung child fails the test); none once it has ended without reporting more.
    std::optional<std::string> nextReport();
    /// Kills the child with SIGKILL and reaps it; true when the signal ended it.
    bool kill();
    /// Sends the child a signal and leaves it running; false when there is no child to send it to.
    bool signal(int);
    /// Waits for the child to end by itself; its exit status, or -1 when a signal ended it.
    int wait();

private:
    ChildTest() = default;
    /// Makes the child's temporary folder; the environment given, with TMPDIR set to it unless it sets TMPDIR.
    std::vector<std::pair<std::string, std::string>> withTemporaryFolder(
        std::vector<std::pair<std::string, std::string>> environment);

    std::optional<TemporaryFolder> m_temporary;
    pid_t m_pid { -1 };
    int m_reports { -1 };
    std::string m_buffer;
};

/// Whether this process is a child started by ChildTest.
bool isChildTest();
/// In a child: tells the parent one line (no newline in it).
void reportToParent(std::string_view line);

}
