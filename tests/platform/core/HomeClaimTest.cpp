/*
 * Exercises the claim that lets one program at a time hold a home folder, while later ones hand it
 * their files over a socket or learn that the home is in use. Where a real second process is
 * needed, second() starts the HomeClaimChild test with its instructions in environment variables.
 * That child reports its outcome and message first and, if asked to be outlived, the process id of
 * its fork. Files handed over reach the serve callback only once the test runs m_loop. A home
 * stays held for as long as the attempt's claim object lives, so tests keep attempts in local
 * variables or let them go on purpose.
 */
#include "platform/core/HomeClaim.h"

#include "tests/support/ChildTest.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using pf::HomeClaim;

// The names travel as the first word of the child's report, which the tests cut at the first
// space, so none may contain one. The switch has no default, which lets a compiler point out an
// outcome added later without a name.
const char* outcomeName(HomeClaim::Outcome outcome)
{
    switch (outcome) {
    case HomeClaim::Outcome::claimed:
        return "claimed";
    case HomeClaim::Outcome::handedOver:
        return "handedOver";
    case HomeClaim::Outcome::inUse:
        return "inUse";
    }
    return "?";
}

}

// Run by the tests below as a second program on their home: claims it, handing over the file named, says what
// came of it, and when it holds the home, waits there (to be killed).
TEST(HomeClaimChild, ClaimsTheHome)
{
    // In an ordinary run of the suite no home is named for this test, and a successful claim would
    // leave it waiting forever.
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the home claim tests only";
    std::vector<std::string> files;
    if (const char* file = std::getenv("ORVANE_TEST_HAND_OVER"))
        files.emplace_back(file);
    auto attempt = HomeClaim::claim(std::getenv("ORVANE_TEST_CLAIMED_HOME"), files);
    // Outlived, it takes hand-overs, and a process of its own that shares its open files (the lock, the listening
    // socket) stands for a program being torn down after a kill: the holder the lock names is gone, yet the kernel
    // has not let go of its files.
    bool outlived = std::getenv("ORVANE_TEST_OUTLIVED_BY") && attempt.outcome == HomeClaim::Outcome::claimed
        && !attempt.claim->serve([](std::vector<std::string>) {}).isError();
    // Sent before any waiting starts, as the parent blocks on this report. A claim with an empty
    // message still ends in a space, so the parent's cut at the first space works.
    test::reportToParent(std::string(outcomeName(attempt.outcome)) + " " + attempt.message);
    // Returning ends the child by itself, which is what lets the parent's wait() see exit code 0
    // after a hand-over.
    if (attempt.outcome != HomeClaim::Outcome::claimed)
        return;
    if (outlived) {
        // The fork inherits the open descriptors and only waits, so they stay open after its
        // parent is killed. The test ends it separately, by the process id reported below.
        pid_t remnant = ::fork();
        if (remnant == 0)
            for (;;)
                ::pause();
        test::reportToParent(std::to_string(remnant));
    }
    // pause() returns after a handled signal, hence the loop.
    for (;;)
        ::pause();
}

namespace {

class HomeClaimTest : public ::testing::Test {
protected:
    // Starts the child on this test's home. The child looks only at whether
    // ORVANE_TEST_OUTLIVED_BY is present, so it is left out rather than set to a "no" value when
    // not wanted.
    test::ChildTest second(std::optional<std::string> file = {}, bool outlived = false)
    {
        std::vector<std::pair<std::string, std::string>> environment { { "ORVANE_TEST_CLAIMED_HOME",
            m_home.path().string() } };
        if (file)
            environment.emplace_back("ORVANE_TEST_HAND_OVER", *file);
        if (outlived)
            environment.emplace_back("ORVANE_TEST_OUTLIVED_BY", "1");
        return test::ChildTest::start("HomeClaimChild.ClaimsTheHome", environment);
    }

    test::TempHome m_home;
    test::ManualRunLoop m_loop;
};

}

TEST_F(HomeClaimTest, ASecondProgramHandsItsFileToTheFirstAndEnds)
{
    auto first = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed) << first.message;
    std::vector<std::vector<std::string>> taken;
    ASSERT_FALSE(first.claim->serve([&](std::vector<std::string> files) { taken.push_back(files); }).isError());

    // Nothing creates this file: only its path travels, so the hand-over is tested without opening
    // anything.
    auto child = second("/somewhere/Colleague.OrvaneData");
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->substr(0, report->find(' ')), "handedOver") << *report;
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(taken.empty()) << "the file is opened on the main queue, not on the socket's thread";
    // The callback given to serve runs here, on the test's own thread, so the vector it fills
    // needs no lock.
    m_loop.runUntilIdle();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], std::vector<std::string> { "/somewhere/Colleague.OrvaneData" });

    // The first still holds the home: another launch without a file only has it show itself.
    auto another = HomeClaim::claim(m_home.path(), {});
    EXPECT_EQ(another.outcome, HomeClaim::Outcome::handedOver) << another.message;
    EXPECT_FALSE(another.claim);
}

