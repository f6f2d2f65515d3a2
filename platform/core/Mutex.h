#pragma once
// Mutex: the program's one lock, with the scoped MutexLocker that takes it; both checked by clang's -Wthread-safety.

#include "platform/core/Badge.h"
#include "platform/core/ThreadSafety.h"

#include <mutex>

namespace pf {

class ConditionVariable;

/// A lock members name with ORV_GUARDED_BY. Taken through MutexLocker; lock() and unlock() are for the places
/// where a scope does not fit.
class ORV_CAPABILITY("mutex") Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() ORV_ACQUIRE() { m_mutex.lock(); }
    void unlock() ORV_RELEASE() { m_mutex.unlock(); }
    /// Takes the lock only when nobody holds it, and says whether it did.
    bool tryLock() ORV_TRY_ACQUIRE(true) { return m_mutex.try_lock(); }

    std::mutex& native(Badge<ConditionVariable>) { return m_mutex; }

private:
    std::mutex m_mutex;
};

/// Holds a Mutex for its scope; unlock() and lock() let go of it and take it again within the scope. A function
/// handed a locker that lets go of it says ORV_RELEASE(locker).
class ORV_SCOPED_CAPABILITY ORV_CAPABILITY("mutex locker") MutexLocker {
public:
    explicit MutexLocker(Mutex& mutex) ORV_ACQUIRE(mutex)
        : m_mutex(mutex)
    {
        mutex.lock();
    }
    /// Takes over a lock the caller already holds (one Mutex::tryLock() took).
    MutexLocker(Mutex& mutex, std::adopt_lock_t) ORV_REQUIRES(mutex)
        : m_mutex(mutex)
    {
    }
    ~MutexLocker() ORV_RELEASE()
    {
        if (m_held)
            m_mutex.unlock();
    }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

    void unlock() ORV_RELEASE()
    {
        m_held = false;
        m_mutex.unlock();
    }
    void lock() ORV_ACQUIRE()
    {
        m_mutex.lock();
        m_held = true;
    }

    Mutex& mutex(Badge<ConditionVariable>) { return m_mutex; }

private:
    Mutex& m_mutex;
    bool m_held { true };
};

}
