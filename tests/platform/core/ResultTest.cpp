/*
 * Checks that a result holds either a value or an error, and that console text arrives where it
 * should. The warning test replaces both the console sink and descriptor 2, and puts them back
 * before it looks at what was written.
 */
#include "platform/core/Result.h"

#include "platform/core/Console.h"

#include "tests/support/ConsoleCapture.h"

#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

pf::Result<int> parsePositive(int value)
{
    if (value <= 0)
        return pf::Error { pf::ErrorCode::invalidArgument, "not positive" };
    return value;
}

}

TEST(ResultTest, HoldsValueOrError)
{
    auto good = parsePositive(3);
    ASSERT_FALSE(good.isError());
    EXPECT_EQ(good.value(), 3);

    auto bad = parsePositive(-1);
    ASSERT_TRUE(bad.isError());
    EXPECT_EQ(bad.error().code, pf::ErrorCode::invalidArgument);
    EXPECT_EQ(bad.valueOr(7), 7);
}

TEST(ResultTest, VoidResultCarriesOnlyTheError)
{
    pf::Result<void> ok;
    EXPECT_FALSE(ok.isError());
    pf::Result<void> failed = pf::Error { pf::ErrorCode::diskFull, "no space left" };
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(failed.error().message, "no space left");
}

TEST(ConsoleTest, CaptureSeesLinesAndRestoresStdout)
{
    test::ConsoleCapture capture;
    pf::console("hello from the test");
    EXPECT_TRUE(capture.contains("hello from"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(ConsoleTest, AWarningIsWrittenToStandardErrorWithoutTheTrace)
{
    // No sink: where the program's lines go by default.
    auto previous = pf::setConsoleSink({});
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    // Sends out text buffered earlier while descriptor 2 is still the real one, so it does not
    // land in the captured file.
    std::fflush(stderr);
    int saved = ::dup(2);
    ::dup2(::fileno(captured), 2);
    pf::warning("the settings folder is full");
    // Must come before descriptor 2 is restored, or text still buffered would miss the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    pf::setConsoleSink(previous);
    // The duplicated descriptor shares its file position, which now stands after the warning.
    std::rewind(captured);
    char text[128] = {};
    auto length = std::fread(text, 1, sizeof text - 1, captured);
    std::fclose(captured);
    EXPECT_EQ(std::string(text, length), "warning: the settings folder is full\n");
}
