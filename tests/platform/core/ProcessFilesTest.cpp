/*
 * Checks the readers of the kernel's per-process files at two levels. The parsing functions get
 * texts built here, so odd names, missing fields and numbers out of range can be tried without a
 * process that has them. The last test then reads the real files of this process and of a forked
 * child, at each stage of the child's life. Failures are told apart by code: malformed for text
 * that doesn't parse, notFound for a key, file or process that isn't there, and invalidArgument
 * for an impossible process id.
 */
#include "platform/core/ProcessFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A stat line as the kernel writes it, with the fields this system reads given and the rest as a sleeping shell's.
std::string statLine(const std::string& name, const std::string& state, const std::string& flags = "4194560",
    const std::string& userTicks = "250", const std::string& systemTicks = "50",
    const std::string& startTicks = "12345")
{
    // The name goes in unescaped, so a test can put blanks, parentheses or line breaks into it. An
    // empty state leaves two blanks in a row after the name.
    return "4242 (" + name + ") " + state + " 1 4242 4242 34816 -1 " + flags + " 1801 0 3 0 " + userTicks + " "
        + systemTicks + " 0 0 20 0 1 0 " + startTicks
        + " 9097216 1143 18446744073709551615 1 1 0 0 0 0 65536 4 65538 0 0 0 17 3 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

// A failure with the code given; what was read instead is shown when there is none.
template <class T> void expectRefused(const pf::Result<T>& result, pf::ErrorCode code)
{
    // The value is streamed only when the assertion fails, that is when the result does hold one.
    // A failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(result.isError()) << result.value();
    EXPECT_EQ(result.error().code, code) << result.error();
}

}