TEST_F(HomeClaimTest, WhatCannotBeHandedOverFindsTheHomeInUse)
{
    // This claim never calls serve, so it holds the home but does not listen, which is what the
    // second case relies on.
    auto first = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed);
    struct Case {
        const char* why;
        std::vector<std::string> files;
        const char* said;
    };
    // The last case fails before any sending: a line break in a name would make one path read as
    // two. Its wording, "cannot be", sets it apart from the "could not be" of a hand-over that was
    // tried.
    const Case cases[] = {
        { "nothing to hand over", {}, "already running" },
        { "the first takes no hand-overs", { "/tmp/look.png" }, "could not be handed to it" },
        { "a name that would split the request", { "two\nlines" }, "cannot be handed to it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Made by the process that already holds the home, so the lock must keep out a second
        // claim even within one process.
        auto attempt = HomeClaim::claim(m_home.path(), c.files);
        EXPECT_EQ(attempt.outcome, HomeClaim::Outcome::inUse);
        EXPECT_FALSE(attempt.claim);
        EXPECT_NE(attempt.message.find(c.said), std::string::npos) << attempt.message;
        // The test process is itself the holder here, so its own id is the one expected.
        EXPECT_NE(attempt.message.find(std::to_string(::getpid())), std::string::npos) << "names who holds it";
    }
}

TEST_F(HomeClaimTest, AProgramKilledWhileHoldingTheHomeLetsGoOfIt)
{
    auto child = second();
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->substr(0, report->find(' ')), "claimed") << *report;
    // The child holds the home without serving, so this launch is refused rather than handed over.
    // It also proves the lock was in force before the kill.
    EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::inUse);
    ASSERT_TRUE(child.kill());

    auto next = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(next.outcome, HomeClaim::Outcome::claimed) << next.message;
    ASSERT_FALSE(next.claim->serve([](std::vector<std::string>) {}).isError())
        << "the socket the killed one left is replaced";
}

TEST_F(HomeClaimTest, AHomeWhoseHolderWasKilledIsTakenOnceTheKernelLetsGoNotRefused)
{
    auto child = second({}, true);
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->substr(0, report->find(' ')), "claimed") << *report;
    auto remnant = child.nextReport();
    ASSERT_TRUE(remnant);
    // This second report comes only if the child both claimed the home and began to serve, so
    // receiving it also confirms that the setup worked.
    pid_t remnantPid = std::stoi(*remnant);
    ASSERT_TRUE(child.kill());

    // The launch finds the lock held and the holder gone; the lock goes once the last of the holder's files
    // closes, whenever that is.
    auto next = std::async(std::launch::async, [&] { return HomeClaim::claim(m_home.path(), {}); });
    ::kill(remnantPid, SIGKILL);
    // The claim may begin before or after the remnant dies, as the two race; either order must end
    // in a claim. Refusing as soon as the lock is found held would fail whenever the claim came
    // first.
    auto attempt = next.get();
    ASSERT_EQ(attempt.outcome, HomeClaim::Outcome::claimed) << attempt.message;
    ASSERT_FALSE(attempt.claim->serve([](std::vector<std::string>) {}).isError());

    // A live holder that answers is still handed the launch.
    auto another = HomeClaim::claim(m_home.path(), {});
    EXPECT_EQ(another.outcome, HomeClaim::Outcome::handedOver) << another.message;
}

TEST_F(HomeClaimTest, TheHomeIsFreeOnceItsClaimEnds)
{
    {
        // Lives only to the closing brace, where its claim ends; the checks after the block depend
        // on that.
        auto first = HomeClaim::claim(m_home.path(), {});
        ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed);
        ASSERT_FALSE(first.claim->serve([](std::vector<std::string>) {}).isError());
    }
    EXPECT_FALSE(std::filesystem::exists(HomeClaim::socketPath(m_home.path())));
    // The claim is a temporary, let go again at the end of this statement.
    EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::claimed);
}

TEST_F(HomeClaimTest, ALaunchWithoutAFileAsksTheRunningProgramToShowItself)
{
    auto first = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed) << first.message;
    std::vector<std::vector<std::string>> taken;
    ASSERT_FALSE(first.claim->serve([&](std::vector<std::string> files) { taken.push_back(files); }).isError());

    auto child = second();
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->substr(0, report->find(' ')), "handedOver") << *report;
    EXPECT_EQ(child.wait(), 0);
    m_loop.runUntilIdle();
    ASSERT_EQ(taken.size(), 1u) << "the running program hears of the launch, to bring its window up";
    // A launch without a file arrives as a call with an empty list, not as no call, so a serve
    // callback must accept an empty list.
    EXPECT_TRUE(taken[0].empty());
}

