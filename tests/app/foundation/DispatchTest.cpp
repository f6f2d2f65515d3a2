/*
 * Checks on which thread, in what order and at what time the dispatch helpers run their closures.
 * A manual run loop stands in for the main queue and its clock moves only when told to, so delays
 * are tested without waiting. Background closures run on real threads, and latches, atomics or
 * runMainLoopUntil have to bring them together with the test before results are read.
 */
#include "app/foundation/Dispatch.h"

#include "platform/core/Assert.h"
#include "platform/core/RunLoop.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <string>
#include <thread>

namespace {

// Sleeps in the main run loop until the condition holds, looking again whenever work is submitted to the loop.
void runMainLoopUntil(const std::function<bool()>& condition)
{
    auto& main = pf::RunLoop::main();
    main.setHostHook(
        [&] {
            if (condition())
                main.stop();
        },
        60);
    main.run();
    // Removes the hook before returning, because it holds references to the condition and to this
    // function's locals.
    main.setHostHook({}, 0);
}

// The first closure writes a and b in one go. By then c is already queued, so d, with its zero
// delay, and e line up behind it.
TEST(DispatchTest, MainQueueHelpersNeverRunInline)
{
    test::ManualRunLoop loop;
    std::string order;
    orv::mainThread([&] {
        order += 'a';
        orv::delay(0, [&] { order += 'd'; });
        orv::mainThread([&] { order += 'e'; });
        order += 'b';
    });
    orv::mainQueue([&] { order += 'c'; });
    EXPECT_EQ(order, "");
    loop.runUntilIdle();
    EXPECT_EQ(order, "abcde") << "work submitted from main-queue work runs after it has returned";
}

TEST(DispatchTest, DelayRunsAtItsDeadline)
{
    test::ManualRunLoop loop(0);
    std::string order;
    orv::delay(2, [&] { order += 'b'; });
    orv::delay(1, [&] { order += 'a'; });
    // A negative delay counts as already due, so this runs at the first advance, ahead of the
    // earlier submissions.
    orv::delay(-3, [&] { order += '0'; });
    loop.advance(0.5);
    EXPECT_EQ(order, "0");
    loop.advance(0.5);
    EXPECT_EQ(order, "0a");
    loop.advance(1);
    EXPECT_EQ(order, "0ab");
}

TEST(DispatchTest, BackgroundWorkRunsOffTheMainThread)
{
    pf::markMainThread();
    std::latch done(1);
    // Starts as true so that the check fails unless the closure has really stored its own answer.
    std::atomic<bool> onMain { true };
    orv::backGroundThread(0, [&] {
        onMain = pf::isMainThread();
        done.count_down();
    });
    done.wait();
    EXPECT_FALSE(onMain.load());
}

TEST(DispatchTest, CompletionRunsOnMainItsDelayAfterTheBackgroundWorkEnds)
{
    struct Case {
        double workSeconds;
        double delaySeconds;
        bool withBackground;
        const char* why;
    };
    const Case cases[] = {
        { 0, 2, false, "no background closure: the completion two seconds after the call" },
        { 5, 1, true, "five seconds of work then one second of delay: six seconds after the call" },
        { 0, 0, true, "no delay: at the main queue's next turn" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::ManualRunLoop loop(0);
        // Atomic because the background thread writes it; the two results below are written by the
        // completion, which is expected on the main thread.
        std::atomic<bool> workDone { false };
        bool ranOnMain = false;
        double ranAt = -1;
        std::function<void()> background;
        if (c.withBackground) {
            background = [&] {
                loop.clock().advance(c.workSeconds); // The work takes this long.
                workDone = true;
            };
        }
        orv::backGroundThread(c.delaySeconds, background, [&] {
            ranOnMain = pf::isMainThread();
            ranAt = pf::RunLoop::main().now();
        });
        // The hand-over is either waiting for its deadline or, without a delay, has already run.
        runMainLoopUntil([&] { return pf::RunLoop::main().pendingCount() > 0 || ranAt >= 0; });
        EXPECT_EQ(workDone.load(), c.withBackground);
        double expectedAt = c.workSeconds + c.delaySeconds;
        if (c.delaySeconds > 0) {
            // Stops a millisecond short: with 5 seconds of work and 1 of delay the clock goes from
            // 5 to 5.999, and the completion must not have run.
            loop.advance(expectedAt - loop.now() - 0.001);
            EXPECT_EQ(ranAt, -1);
        }
        loop.advance(expectedAt - loop.now());
        EXPECT_TRUE(ranOnMain);
        EXPECT_EQ(ranAt, expectedAt);
    }
}

// Each closure waits for the other to arrive, so running them one after the other would hang here
// rather than fail a check.
TEST(DispatchTest, BackgroundClosuresOfTwoCallsMayOverlap)
{
    std::latch bothRunning(2);
    std::latch done(2);
    for (int i = 0; i < 2; ++i) {
        orv::backGroundThread(0, [&] {
            bothRunning.arrive_and_wait();
            done.count_down();
        });
    }
    done.wait();
    SUCCEED();
}

}
