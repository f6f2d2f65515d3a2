#include "platform/core/HomeClaim.h"

#include "tests/support/ChildTest.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using pf::HomeClaim;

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
    if (!test::isChildTest())
        GTEST_SKIP() << "run by the home claim tests only";
    std::vector<std::string> files;
    if (const char* file = std::getenv("ORVANE_TEST_HAND_OVER"))
        files.emplace_back(file);
    auto attempt = HomeClaim::claim(std::getenv("ORVANE_TEST_CLAIMED_HOME"), files);
    test::reportToParent(std::string(outcomeName(attempt.outcome)) + " " + attempt.message);
    if (attempt.outcome == HomeClaim::Outcome::claimed)
        for (;;)
            ::pause();
}

namespace {

class HomeClaimTest : public ::testing::Test {
protected:
    test::ChildTest second(std::optional<std::string> file = {})
    {
        std::vector<std::pair<std::string, std::string>> environment { { "ORVANE_TEST_CLAIMED_HOME",
            m_home.path().string() } };
        if (file)
            environment.emplace_back("ORVANE_TEST_HAND_OVER", *file);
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

    auto child = second("/somewhere/Colleague.OrvaneData");
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->substr(0, report->find(' ')), "handedOver") << *report;
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(taken.empty()) << "the file is opened on the main queue, not on the socket's thread";
    m_loop.runUntilIdle();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], std::vector<std::string> { "/somewhere/Colleague.OrvaneData" });

    // The first still holds the home: another launch finds it in use.
    EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::inUse);
}

TEST_F(HomeClaimTest, WhatCannotBeHandedOverFindsTheHomeInUse)
{
    auto first = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed);
    struct Case {
        const char* why;
        std::vector<std::string> files;
        const char* said;
    };
    const Case cases[] = {
        { "nothing to hand over", {}, "already running" },
        { "the first takes no hand-overs", { "/tmp/look.png" }, "could not be handed to it" },
        { "a name that would split the request", { "two\nlines" }, "cannot be handed to it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto attempt = HomeClaim::claim(m_home.path(), c.files);
        EXPECT_EQ(attempt.outcome, HomeClaim::Outcome::inUse);
        EXPECT_FALSE(attempt.claim);
        EXPECT_NE(attempt.message.find(c.said), std::string::npos) << attempt.message;
        EXPECT_NE(attempt.message.find(std::to_string(::getpid())), std::string::npos) << "names who holds it";
    }
}

TEST_F(HomeClaimTest, AProgramKilledWhileHoldingTheHomeLetsGoOfIt)
{
    auto child = second();
    auto report = child.nextReport();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->substr(0, report->find(' ')), "claimed") << *report;
    EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::inUse);
    ASSERT_TRUE(child.kill());

    auto next = HomeClaim::claim(m_home.path(), {});
    ASSERT_EQ(next.outcome, HomeClaim::Outcome::claimed) << next.message;
    ASSERT_FALSE(next.claim->serve([](std::vector<std::string>) {}).isError())
        << "the socket the killed one left is replaced";
}

TEST_F(HomeClaimTest, TheHomeIsFreeOnceItsClaimEnds)
{
    {
        auto first = HomeClaim::claim(m_home.path(), {});
        ASSERT_EQ(first.outcome, HomeClaim::Outcome::claimed);
        ASSERT_FALSE(first.claim->serve([](std::vector<std::string>) {}).isError());
    }
    EXPECT_FALSE(std::filesystem::exists(HomeClaim::socketPath(m_home.path())));
    EXPECT_EQ(HomeClaim::claim(m_home.path(), {}).outcome, HomeClaim::Outcome::claimed);
}
