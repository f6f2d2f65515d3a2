#pragma once
// ConditionVariable: waits for a change made under a pf::Mutex, lets go of it while waiting, holds it on return.

#include "platform/core/Mutex.h"

#include <chrono>
#include <condition_variable>

namespace pf {

/// Waits with a MutexLocker's lock. A predicate given runs with the lock held, so one reading guarded members says
/// so: `[&]() ORV_REQUIRES(m_mutex) { return m_done; }`.
class ConditionVariable {
public:
    ConditionVariable() = default;
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    void notifyOne() noexcept { m_condition.notify_one(); }
    void notifyAll() noexcept { m_condition.notify_all(); }

    /// Waits for a notification (or a spurious wake).
    void wait(MutexLocker& locker)
    {
        Adopted adopted(locker);
        m_condition.wait(adopted.lock);
    }
    // The predicate runs with the locker's lock held, which the analysis cannot name here; it checks the
    // predicate's own ORV_REQUIRES where the predicate is written.
    template <class Predicate> void wait(MutexLocker& locker, Predicate done) ORV_NO_THREAD_SAFETY_ANALYSIS
    {
        Adopted adopted(locker);
        m_condition.wait(adopted.lock, std::move(done));
    }
    /// Waits for a notification or the deadline; false when the deadline passed.
    template <class Clock, class Duration>
    bool waitUntil(MutexLocker& locker, const std::chrono::time_point<Clock, Duration>& deadline)
    {
        Adopted adopted(locker);
        return m_condition.wait_until(adopted.lock, deadline) == std::cv_status::no_timeout;
    }
    /// Waits until `done` holds or the deadline passes; returns what `done` gives last. (Predicate: see wait.)
    template <class Clock, class Duration, class Predicate>
    bool waitUntil(MutexLocker& locker, const std::chrono::time_point<Clock, Duration>& deadline,
        Predicate done) ORV_NO_THREAD_SAFETY_ANALYSIS
    {
        Adopted adopted(locker);
        return m_condition.wait_until(adopted.lock, deadline, std::move(done));
    }
    /// Waits until `done` holds or the time passes; returns what `done` gives last. (Predicate: see wait.)
    template <class Rep, class Period, class Predicate>
    bool waitFor(MutexLocker& locker, const std::chrono::duration<Rep, Period>& time,
        Predicate done) ORV_NO_THREAD_SAFETY_ANALYSIS
    {
        Adopted adopted(locker);
        return m_condition.wait_for(adopted.lock, time, std::move(done));
    }

private:
    /// The locker's lock seen as the standard's unique_lock for the wait, handed back (still held) afterwards.
    struct Adopted {
        explicit Adopted(MutexLocker& locker)
            : lock(locker.mutex({}).native({}), std::adopt_lock)
        {
        }
        // The locker still holds the lock and lets go of it.
        ~Adopted() { lock.release(); }
        std::unique_lock<std::mutex> lock;
    };

    std::condition_variable m_condition;
};

}
