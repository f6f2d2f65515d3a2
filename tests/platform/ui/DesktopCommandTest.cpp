/*
 * Runs small helper programs through DesktopCommand and checks how arguments, exit status and
 * output come back, where programs are looked for, and what becomes of helpers when the program
 * ends. The last check needs a process that really finishes its background work, so the test
 * starts DesktopCommandChild in a child process. The two share a folder, named in an environment
 * variable, where each helper leaves its process number. The child reports once its background
 * work is over, and only then does the parent look at which helpers still run.
 */
#include "platform/ui/DesktopCommand.h"

#include "platform/core/DispatchQueue.h"
#include "tests/support/ChildTest.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

/// Sets PATH for one test and puts the old value back.
struct ScopedPath : test::ScopedEnvironment {
    explicit ScopedPath(const char* value)
        : test::ScopedEnvironment("PATH", value)
    {
    }
};

}

TEST(DesktopCommandTest, RunsProgramsWithoutAShell)
{
    // printf repeats its format for each argument left, so every argument comes back closed by a
    // bar. A shell would have run $(id) and split the line at the semicolon.
    auto echoed = ui::DesktopCommand::run({ "printf", "%s|", "a b", "$(id)", "; rm -rf /" }, true);
    ASSERT_FALSE(echoed.isError()) << echoed.error().message;
    EXPECT_EQ(echoed.value().exitStatus, 0);
    EXPECT_EQ(echoed.value().output, "a b|$(id)|; rm -rf /|") << "arguments reach the program as they are";

    // A program that ran and gave a status other than 0 is still a result; an error means that it
    // could not be run.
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
    // Has an empty entry at the start and another in the middle, which a shell takes for the
    // working folder, and a folder that does not exist ahead of the one holding sh.
    ScopedPath path(":/nonexistent-folder::/bin");
    EXPECT_TRUE(ui::DesktopCommand::find("sh"));
    EXPECT_FALSE(ui::DesktopCommand::find("DesktopCommandTest.cpp")) << "empty entries never mean the working folder";
}

TEST(DesktopCommandTest, AHelpersErrorOutputIsKeptOffTheConsole)
{
    // What reaches this process's error output while the helper runs.
    std::FILE* spill = std::tmpfile();
    ASSERT_TRUE(spill);
    // Anything still buffered would otherwise land in the spill file and be counted as the
    // helper's.
    std::fflush(stderr);
    // Keeps the real error output open under another number, to be put back after the runs.
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(spill), STDERR_FILENO);
    auto noisy = ui::DesktopCommand::run(
        { "sh", "-c", "echo '(zenity:1): dconf-WARNING **: unable to open file' >&2; echo chosen; exit 3" }, true);
    // Far more error output than a pipe holds, while the answer waits behind it.
    auto flood = ui::DesktopCommand::run({ "sh", "-c", "head -c 300000 /dev/zero >&2; echo done" }, true);
    // Flushed while the descriptor still points at the spill file, so that what this process wrote
    // itself is counted too.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fseek(spill, 0, SEEK_END);
    long spilled = std::ftell(spill);
    std::fclose(spill);

    // A failing ASSERT leaves the test at once, so these come after the error output is restored
    // and the file closed.
    ASSERT_FALSE(noisy.isError());
    EXPECT_EQ(noisy.value().exitStatus, 3);
    EXPECT_EQ(noisy.value().output, "chosen\n");
    EXPECT_EQ(noisy.value().errors, "(zenity:1): dconf-WARNING **: unable to open file\n") << "kept for a failure";
    ASSERT_FALSE(flood.isError());
    EXPECT_EQ(flood.value().output, "done\n");
    // All of it arrives, which takes reading both pipes together: a helper blocked on a full error
    // pipe would never reach its "done".
    EXPECT_EQ(flood.value().errors.size(), 300000u);
    EXPECT_EQ(spilled, 0) << "nothing reached the console";
}

namespace {

// The process number a helper wrote into the file; 0 before it has.
pid_t helperIn(const std::filesystem::path& file)
{
    std::ifstream in(file);
    // Stays 0 if the file is missing or still empty, since the read then stores nothing.
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Run by the test below in a child of its own: starts helpers that never end of themselves, each writing its
// process number into a file named after it, waits until all have, ends its background work as the program does
// at its end, and says so.
TEST(DesktopCommandChild, EndsItsBackgroundWorkWithHelpersOpen)
{
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the ending test only";
    // Set by the parent test alone, so it is read after the check above; a path cannot be made
    // from a null pointer.
    std::filesystem::path folder = std::getenv("ORVANE_TEST_HELPERS");
    struct Helper {
        const char* name;
        const char* script;
        bool captureOutput;
        ui::AtProgramEnd atEnd;
    };
    // The argument after the script becomes its $0, the file to write to. exec keeps the process
    // number, so the number written is that of the sleep itself. "stubborn" ignores SIGTERM, so
    // asking it to end is not enough.
    const Helper helpers[] = {
        { "dialog", "echo $$ > \"$0\"; exec sleep 100000", true, ui::AtProgramEnd::ended },
        { "stubborn", "trap '' TERM; echo $$ > \"$0\"; while :; do sleep 1; done", false, ui::AtProgramEnd::ended },
        { "launcher", "echo $$ > \"$0\"; exec sleep 100000", false, ui::AtProgramEnd::leftRunning },
    };
    for (const auto& helper : helpers)
        ui::DesktopCommand::runInBackground(
            { "sh", "-c", helper.script, (folder / helper.name).string() }, helper.captureOutput,
            [](pf::Result<ui::CommandOutcome>) {}, helper.atEnd);
    // Ending the work before every helper has started would prove nothing about open helpers.
    for (const auto& helper : helpers)
        while (helperIn(folder / helper.name) <= 0)
            ::usleep(10'000);
    pf::DispatchQueue::finishBackgroundWork();
    test::reportToParent("finished");
}

}

TEST(DesktopCommandTest, TheProgramsEndNeverWaitsOnAHelperAndEndsThoseOnlyItWants)
{
    test::TemporaryFolder folder("helpers");
    auto child = test::ChildTest::start(
        "DesktopCommandChild.EndsItsBackgroundWorkWithHelpersOpen", { { "ORVANE_TEST_HELPERS", folder.path() } });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.nextReport(), "finished") << "the background work finished with the helpers open";
    EXPECT_EQ(child.wait(), 0);
    for (const char* ended : { "dialog", "stubborn" }) {
        pid_t pid = helperIn(folder.path() / ended);
        // Checked first because kill with 0 addresses the caller's own process group and would
        // succeed.
        ASSERT_GT(pid, 0) << ended;
        // Signal 0 sends nothing and only asks whether the process exists. One that has ended but
        // was not yet waited for still exists, so this also needs the helper to have been reaped.
        EXPECT_NE(::kill(pid, 0), 0) << ended << " was ended with the program";
    }
    // Meant to outlive the child, so the test has to kill it at the end; left alone it would sleep
    // for more than a day.
    pid_t launcher = helperIn(folder.path() / "launcher");
    ASSERT_GT(launcher, 0);
    EXPECT_EQ(::kill(launcher, 0), 0) << "what a launcher started (the user's browser, say) runs on";
    ::kill(launcher, SIGKILL);
}
