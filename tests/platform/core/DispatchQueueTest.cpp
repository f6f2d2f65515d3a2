#include "platform/core/DispatchQueue.h"

#include "platform/core/Assert.h"
#include "platform/core/RunLoop.h"
#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <signal.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(DispatchQueueTest, MainQueueRunsOnTheRunLoopNeverInline)
{
    test::ManualRunLoop loop;
    std::vector<int> order;
    pf::DispatchQueue::main().async([&] { order.push_back(1); });
    pf::DispatchQueue::main().asyncAfter(2, [&] { order.push_back(3); });
    pf::DispatchQueue::main().async([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    loop.runUntilIdle();
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
    loop.advance(1.999);
    EXPECT_EQ(order.size(), 2u) << "the main queue's delays follow the run loop's clock";
    loop.advance(0.001);
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}

TEST(DispatchQueueTest, GlobalQueueRunsConcurrentlyOffTheMainThread)
{
    pf::markMainThread();
    // Each closure waits for the other: this only ends when both run at the same time.
    std::latch bothRunning(2);
    std::latch done(2);
    std::atomic<int> onMain { 0 };
    for (int i = 0; i < 2; ++i) {
        pf::DispatchQueue::global().async([&] {
            onMain += pf::isMainThread() ? 1 : 0;
            bothRunning.arrive_and_wait();
            done.count_down();
        });
    }
    done.wait();
    EXPECT_EQ(onMain.load(), 0);
}

TEST(DispatchQueueTest, SerialQueueRunsOneAtATimeInSubmissionOrder)
{
    auto queue = pf::DispatchQueue::createSerial("test.serial");
    EXPECT_EQ(queue->label(), "test.serial");
    constexpr int count = 200;
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running { 0 };
    std::atomic<int> mostAtOnce { 0 };
    std::latch done(count);
    for (int i = 0; i < count; ++i) {
        queue->async([&, i] {
            int now = ++running;
            int seen = mostAtOnce.load();
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) { }
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            --running;
            done.count_down();
        });
    }
    done.wait();
    std::vector<int> expected(count);
    for (int i = 0; i < count; ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(mostAtOnce.load(), 1);
}

TEST(DispatchQueueTest, SubmittingFromTheQueueItselfRunsLater)
{
    auto queue = pf::DispatchQueue::createSerial("test.reentrant");
    std::latch done(1);
    std::vector<char> order; // Only touched on the serial queue.
    queue->async([&] {
        queue->async([&] {
            order.push_back('b');
            done.count_down();
        });
        order.push_back('a');
    });
    done.wait();
    EXPECT_EQ(order, (std::vector<char> { 'a', 'b' }));
}

TEST(DispatchQueueTest, PendingWorkKeepsASerialQueueAlive)
{
    std::latch done(2);
    {
        auto queue = pf::DispatchQueue::createSerial("test.dropped");
        queue->async([&] { done.count_down(); });
        queue->asyncAfter(0.01, [&] { done.count_down(); });
    }
    done.wait();
    SUCCEED();
}

TEST(DispatchQueueTest, BackgroundDelaysRunNoSooner)
{
    std::latch done(1);
    auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ranAt;
    pf::DispatchQueue::global().asyncAfter(0.02, [&] {
        ranAt = std::chrono::steady_clock::now();
        done.count_down();
    });
    done.wait();
    EXPECT_GE(ranAt - start, std::chrono::milliseconds(20));
}

TEST(DispatchQueueTest, CompletionPostedBackToMainRunsAfterItsBackgroundWork)
{
    test::ManualRunLoop loop;
    std::atomic<bool> backgroundDone { false };
    bool completionSawWork = false;
    bool completionOnMain = false;
    pf::DispatchQueue::global().async([&] {
        backgroundDone = true;
        pf::DispatchQueue::main().async([&] {
            completionSawWork = backgroundDone.load();
            completionOnMain = pf::isMainThread();
            pf::RunLoop::main().stop();
        });
    });
    // The loop sleeps until the hand-over arrives.
    pf::RunLoop::main().run();
    EXPECT_TRUE(completionSawWork);
    EXPECT_TRUE(completionOnMain);
}

TEST(DispatchQueueTest, SyncWaitsForTheWorkOnTheQueue)
{
    auto queue = pf::DispatchQueue::createSerial("test.sync");
    std::vector<int> order; // Touched on the serial queue, then read after sync() has returned.
    bool ranOnQueue = false;
    queue->async([&] { order.push_back(1); });
    queue->sync([&] {
        order.push_back(2);
        ranOnQueue = queue->isCurrent();
    });
    EXPECT_EQ(order, (std::vector<int> { 1, 2 })) << "sync() returns after the work queued before it";
    EXPECT_TRUE(ranOnQueue);
    EXPECT_FALSE(queue->isCurrent());

    bool globalRan = false;
    pf::DispatchQueue::global().sync([&] { globalRan = true; });
    EXPECT_TRUE(globalRan);
}

TEST(DispatchQueueTest, MainQueueSyncFromTheBackgroundRunsOnTheMainThread)
{
    test::ManualRunLoop loop;
    EXPECT_TRUE(pf::DispatchQueue::main().isCurrent());
    std::atomic<bool> ranOnMain { false };
    std::thread worker([&] {
        pf::DispatchQueue::main().sync([&] { ranOnMain = pf::isMainThread(); });
        pf::DispatchQueue::main().async([] { pf::RunLoop::main().stop(); });
    });
    pf::RunLoop::main().run();
    worker.join();
    EXPECT_TRUE(ranOnMain.load());
}

TEST(DispatchQueueDeathTest, SyncOntoTheRunningQueueIsAProgrammerError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto queue = pf::DispatchQueue::createSerial("test.deadlock");
            queue->sync([&] { queue->sync([] {}); });
        },
        "would wait forever");
}

