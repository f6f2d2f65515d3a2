#pragma once
// RunLoop: the main thread's loop of queued closures, deadline submissions and timer firings.

#include "platform/core/Badge.h"
#include "platform/core/ConditionVariable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace pf {

class Clock;
class Timer;

/// Work runs in deadline order and, among equal deadlines, in submission order; a plain post is due at once, so
/// posts keep their order against each other and against submissions due at the same instant. Nothing submitted
/// ever runs inside the call that submitted it. Submitting, waking and waiting for work are thread-safe; running,
/// advancing and replacing the clock are main thread only.
class RunLoop {
public:
    using Closure = std::function<void()>;

    static RunLoop& main();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    /// The clock deadlines are measured on. Replacing it keeps the remaining delay of everything pending.
    std::shared_ptr<Clock> clock() const;
    std::shared_ptr<Clock> setClock(std::shared_ptr<Clock>);
    double now() const;

    void post(Closure);
    /// Due `seconds` after now on the loop's clock; zero, negative or NaN means due at once, after what is already
    /// due.
    void postAfter(double seconds, Closure);

    /// Runs until stop(). A stop() from inside the loop ends it after the running closure returns.
    void run();
    void stop();
    /// Runs everything due by now, including what that work submits for now, and returns how much ran.
    std::size_t runUntilIdle();
    /// For a manual clock only: moves the clock forward `seconds`, stopping at each pending deadline on the way to
    /// run what is due there, so delays and repeating timers fire as if that time had passed.
    void advance(double seconds);
    /// Ends any wait of run() or waitForWork() early, from any thread.
    void wakeUp();
    /// For a caller that runs the loop by hand (a test waiting on other threads, a benchmark's loop): blocks until
    /// something is submitted or wakeUp() is called, work submitted for later falls due (on a clock that advances by
    /// itself), or `maximumSeconds` of real time have passed; returns at once when work is due already. True when
    /// there was or came work, false when the time ran out. Any thread.
    bool waitForWork(double maximumSeconds);
    /// Drops everything pending (a host that tears down, a test fixture between cases) and returns how much.
    std::size_t discardAll();
    std::size_t pendingCount() const;

    /// A host's hook (input polling, a display link) that run() calls once per turn, before it waits; with a hook
    /// installed no wait lasts longer than `maximumWaitSeconds`. An empty hook removes it.
    void setHostHook(Closure hook, double maximumWaitSeconds);

    void scheduleTimer(Badge<Timer>, const std::shared_ptr<Timer>&, double firstDelaySeconds);

private:
    RunLoop();

    struct Key {
        double deadline;
        std::uint64_t sequence;
        bool operator<(const Key& other) const
        {
            return deadline < other.deadline || (deadline == other.deadline && sequence < other.sequence);
        }
    };
    struct Item {
        Closure closure;
        std::weak_ptr<Timer> timer; // Set for a timer firing, in place of the closure.
    };

    void submit(double deadline, Item);
    bool runOneDue();
    void fireTimer(double deadline, const std::shared_ptr<Timer>&);

    mutable pf::Mutex m_mutex;
    pf::ConditionVariable m_wake;
    std::shared_ptr<Clock> m_clock ORV_GUARDED_BY(m_mutex);
    std::map<Key, Item> m_pending ORV_GUARDED_BY(m_mutex);
    std::uint64_t m_nextSequence ORV_GUARDED_BY(m_mutex) { 0 };
    std::uint64_t m_generation ORV_GUARDED_BY(m_mutex) { 0 }; // Changes on every submission and wake.
    bool m_stopRequested ORV_GUARDED_BY(m_mutex) { false };
    bool m_running { false }; // Main thread only.
    Closure m_hostHook; // Main thread only.
    double m_hostMaximumWait { 0 }; // Main thread only.
};

}