TEST_F(HomeClaimTest, AHomeOthersMayChangeIsNotUsed)
{
    namespace fs = std::filesystem;
    auto precious = m_home.path() / "precious.txt";
    // The path where the claim keeps its lock file, used here to plant links before the claim gets
    // to it.
    auto lock = m_home.path() / ".orvane-instance.lock";
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* said;
    };
    // The plants are functions, run later in the loop, because a hard link needs precious.txt to
    // exist already and each round must spoil only one thing.
    const Case cases[] = {
        { "a lock file linked to another file", [&] { fs::create_symlink(precious, lock); },
            "is a symbolic link; remove it" },
        { "a lock file hard-linked to another file", [&] { fs::create_hard_link(precious, lock); },
            "is not a plain file of this user's" },
        { "a home everyone may write in", [&] { fs::permissions(m_home.path(), fs::perms::all); }, "chmod go-w" },
        { "its Library folder everyone may write in",
            [&] {
                fs::create_directories(m_home.path() / "Library");
                fs::permissions(m_home.path() / "Library", fs::perms::all);
            },
            "chmod go-w" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block closes the stream, so the text is in the file before the plant and the
            // claim. Each round writes it afresh, so damage in one cannot hide in the next.
            std::ofstream out(precious);
            out << "the user's own words\n";
        }
        c.plant();
        auto attempt = HomeClaim::claim(m_home.path(), {});
        EXPECT_EQ(attempt.outcome, HomeClaim::Outcome::inUse) << attempt.message;
        EXPECT_FALSE(attempt.claim);
        EXPECT_NE(attempt.message.find(c.said), std::string::npos) << attempt.message;
        std::ifstream in(precious);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, "the user's own words\n") << "the file the lock was linked to is untouched";
        // Mended as the message says, the home is used again.
        std::error_code ignored;
        // Removes the link itself and not the file it leads to. The error code form does not
        // throw, as the rounds that plant no link may have no lock file.
        fs::remove(lock, ignored);
        fs::permissions(m_home.path(), fs::perms::owner_all);
        if (fs::exists(m_home.path() / "Library"))
            fs::permissions(m_home.path() / "Library", fs::perms::owner_all);
        EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::claimed);
        // The successful claim may leave a lock file behind, and creating the next round's link
        // would throw if something stood at that path.
        fs::remove(lock, ignored);
    }
}

TEST_F(HomeClaimTest, ASocketPutInThePlaceOfTheRunningProgramsGetsNothing)
{
    // The program holding the home, which takes no hand-overs itself.
    auto holder = second();
    auto report = holder.nextReport();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->substr(0, report->find(' ')), "claimed") << *report;

    // Another process listens where the holder's socket would be, and answers as the holder would.
    auto path = HomeClaim::socketPath(m_home.path());
    int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and its last byte is never written, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding works because this holder never serves and so has put no socket at the path.
    // Listening starts before the thread and the claim, so an early connection waits in the queue
    // instead of being refused.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    std::string heard;
    // Answers "ok" before reading anything, so a claim that went by the reply alone would go on to
    // send the path. It then gathers whatever comes until the other side closes.
    std::thread impostor([&] {
        int peer = ::accept(listening, nullptr, nullptr);
        if (peer < 0)
            return;
        (void)!::send(peer, "ok\n", 3, MSG_NOSIGNAL);
        char buffer[256];
        for (ssize_t got; (got = ::read(peer, buffer, sizeof buffer)) > 0;)
            heard.append(buffer, size_t(got));
        ::close(peer);
    });

    auto attempt = HomeClaim::claim(m_home.path(), { "/somewhere/Colleague.OrvaneData" });
    EXPECT_EQ(attempt.outcome, HomeClaim::Outcome::inUse) << "not handed over: " << attempt.message;
    EXPECT_NE(attempt.message.find("could not be handed to it"), std::string::npos) << attempt.message;
    // The text checked above also appears when a holder merely takes no hand-overs; this word
    // shows that the socket's owner was found to be the wrong one.
    EXPECT_NE(attempt.message.find("replaced"), std::string::npos) << attempt.message;
    ::shutdown(listening, SHUT_RDWR); // An impostor nobody called stops waiting.
    // Joining first makes reading heard below free of a race, and keeps the descriptor open until
    // the thread has finished with it.
    impostor.join();
    ::close(listening);
    EXPECT_EQ(heard, "") << "the file's path was not sent to it";
    // The holder waits forever once it has the home, so the test has to end it.
    ASSERT_TRUE(holder.kill());
}
