#pragma once

#include "platform/core/Mutex.h"
// The locking annotations clang's -Wthread-safety checks (./orvane check-threads); empty for other compilers.

#if defined(__clang__)
#define ORV_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ORV_THREAD_ANNOTATION(x)
#endif

/// A type that is a lock (pf::Mutex).
#define ORV_CAPABILITY(name) ORV_THREAD_ANNOTATION(capability(name))
/// A type whose objects hold a lock from construction to destruction (pf::MutexLocker).
#define ORV_SCOPED_CAPABILITY ORV_THREAD_ANNOTATION(scoped_lockable)
/// A member only read or written with the lock held.
#define ORV_GUARDED_BY(lock) ORV_THREAD_ANNOTATION(guarded_by(lock))
/// A pointer whose target is only read or written with the lock held.
#define ORV_PT_GUARDED_BY(lock) ORV_THREAD_ANNOTATION(pt_guarded_by(lock))
/// A function called with the locks held, which it leaves held.
#define ORV_REQUIRES(...) ORV_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
/// A function called without the locks, since it takes them itself.
#define ORV_EXCLUDES(...) ORV_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
/// A function that takes the locks (none named: the object's own) and returns with them held.
#define ORV_ACQUIRE(...) ORV_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
/// A function that lets go of the locks held on entry.
#define ORV_RELEASE(...) ORV_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
/// A function that takes the lock when it returns `result`.
#define ORV_TRY_ACQUIRE(...) ORV_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
/// A function that returns only with the lock held, telling the analysis so (a callback that a library runs with
/// its own lock held).
#define ORV_ASSERT_CAPABILITY(...) ORV_THREAD_ANNOTATION(assert_capability(__VA_ARGS__))
/// A function returning the lock named.
#define ORV_RETURN_CAPABILITY(lock) ORV_THREAD_ANNOTATION(lock_returned(lock))
/// A function whose locking the analysis cannot follow; each use says why beside it.
#define ORV_NO_THREAD_SAFETY_ANALYSIS ORV_THREAD_ANNOTATION(no_thread_safety_analysis)