TEST(ProcessFilesTest, StatFieldsAreCountedFromTheEndOfTheName)
{
    struct Case {
        std::string text;
        pf::ProcessStat expected;
        const char* why;
    };
    // These are the defaults of statLine() at 100 ticks a second: 250 / 100 = 2.5, 50 / 100 = 0.5
    // and 12345 / 100 = 123.45.
    const pf::ProcessStat sleeping {
        .state = 'S', .flags = 4194560, .userSeconds = 2.5, .systemSeconds = 0.5, .startedSecondsSinceBoot = 123.45
    };
    auto with = [&](char state, std::uint64_t flags) {
        auto stat = sleeping;
        stat.state = state;
        stat.flags = flags;
        return stat;
    };
    // The name ends at the last closing parenthesis. With the name "a b) R 1 2" the line reads
    // "4242 (a b) R 1 2) S 1 ...", and stopping at the first one would give state R in place of S.
    const Case cases[] = {
        { statLine("orvane", "S"), sleeping, "a plain name" },
        { statLine("a b) R 1 2", "S"), sleeping, "a name with spaces, a parenthesis and what looks like fields" },
        { statLine("((x", "S"), sleeping, "a name of opening parentheses" },
        { statLine(")", "S"), sleeping, "a name that is a closing parenthesis" },
        { statLine("", "S"), sleeping, "an empty name" },
        { statLine("two\nlines", "S"), sleeping, "a name with a line break" },
        { statLine("orvane", "Z", "4227084"), with('Z', 4227084), "ended, not yet waited for" },
        { statLine("orvane", "R", "0"), with('R', 0), "running, no flags" },
        { statLine("orvane", "S", "4194560", "0", "0", "0"), { .state = 'S', .flags = 4194560 }, "no time yet" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto stat = pf::parseProcessStat(c.text, 100);
        ASSERT_FALSE(stat.isError()) << stat.error();
        EXPECT_EQ(stat.value(), c.expected);
    }
    // The same line with 1000 ticks a second: 0.25 s of user time and 0.05 s of system time make
    // 0.3 s.
    auto fast = pf::parseProcessStat(statLine("orvane", "S"), 1000);
    ASSERT_FALSE(fast.isError()) << fast.error();
    EXPECT_DOUBLE_EQ(fast.value().processorSeconds(), 0.3) << "the times are in the clock ticks given";
}

TEST(ProcessFilesTest, AStatLineMissingOrMisshapenFieldsIsRefused)
{
    const std::string whole = statLine("orvane", "S");
    struct Case {
        std::string text;
        const char* why;
    };
    // The cut text ends in "250 50": both times are there, but the start time that comes later in
    // the line is not, and a part of a stat is not returned. The count of 23 digits is beyond 64
    // bits, which hold 20 digits at most, and must be refused, not wrapped or clamped.
    const Case cases[] = {
        { "", "an empty file" },
        { "4242 orvane S 1 4242", "no parentheses around the name" },
        { "4242 (orvane S 1 4242 4242 34816 -1 4194560 1801 0 3 0 250 50 0 0 20 0 1 0 12345", "no end to the name" },
        { ") 4242 (orvane S", "the parentheses the wrong way round" },
        { whole.substr(0, whole.find(" 0 0 20 ")), "cut short after the times" },
        { statLine("orvane", ""), "no state" },
        { statLine("orvane", "SZ"), "a state of two letters" },
        { statLine("orvane", "1"), "a state that is no letter" },
        { "4242 (orvane)S 1 4242 4242 34816 -1 4194560 1801 0 3 0 250 50 0 0 20 0 1 0 12345",
            "no blank after the name" },
        { statLine("orvane", "S", "-1"), "negative flags" },
        { statLine("orvane", "S", "4194560", "2.5"), "a time that is not a count of ticks" },
        { statLine("orvane", "S", "4194560", "250", "99999999999999999999999"), "a time past any count" },
        { statLine("orvane", "S", "4194560", "250", "50", "12345x"), "a start with something after it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto stat = pf::parseProcessStat(c.text, 100);
        expectRefused(stat, pf::ErrorCode::malformed);
    }
}

TEST(ProcessFilesTest, AProcessIsEndingOnceEndedDeadOrFlaggedAsExiting)
{
    struct Case {
        char state;
        std::uint64_t flags;
        bool ending;
        const char* why;
    };
    // The exiting flag is the bit 0x4. The two 'D' rows differ in that bit only, 0x400040 against
    // 0x400044, and so have different answers. The rows for 'X' and 'x' have no flags, so there
    // the state alone decides.
    const Case cases[] = {
        { 'S', 0x400100, false, "sleeping" },
        { 'R', 0, false, "running" },
        { 'D', 0x400040, false, "waiting on a device" },
        { 'Z', 0x400104, true, "ended, not yet waited for" },
        { 'X', 0, true, "dead" },
        { 'x', 0, true, "dead, as older kernels wrote it" },
        { 'D', 0x400044, true, "still letting go of its memory, the exiting flag set" },
        { 'R', 0x4, true, "the exiting flag alone" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ((pf::ProcessStat { .state = c.state, .flags = c.flags }).isEnding(), c.ending);
    }
}

TEST(ProcessFilesTest, AStatusFieldIsTheValueOfTheLineWithItsKey)
{
    // The text mixes what a reader of these lines has to cope with: tabs and runs of blanks before
    // a value, a key given twice, a key with nothing after it, and a last line without a line
    // break.
    const std::string status = "Name:\tmy program\nUmask:\t0022\nState:\tS (sleeping)\nTracerPid:\t0\n"
                               "Uid:\t1000\t1000\t1000\t1000\nVmHWM:\t   51200 kB\nVmRSS:\t   40960 kB\n"
                               "Threads:\t12\nThreads:\t13\nEmpty:\nspeculation:\tthread vulnerable\nLast: 7";
    struct Case {
        std::string key;
        std::string field;
        std::optional<std::uint64_t> number;
        const char* why;
    };
    // The field is the text after the colon without the blanks in front of it, while blanks and
    // tabs inside it stay. The number is read in base ten even with leading zeros, so "0022" is 22
    // and not the octal 18. One unit may follow it, as in "51200 kB".
    const Case cases[] = {
        { "Name", "my program", std::nullopt, "a value with a blank inside" },
        { "State", "S (sleeping)", std::nullopt, "a value that is more than a count" },
        { "TracerPid", "0", 0, "a count" },
        { "Umask", "0022", 22, "a count written with leading zeros" },
        { "VmHWM", "51200 kB", 51200, "a count and its unit" },
        { "Uid", "1000\t1000\t1000\t1000", std::nullopt, "four counts are not one" },
        { "Threads", "12", 12, "the first of two lines with the key" },
        { "Empty", "", std::nullopt, "a key with no value" },
        { "Last", "7", 7, "the last line, with no line break after it" },
        { "speculation", "thread vulnerable", std::nullopt, "a key in lower case" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto field = pf::statusField(status, c.key);
        ASSERT_FALSE(field.isError()) << field.error();
        EXPECT_EQ(field.value(), c.field);
        auto number = pf::statusNumber(status, c.key);
        if (c.number) {
            ASSERT_FALSE(number.isError()) << number.error();
            EXPECT_EQ(number.value(), *c.number);
        } else {
            // The key was found, so the error is about its value: malformed, where an absent key
            // gives notFound. Callers can tell the two apart.
            expectRefused(number, pf::ErrorCode::malformed);
        }
    }
    // A key is the whole of what comes before the colon, in its case.
    for (const char* missing : { "Vm", "Thread", "Tracer", "VmSwap", "name", "my program" }) {
        // "Vm", "Thread" and "Tracer" are only beginnings of keys that are there, "name" differs
        // in case, and "my program" is a value. A plain search of the text would find most of
        // them.
        SCOPED_TRACE(missing);
        expectRefused(pf::statusField(status, missing), pf::ErrorCode::notFound);
        expectRefused(pf::statusNumber(status, missing), pf::ErrorCode::notFound);
    }
}

TEST(ProcessFilesTest, AStatusCountIsAWholeUnsignedNumber)
{
    // A unit is accepted only after the number and only as the end of the value, so "12 kB more"
    // and "kB 12" both fail.
    for (const char* value :
        { "-3", "many", "12x", "1.5", "+4", "99999999999999999999999", "12 kB more", "kB 12", "12 13" }) {
        SCOPED_TRACE(value);
        auto number = pf::statusNumber("Threads:\t" + std::string(value) + "\n", "Threads");
        expectRefused(number, pf::ErrorCode::malformed);
    }
}

TEST(ProcessFilesTest, IoCountersAreReadByName)
{
    const std::string io = "rchar: 8123\nwchar: 512\nsyscr: 31\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: 8192\n"
                           "cancelled_write_bytes: 0\n";
    auto counters = pf::parseProcessIo(io);
    ASSERT_FALSE(counters.isError()) << counters.error();
    // The names are easy to mix up: readBytes comes from rchar and storageReadBytes from
    // read_bytes, and likewise for writing. Each count in the text is different, so a swapped pair
    // would show.
    EXPECT_EQ(counters.value(),
        (pf::ProcessIo { .readBytes = 8123,
            .writtenBytes = 512,
            .readCalls = 31,
            .writeCalls = 4,
            .storageReadBytes = 4096,
            .storageWrittenBytes = 8192 }));
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        { "", "an empty file" },
        { "wchar: 512\nsyscr: 31\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: 8192\n", "the bytes read missing" },
        { "rchar 8123\nwchar: 512\nsyscr: 31\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: 8192\n", "a key's colon gone" },
        { "rchar: 8123\nwchar: 512\nsyscr: 31\nsyscw: -4\nread_bytes: 4096\nwrite_bytes: 8192\n", "a negative count" },
        { "rchar: 8123\nwchar: 512\nsyscr: 31\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: \n", "a count left empty" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto parsed = pf::parseProcessIo(c.text);
        // A missing line is malformed here, not notFound as it is for a single status key, because
        // the counters are returned together or not at all.
        expectRefused(parsed, pf::ErrorCode::malformed);
    }
}

TEST(ProcessFilesTest, TheResidentSizeIsTheSecondCountOfPages)
{
    struct Case {
        std::string text;
        std::optional<std::uint64_t> bytes;
        const char* why;
    };
    // The size is the second count times the page size given: 1143 * 4096 = 4681728 bytes. The
    // first count never enters the result, but it must be there for the second to be in its place.
    const Case cases[] = {
        { "2221 1143 987 239 0 155 0\n", 1143 * 4096, "the kernel's seven counts" },
        { "2221 0 0 0 0 0 0\n", 0, "nothing resident" },
        { "2221 1143", 1143 * 4096, "the two counts read, with no line break" },
        { "2221\n", std::nullopt, "the resident count missing" },
        { "", std::nullopt, "an empty file" },
        { "2221 -1 0\n", std::nullopt, "a negative count" },
        { "size resident\n", std::nullopt, "words, not counts" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto bytes = pf::parseResidentBytes(c.text, 4096);
        if (c.bytes) {
            ASSERT_FALSE(bytes.isError()) << bytes.error();
            EXPECT_EQ(bytes.value(), *c.bytes);
        } else {
            expectRefused(bytes, pf::ErrorCode::malformed);
        }
    }
}

// The files of this process and of a child, as the kernel has them: read whole, and said to be gone once the child
// has been waited for.
TEST(ProcessFilesTest, TheKernelsFilesOfALiveAnEndedAndAGoneProcess)
{
    auto own = pf::processStat();
    ASSERT_FALSE(own.isError()) << own.error();
    EXPECT_EQ(own.value().state, 'R') << "this process runs as it reads its own stat";
    EXPECT_FALSE(own.value().isEnding());
    auto byId = pf::processStat(::getpid());
    ASSERT_FALSE(byId.isError()) << byId.error();
    // Only the start time is compared, as it is fixed for the life of a process. The processor
    // times may grow between the two reads.
    EXPECT_EQ(byId.value().startedSecondsSinceBoot, own.value().startedSecondsSinceBoot);

    auto threads = pf::processStatusNumber("Threads");
    ASSERT_FALSE(threads.isError()) << threads.error();
    EXPECT_GE(threads.value(), 1u);
    auto resident = pf::processResidentBytes();
    ASSERT_FALSE(resident.isError()) << resident.error();
    EXPECT_GT(resident.value(), 0u);
    // Taken before the status file is read, so that the growth up to ioAfter includes that read.
    // The comparison is "at least", since other reads in between, such as those of the io file
    // itself, may be counted too.
    auto ioBefore = pf::processIo();
    ASSERT_FALSE(ioBefore.isError()) << ioBefore.error();
    auto status = pf::readProcessFile("status");
    ASSERT_FALSE(status.isError()) << status.error();
    auto ioAfter = pf::processIo();
    ASSERT_FALSE(ioAfter.isError()) << ioAfter.error();
    EXPECT_GE(ioAfter.value().readBytes, ioBefore.value().readBytes + status.value().size())
        << "what the read of the status file gave is counted";

    // A file that gives no size is still read to its bound only.
    expectRefused(pf::readProcessFile("status", 16), pf::ErrorCode::malformed);
    expectRefused(pf::readProcessFile("no-such-file"), pf::ErrorCode::notFound);
    // Neither 0 nor a negative number names a single process, so these are errors of the caller,
    // not processes that are gone.
    expectRefused(pf::processStat(0), pf::ErrorCode::invalidArgument);
    expectRefused(pf::processStat(-1), pf::ErrorCode::invalidArgument);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit(), which skips the exit handlers and the flushing of stdio buffers
    // it has copied from the test program. Output could otherwise appear twice.
    if (child == 0)
        ::_exit(0);
    // Waited for without being reaped: the child is then ended, its stat still there.
    siginfo_t info {};
    // This blocks until the child has ended, so the state read next can't still be a running one.
    // WNOWAIT leaves the child to be waited for again.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    auto ended = pf::processStat(child);
    ASSERT_FALSE(ended.isError()) << ended.error();
    EXPECT_EQ(ended.value().state, 'Z');
    EXPECT_TRUE(ended.value().isEnding());
    int exited = 0;
    // This wait does reap the child. Its directory under /proc goes with it, and the same call
    // that gave 'Z' now gives notFound.
    ASSERT_EQ(::waitpid(child, &exited, 0), child);
    auto gone = pf::processStat(child);
    expectRefused(gone, pf::ErrorCode::notFound);
}
