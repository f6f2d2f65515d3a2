/*
 * Drives the main run loop through ordering, timers, clock changes, stopping and waiting. Most
 * tests put a ManualRunLoop in place first, so time moves when the test advances it and deadlines
 * can be compared exactly. The two tests on the real clock discard leftover work instead and check
 * that time passes by itself. Callbacks record what ran in local strings, counters and flags,
 * which are compared once the loop has been driven.
 */
#include "platform/core/RunLoop.h"

#include "platform/core/Assert.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(RunLoopTest, RunsWorkInDeadlineThenSubmissionOrder)
{
    enum class Kind { post, after };
    struct Submission {
        Kind kind;
        char name;
        double seconds;
    };
    struct Case {
        std::vector<Submission> submissions;
        double advanceSeconds;
        std::string expected;
        const char* why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the third case a is due at 2, b at 1 and c at 0, so advancing by 2 runs c, b, a. In the
    // fourth, b, c and d count as due at the moment they are submitted, which places them between
    // the posts a and e.
    const Case cases[] = {
        { { { Kind::post, 'a', 0 }, { Kind::post, 'b', 0 }, { Kind::post, 'c', 0 } }, 0, "abc",
            "posts are first in, first out" },
        { { { Kind::after, 'a', 1 }, { Kind::after, 'b', 1 } }, 1, "ab", "equal deadlines keep submission order" },
        { { { Kind::after, 'a', 2 }, { Kind::after, 'b', 1 }, { Kind::post, 'c', 0 } }, 2, "cba",
            "earlier deadlines first" },
        { { { Kind::post, 'a', 0 }, { Kind::after, 'b', 0 }, { Kind::after, 'c', -1 }, { Kind::after, 'd', nan },
              { Kind::post, 'e', 0 } },
            0, "abcde", "zero, negative and NaN delays are due at once, after what is already queued" },
        { { { Kind::after, 'a', 5 }, { Kind::post, 'b', 0 } }, 4.999, "b", "work not yet due waits" },
        { { { Kind::after, 'a', std::numeric_limits<double>::infinity() } }, 1e6, "",
            "an infinite delay never comes due" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::ManualRunLoop loop;
        std::string order;
        for (const auto& submission : c.submissions) {
            // The name is copied into the closure because the work runs later, after this loop has
            // moved on.
            auto record = [&order, name = submission.name] { order += name; };
            if (submission.kind == Kind::post)
                pf::RunLoop::main().post(record);
            else
                pf::RunLoop::main().postAfter(submission.seconds, record);
        }
        EXPECT_EQ(order, "") << "nothing runs inside the submitting call";
        loop.advance(c.advanceSeconds);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(RunLoopTest, WorkSubmittedByRunningWorkWaitsForItsTurn)
{
    test::ManualRunLoop loop;
    std::string order;
    pf::RunLoop::main().post([&] {
        pf::RunLoop::main().post([&] { order += 'c'; });
        pf::RunLoop::main().postAfter(0, [&] { order += 'd'; });
        order += 'a';
    });
    pf::RunLoop::main().post([&] { order += 'b'; });
    // The count includes c and d, submitted while a was running, so one call also drains work that
    // other work adds.
    EXPECT_EQ(loop.runUntilIdle(), 4u);
    EXPECT_EQ(order, "abcd");
}

TEST(RunLoopTest, AdvanceStopsAtEachDeadlineOnTheWay)
{
    test::ManualRunLoop loop(100);
    std::vector<double> seen;
    auto& main = pf::RunLoop::main();
    main.postAfter(3, [&] { seen.push_back(main.now()); });
    main.postAfter(1, [&] {
        seen.push_back(main.now());
        // Submitted at 101 for 102: still inside the same advance.
        main.postAfter(1, [&] { seen.push_back(main.now()); });
    });
    // Time goes to 101, 102 and 103 in turn rather than straight to 105, so each callback reads
    // its own deadline from now().
    loop.advance(5);
    EXPECT_EQ(seen, (std::vector<double> { 101, 102, 103 }));
    EXPECT_EQ(loop.now(), 105);
}

TEST(RunLoopTest, ReplacingTheClockKeepsTheRemainingDelay)
{
    test::ManualRunLoop loop(1000);
    bool ran = false;
    pf::RunLoop::main().postAfter(5, [&] { ran = true; });
    auto other = pf::ManualClock::create(0);
    // At 1000 the work was due at 1005. The new clock starts at 0, so the five seconds left must
    // become a deadline of 5: 4.9 falls short and 5.1 passes it. With the deadline kept at 1005,
    // the work would not run here.
    auto previous = pf::RunLoop::main().setClock(other);
    pf::RunLoop::main().advance(4.9);
    EXPECT_FALSE(ran);
    pf::RunLoop::main().advance(0.2);
    EXPECT_TRUE(ran);
    // The main loop is shared between tests, so the clock that was replaced goes back.
    pf::RunLoop::main().setClock(previous);
}

TEST(RunLoopTest, RepeatingTimerFiresAtEachIntervalUntilInvalidated)
{
    test::ManualRunLoop loop(0);
    std::vector<double> firings;
    // A quarter is exact in binary, so 0.25, 0.5 and 0.75 can be compared without a tolerance.
    auto timer = pf::Timer::scheduled(0.25, pf::Timer::Repeats::yes, [&](pf::Timer& self) {
        firings.push_back(pf::RunLoop::main().now());
        // Invalidates the timer from inside its own callback. The advance below has room for many
        // more firings, yet none may follow the third.
        if (firings.size() == 3)
            self.invalidate();
    });
    loop.advance(0.2);
    EXPECT_TRUE(firings.empty());
    loop.advance(10);
    EXPECT_EQ(firings, (std::vector<double> { 0.25, 0.5, 0.75 }));
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoopTest, OneShotTimerFiresOnceAndIsSpent)
{
    test::ManualRunLoop loop(0);
    int count = 0;
    // The handle has to be kept even where it is not used to stop the timer, since a timer ends
    // when its last owner lets go.
    auto timer = pf::Timer::scheduled(1, pf::Timer::Repeats::no, [&](pf::Timer&) { ++count; });
    EXPECT_TRUE(timer->isValid());
    loop.advance(5);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoopTest, TimerStopsWhenInvalidatedOrWhenItsLastOwnerLetsGo)
{
    test::ManualRunLoop loop(0);
    int invalidatedCount = 0;
    int droppedCount = 0;
    auto invalidated = pf::Timer::scheduled(1, pf::Timer::Repeats::yes, [&](pf::Timer&) { ++invalidatedCount; });
    auto dropped = pf::Timer::scheduled(1, pf::Timer::Repeats::yes, [&](pf::Timer&) { ++droppedCount; });
    // Fires at 1 and at 2: a deadline that equals the end of the advance is included.
    loop.advance(2);
    EXPECT_EQ(invalidatedCount, 2);
    EXPECT_EQ(droppedCount, 2);
    invalidated->invalidate();
    dropped.reset();
    loop.advance(5);
    EXPECT_EQ(invalidatedCount, 2);
    EXPECT_EQ(droppedCount, 2);
}

TEST(RunLoopTest, TinyTimerIntervalsCannotStarveTheLoop)
{
    test::ManualRunLoop loop(0);
    int count = 0;
    auto timer = pf::Timer::scheduled(0, pf::Timer::Repeats::yes, [&](pf::Timer&) { ++count; });
    EXPECT_EQ(loop.runUntilIdle(), 0u) << "the first firing is an interval away";
    // An interval of 0 is raised to a small minimum. Ten firings in this time mean about 0.0001 s:
    // the tenth falls at 0.001 and an eleventh would fall at 0.0011. Stopping halfway between them
    // keeps rounding in the deadlines from changing the count.
    loop.advance(0.00105);
    EXPECT_EQ(count, 10);
}

TEST(RunLoopTest, RunReturnsAfterStopFromInsideOrFromAnotherThread)
{
    test::ManualRunLoop loop;
    auto& main = pf::RunLoop::main();
    std::string order;
    main.post([&] {
        order += 'a';
        main.post([&] {
            order += 'b';
            main.stop();
        });
    });
    // Queued before the loop runs, so it comes ahead of b, which a submits during the run.
    main.post([&] { order += 'c'; });
    main.run();
    EXPECT_EQ(order, "acb");

    bool ranFromThread = false;
    std::thread other([&] {
        // The body runs on the thread that is inside run(), so the flag needs no atomic. The post
        // may arrive before run() starts or while it waits.
        main.post([&] {
            ranFromThread = true;
            main.stop();
        });
    });
    // The stop that ended the first run must not carry over, or this call would return before the
    // thread's work ran.
    main.run();
    other.join();
    EXPECT_TRUE(ranFromThread);
}

TEST(RunLoopTest, RunCallsTheHostHookEachTurnBeforeWaiting)
{
    test::ManualRunLoop loop;
    auto& main = pf::RunLoop::main();
    std::string order;
    main.post([&] { order += 'a'; });
    main.setHostHook(
        [&] {
            order += 'h';
            main.stop();
        },
        0.5);
    main.run();
    // The hook refers to locals of this test and the main loop outlives them, so it is removed
    // before they go.
    main.setHostHook({}, 0);
    EXPECT_EQ(order, "ah");
}

TEST(RunLoopTest, RunWakesForADeadlineOnTheRealClock)
{
    pf::markMainThread();
    auto& main = pf::RunLoop::main();
    // Work left by an earlier test could run here, or stop the loop too soon.
    main.discardAll();
    // A manual clock would never reach the deadline by itself, and run() would not return.
    ASSERT_TRUE(main.clock()->advancesByItself());
    double start = main.now();
    double ranAt = 0;
    main.postAfter(0.02, [&] {
        ranAt = main.now();
        main.stop();
    });
    main.run();
    // Checks a lower bound alone, because a busy machine may wake the loop late.
    EXPECT_GE(ranAt - start, 0.02);
}

TEST(RunLoopTest, WaitingForWorkOnTheRealClockEndsWhenWorkPostedForLaterFallsDue)
{
    pf::markMainThread();
    auto& main = pf::RunLoop::main();
    main.discardAll();
    ASSERT_TRUE(main.clock()->advancesByItself());
    bool ran = false;
    main.postAfter(0.02, [&] { ran = true; });
    // The bound is only a safety net: a wait that slept through the deadline would run out and say no work came.
    EXPECT_TRUE(main.waitForWork(60));
    main.runUntilIdle();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(main.waitForWork(0.001)) << "nothing more is pending";
}

TEST(RunLoopTest, WaitingForWorkEndsWhenWorkIsDueOrAnotherThreadSubmits)
{
    test::ManualRunLoop loop;
    auto& main = pf::RunLoop::main();
    EXPECT_FALSE(main.waitForWork(0.001)) << "nothing came";
    main.postAfter(1, [] {});
    EXPECT_FALSE(main.waitForWork(0.001)) << "work due later on the manual clock is no work yet";
    main.post([] {});
    EXPECT_TRUE(main.waitForWork(0)) << "work due already";
    // Runs the two empty pieces of work, so that the wait below can end only through what the
    // thread posts.
    loop.advance(1);

    bool ran = false;
    std::thread other([&] { main.post([&] { ran = true; }); });
    // Posted before the wait or during it, either way the wait ends with work; the bound is only a safety net.
    EXPECT_TRUE(main.waitForWork(60));
    other.join();
    loop.runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST(RunLoopTest, DiscardAllDropsPendingWork)
{
    test::ManualRunLoop loop;
    bool ran = false;
    pf::RunLoop::main().post([&] { ran = true; });
    pf::RunLoop::main().postAfter(1, [&] { ran = true; });
    EXPECT_EQ(pf::RunLoop::main().pendingCount(), 2u);
    EXPECT_EQ(pf::RunLoop::main().discardAll(), 2u);
    // Goes past the later deadline, so work that was dropped can be told from work that is still
    // waiting.
    loop.advance(2);
    EXPECT_FALSE(ran);
}

}
