#include "platform/ui/DesktopCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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
