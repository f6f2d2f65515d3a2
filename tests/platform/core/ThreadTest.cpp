#include "platform/core/Thread.h"

#include "platform/core/DispatchQueue.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <memory>
#include <string>

namespace {

TEST(ThreadTest, RunsUnderItsNameAndIsJoinedWhenDestroyedOrMovedOver)
{
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
        bool replaced; // ended by a thread moved over it rather than by its destruction
    };
    const Case cases[] = {
        { "a short name", "orv.test", "orv.test", false },
        { "a name past what the system shows", "orvane.long.thread.name", "orvane.long.thr", false },
        { "a thread moved over it", "orv.first", "orv.first", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto held = std::make_shared<int>(0);
        std::weak_ptr<int> watch = held;
        std::string shown;
        std::latch running(1);
        std::atomic<bool> release { false };
        {
            pf::Thread thread(c.name, [&, held = std::move(held)] {
                char name[16] = {};
                pthread_getname_np(pthread_self(), name, sizeof name);
                shown = name;
                running.count_down();
                release.wait(false);
            });
            running.wait();
            EXPECT_TRUE(thread.joinable());
            EXPECT_FALSE(thread.isCurrent());
            EXPECT_FALSE(watch.expired()) << "the body still runs and holds what it was given";
            release = true;
            release.notify_all();
            if (c.replaced) {
                thread = pf::Thread("orv.second", [] {});
                // The first thread's body has returned and let go of what it held before the move ends.
                EXPECT_TRUE(watch.expired());
            }
        }
        EXPECT_TRUE(watch.expired()) << "the body has returned and let go before the destructor returns";
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ThreadTest, AThreadLetGoFromItsOwnBodyEndsWithoutJoiningItself)
{
    // The owner of a thread may be dropped by the thread itself (a connection's last holder is its own I/O thread).
    std::latch ended(1);
    auto owner = std::make_shared<pf::Thread>();
    auto* raw = owner.get();
    std::atomic<bool> go { false };
    *raw = pf::Thread("orv.self", [&, owner]() mutable {
        go.wait(false);
        EXPECT_TRUE(owner->isCurrent());
        owner.reset(); // the last holder: the thread is destroyed on itself
        ended.count_down();
    });
    owner.reset();
    go = true;
    go.notify_all();
    ended.wait();
    // The next thread started joins the one let go, and itself is joined as usual.
    pf::Thread next("orv.next", [] {});
    next.join();
    EXPECT_FALSE(next.joinable());
}

TEST(ThreadTest, TheEndOfTheProgramAsksItsThreadsToEndAndWaitsForThem)
{
    // In a child process: finishing the background work is for good. Two threads that run until asked to end (one
    // of them owned by something that outlives main, as a static would), one let go from its own body and one
    // nobody holds.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<int> ended { 0 };
            std::atomic<bool> stop { false };
            auto body = [&] {
                stop.wait(false);
                ++ended;
            };
            auto askToEnd = [&] {
                stop = true;
                stop.notify_all();
            };
            pf::Thread owned("orv.owned", body, askToEnd);
            auto* outlivesMain = new pf::Thread("orv.static", body, askToEnd);
            std::latch letGo(1);
            std::latch gone(1);
            auto self = std::make_shared<pf::Thread>();
            *self = pf::Thread("orv.letgo", [&, self]() mutable {
                letGo.wait();
                self.reset();
                gone.count_down();
                stop.wait(false);
                ++ended;
            });
            self.reset();
            pf::Thread::runUnheld("orv.unheld", body);
            letGo.count_down();
            gone.wait();
            pf::DispatchQueue::finishBackgroundWork();
            const bool allEnded = ended == 4 && !owned.joinable() && !outlivesMain->joinable();
            std::exit(allEnded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}
