/*
 * Checks that a locker and the waits of a condition variable keep one rule: the mutex is held
 * whenever control is back in the locker's scope, and is free once that scope ends. Each check
 * asks freeElsewhere(), which tries the mutex from a second thread, so the answer doesn't depend
 * on what the asking thread holds. The waits that end at once run from a table. The wait that
 * needs a real wake-up uses two atomics to hold the waiter still while the test looks.
 */
#include "platform/core/Mutex.h"

#include "platform/core/ConditionVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// Whether another thread finds the mutex free (and lets go of it again at once).
bool freeElsewhere(pf::Mutex& mutex)
{
    // A plain bool is enough, as join() ends the only thread that writes it before it is read.
    bool taken = false;
    std::thread([&] {
        if (mutex.tryLock()) {
            taken = true;
            mutex.unlock();
        }
    }).join();
    return taken;
}

TEST(ConditionVariableTest, EachWayOfWaitingReturnsWithTheLockHeldAndTheScopeLetsGoOfIt)
{
    // Every wait that ends at once (its predicate met, or its deadline past) hands the lock back to the locker, which
    // still lets go of it once, at the end of its scope.
    struct Case {
        const char* what;
        bool expected;
        bool (*wait)(pf::ConditionVariable&, pf::MutexLocker&);
    };
    const Case cases[] = {
        { "a predicate met", true,
            [](pf::ConditionVariable& c, pf::MutexLocker& l) {
                c.wait(l, [] { return true; });
                return true;
            } },
        { "a deadline past", false,
            [](pf::ConditionVariable& c, pf::MutexLocker& l) {
                return c.waitUntil(l, std::chrono::steady_clock::now() - std::chrono::seconds(1));
            } },
        { "a deadline past, its predicate not met", false,
            [](pf::ConditionVariable& c, pf::MutexLocker& l) {
                return c.waitUntil(l, std::chrono::steady_clock::now() - std::chrono::seconds(1), [] { return false; });
            } },
        { "no time, its predicate not met", false,
            [](pf::ConditionVariable& c, pf::MutexLocker& l) {
                return c.waitFor(l, std::chrono::seconds(0), [] { return false; });
            } },
        { "no time, its predicate met", true,
            [](pf::ConditionVariable& c, pf::MutexLocker& l) {
                return c.waitFor(l, std::chrono::seconds(0), [] { return true; });
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Mutex mutex;
        pf::ConditionVariable condition;
        {
            pf::MutexLocker lock(mutex);
            EXPECT_EQ(c.wait(condition, lock), c.expected);
            EXPECT_FALSE(freeElsewhere(mutex));
        }
        EXPECT_TRUE(freeElsewhere(mutex));
    }
}

TEST(ConditionVariableTest, AWaiterWokenByAChangeMadeUnderTheLockSeesItAndHoldsTheLock)
{
    pf::Mutex mutex;
    pf::ConditionVariable condition;
    int value = 0;
    std::atomic<bool> woken { false };
    std::atomic<bool> release { false };
    int seen = 0;
    std::thread waiter([&] {
        pf::MutexLocker lock(mutex);
        // The predicate runs with the mutex held. It also covers the case where the test's thread
        // sets value and notifies before the waiter gets here: the wait then returns without
        // needing that notification.
        condition.wait(lock, [&]() ORV_REQUIRES(mutex) { return value == 1; });
        seen = value;
        woken = true;
        woken.notify_all();
        // Blocks with the mutex still held, so that the test can find it taken.
        release.wait(false);
    });
    {
        pf::MutexLocker lock(mutex);
        value = 1;
        condition.notifyAll();
    }
    // seen is a plain int. It may be read after this wait because the waiter writes it before it
    // stores true in woken.
    woken.wait(false);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(freeElsewhere(mutex)) << "the waiter holds the lock until its scope ends";
    // This has to come before join(), or both threads would wait for each other.
    release = true;
    release.notify_all();
    waiter.join();
    EXPECT_TRUE(freeElsewhere(mutex));
}

TEST(MutexLockerTest, ALockerLetGoOfAndTakenAgainOrAdoptedLetsGoOfItsLockOnce)
{
    pf::Mutex mutex;
    {
        pf::MutexLocker lock(mutex);
        lock.unlock();
        EXPECT_TRUE(freeElsewhere(mutex));
        lock.lock();
        EXPECT_FALSE(freeElsewhere(mutex));
    }
    EXPECT_TRUE(freeElsewhere(mutex));
    {
        pf::MutexLocker lock(mutex);
        lock.unlock();
    }
    EXPECT_TRUE(freeElsewhere(mutex));
    if (mutex.tryLock()) {
        EXPECT_FALSE(freeElsewhere(mutex));
        // The lock from tryLock() passes to the locker, which doesn't lock again but does unlock
        // at the end of this block.
        pf::MutexLocker adopted(mutex, std::adopt_lock);
    } else {
        ADD_FAILURE() << "the free mutex could not be taken";
    }
    EXPECT_TRUE(freeElsewhere(mutex));
}

}
