#include "platform/ui/DesktopCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

/// Sets PATH for one test and puts the old value back.
class ScopedPath {
public:
    explicit ScopedPath(const char* value)
    {
        if (const char* old = std::getenv("PATH"))
            m_old = old;
        ::setenv("PATH", value, 1);
    }
    ~ScopedPath()
    {
        if (m_old)
            ::setenv("PATH", m_old->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    std::optional<std::string> m_old;
};

}

TEST(DesktopCommandTest, RunsProgramsWithoutAShell)
{
    auto echoed = ui::DesktopCommand::run({ "printf", "%s|", "a b", "$(id)", "; rm -rf /" }, true);
    ASSERT_FALSE(echoed.isError()) << echoed.error().message;
    EXPECT_EQ(echoed.value().exitStatus, 0);
    EXPECT_EQ(echoed.value().output, "a b|$(id)|; rm -rf /|") << "arguments reach the program as they are";

    auto failing = ui::DesktopCommand::run({ "false" }, false);
    ASSERT_FALSE(failing.isError());
    EXPECT_EQ(failing.value().exitStatus, 1);

    auto missing = ui::DesktopCommand::run({ "no-such-helper-program" }, false);
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.error().code, pf::ErrorCode::unavailable);
    EXPECT_TRUE(ui::DesktopCommand::run({}, false).isError());
}

TEST(DesktopCommandTest, LooksOnlyInThePathsFolders)
{
    EXPECT_FALSE(ui::DesktopCommand::find("/bin/sh")) << "a path is not a program name";
    EXPECT_FALSE(ui::DesktopCommand::find(""));
    ScopedPath path(":/nonexistent-folder::/bin");
    EXPECT_TRUE(ui::DesktopCommand::find("sh"));
    EXPECT_FALSE(ui::DesktopCommand::find("DesktopCommandTest.cpp")) << "empty entries never mean the working folder";
}

TEST(DesktopCommandTest, AHelpersErrorOutputIsKeptOffTheConsole)
{
    // What reaches this process's error output while the helper runs.
    std::FILE* spill = std::tmpfile();
    ASSERT_TRUE(spill);
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(spill), STDERR_FILENO);
    auto noisy = ui::DesktopCommand::run(
        { "sh", "-c", "echo '(zenity:1): dconf-WARNING **: unable to open file' >&2; echo chosen; exit 3" }, true);
    // Far more error output than a pipe holds, while the answer waits behind it.
    auto flood = ui::DesktopCommand::run({ "sh", "-c", "head -c 300000 /dev/zero >&2; echo done" }, true);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fseek(spill, 0, SEEK_END);
    long spilled = std::ftell(spill);
    std::fclose(spill);

    ASSERT_FALSE(noisy.isError());
    EXPECT_EQ(noisy.value().exitStatus, 3);
    EXPECT_EQ(noisy.value().output, "chosen\n");
    EXPECT_EQ(noisy.value().errors, "(zenity:1): dconf-WARNING **: unable to open file\n") << "kept for a failure";
    ASSERT_FALSE(flood.isError());
    EXPECT_EQ(flood.value().output, "done\n");
    EXPECT_EQ(flood.value().errors.size(), 300000u);
    EXPECT_EQ(spilled, 0) << "nothing reached the console";
}
