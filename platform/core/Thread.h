#pragma once
// Thread: a thread of one's own, named to the system and always joined.

#include <functional>
#include <memory>
#include <string>

namespace pf {

/// Runs a body on a thread of its own, named `name` to the system (the first 15 bytes, as `top` and `gdb` show it).
/// Destroying it waits for the body to end; one destroyed on its own thread (its owner let go from the body) is
/// joined later instead: by the next thread started, or at the end. Threads given `askToEnd` are ended as the
/// program ends, before the statics they use are torn down: pf::DispatchQueue::finishBackgroundWork() calls
/// `askToEnd` (on the main thread, while the body may still run) and waits for each body to return; the threads
/// let go on their own threads are waited for then too. Moving one hands the running thread over.
class Thread {
public:
    using Closure = std::function<void()>;

    Thread() = default;
    Thread(std::string name, Closure body, Closure askToEnd = {});
    ~Thread();
    Thread(Thread&&) noexcept;
    /// Waits for the thread held before (as join() does), then takes the other's.
    Thread& operator=(Thread&&) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Runs `body` on a thread nobody holds (one that ends a thing from outside it): joined like one let go.
    static void runUnheld(std::string name, Closure body);

    /// Waits for the body to return; nothing when no thread is held. Joining the calling thread is a programmer
    /// error.
    void join();
    /// Whether a thread is held that has not been joined.
    bool joinable() const;
    /// Whether the calling code runs on this thread.
    bool isCurrent() const;

    struct State;

private:
    /// Joins, or on the thread itself leaves the thread to be joined later.
    void release();

    std::shared_ptr<State> m_state;
};

}