TEST(DispatchQueueDeathTest, ExitJoinsThePoolAndDropsWorkNotYetDue)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::latch started(1);
            auto queue = pf::DispatchQueue::createSerial("test.exit");
            queue->async([&] { started.count_down(); });
            queue->async([] {});
            pf::DispatchQueue::global().asyncAfter(3600, [] { std::abort(); });
            queue->asyncAfter(3600, [] { std::abort(); });
            started.wait();
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}

}

/// Whether the pool is stopping: then a probe's work is dropped at once, letting go of what it holds before
/// async() returns without having run; before, it waits its turn holding it, or runs.
static bool probeIsDropped()
{
    auto ran = std::make_shared<std::atomic<bool>>(false);
    pf::DispatchQueue::createSerial("test.probe")->async([ran] { *ran = true; });
    // Only this function holds the flag now: the work is gone, and it did not run.
    return ran.use_count() == 1 && !*ran;
}

TEST(DispatchQueueTest, FinishingBackgroundWorkWaitsForWhatRunsAndDropsTheRest)
{
    // In a child process: the pool stays stopped for the rest of the program. The child starts afresh: one forked
    // from a process whose pool threads hold locks could wait on them for ever.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> finished { false };
            std::atomic<bool> release { false };
            std::latch started(1);
            pf::DispatchQueue::global().async([&] {
                started.count_down();
                // Still running when the pool is told to finish: let go only once it is stopping.
                release.wait(false);
                finished = true;
            });
            started.wait();
            std::thread releaser([&] {
                while (!probeIsDropped())
                    std::this_thread::yield();
                release = true;
                release.notify_all();
            });
            pf::DispatchQueue::finishBackgroundWork();
            releaser.join();
            bool finishedFirst = finished;
            // Work that comes later is dropped at once: what it holds is let go before async() returns.
            auto token = std::make_shared<int>(0);
            std::weak_ptr<int> later = token;
            pf::DispatchQueue::global().async([token] { std::abort(); });
            token.reset();
            std::exit(finishedFirst && later.expired() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DispatchQueueTest, WhatIsToEndWithTheBackgroundWorkRunsBeforeThePoolStopsLatestFirst)
{
    // A library's own threads must end before static teardown as the pool's do; given too late, it ends at once.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<std::string> ran;
            auto note = [&](const char* what) { ran.push_back(probeIsDropped() ? "after the pool stopped" : what); };
            pf::DispatchQueue::whenFinishingBackgroundWork([&] { note("given first"); });
            pf::DispatchQueue::whenFinishingBackgroundWork([&] { note("given second"); });
            const bool waited = ran.empty();
            pf::DispatchQueue::finishBackgroundWork();
            pf::DispatchQueue::whenFinishingBackgroundWork([&] { ran.push_back("given after"); });
            const auto expected = std::vector<std::string>({ "given second", "given first", "given after" });
            std::exit(waited && ran == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DispatchQueueTest, WorkOfASerialQueueThatCanNoLongerRunLetsGoOfTheQueuesOwner)
{
    // Pending work that holds the owner of its own queue (a session encoding on its queue, say) would keep both
    // alive for good once the pool no longer runs it. Whether the work waited in the pool when it stopped or came
    // after, the owner goes with its last outside holder.
    struct Owner {
        std::shared_ptr<pf::DispatchQueue> queue = pf::DispatchQueue::createSerial("test.owner");
    };
    // Each child starts afresh rather than forked from a process whose pool threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool waitingInThePool : { true, false }) {
        SCOPED_TRACE(waitingInThePool ? "queued in the pool as it stopped" : "queued after it stopped");
        EXPECT_EXIT(
            {
                auto owner = std::make_shared<Owner>();
                std::weak_ptr<Owner> weak = owner;
                std::atomic<bool> release { false };
                std::thread releaser;
                if (waitingInThePool) {
                    // Every thread of the pool busy, so the queue's turn waits in the pool until it stops.
                    unsigned threads = unsigned(std::max(2, pf::DispatchQueue::processorCount()));
                    std::latch busy(threads);
                    for (unsigned i = 0; i < threads; ++i)
                        pf::DispatchQueue::global().async([&] {
                            busy.count_down();
                            release.wait(false);
                        });
                    busy.wait();
                    owner->queue->async([owner] { std::abort(); });
                    // The busy threads are let go once the pool is stopping.
                    releaser = std::thread([&] {
                        while (!probeIsDropped())
                            std::this_thread::yield();
                        release = true;
                        release.notify_all();
                    });
                    pf::DispatchQueue::finishBackgroundWork();
                    releaser.join();
                } else {
                    pf::DispatchQueue::finishBackgroundWork();
                    owner->queue->async([owner] { std::abort(); });
                }
                owner.reset();
                std::exit(weak.expired() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(DispatchQueueTest, ConcurrentPerformRunsEveryIndexOnceAndReturnsWhenAllHaveRun)
{
    struct Case {
        int count;
        int helpers;
        const char* why;
    };
    const Case cases[] = {
        { 64, 7, "helpers and the caller share the indices" },
        { 5, 0, "without helpers the caller runs them all" },
        { 3, 16, "no more helpers than indices left for them" },
        { 0, 4, "nothing to run" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::atomic<int>> runs(size_t(std::max(c.count, 1)));
        std::atomic<bool> onCaller { false };
        auto caller = std::this_thread::get_id();
        pf::DispatchQueue::concurrentPerform(c.count, c.helpers, [&](int index) {
            if (std::this_thread::get_id() == caller)
                onCaller = true;
            ++runs[size_t(index)];
        });
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[size_t(i)], 1) << i;
        // With helpers, how the indices fall between them and the caller is the scheduler's business (on a busy
        // machine the helpers may take them all); without, the caller must run each one.
        if (c.helpers == 0) {
            EXPECT_EQ(onCaller.load(), c.count > 0) << "the caller runs them when no helper may";
        }
    }
}

TEST(DispatchQueueTest, ConcurrentPerformFromABusyPoolStillEnds)
{
    // Every pool thread waits inside its own concurrentPerform: none is free to help, so each caller does its own.
    int threads = int(std::max(2u, std::thread::hardware_concurrency()));
    std::atomic<int> ran { 0 };
    std::latch finished(threads);
    for (int t = 0; t < threads; ++t) {
        pf::DispatchQueue::global().async([&] {
            pf::DispatchQueue::concurrentPerform(8, 8, [&](int) { ++ran; });
            finished.count_down();
        });
    }
    finished.wait();
    EXPECT_EQ(ran.load(), threads * 8);
}

// A library's watcher process forked from the program (the test bus's, say) that ends through exit() must not wait on
// the conditions the parent's pool threads wait on: they were never carried into the child.
TEST(DispatchQueueTest, AForkedChildEndingThroughExitDoesNotWaitForItsParentsThreads)
{
    std::latch ran(1);
    pf::DispatchQueue::global().async([&] { ran.count_down(); });
    ran.wait();
    pf::DispatchQueue::global().asyncAfter(3600, [] {}); // The scheduler waits on its condition too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        std::exit(0);
    int status = 0;
    pid_t ended = 0;
    // Not a timing: the bound only keeps a child that hangs from holding the suite.
    for (int tries = 0; tries < 6000 && ended == 0; ++tries) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the child hung in the pool's teardown";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
