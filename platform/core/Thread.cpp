/*
 * Starts each body on a std::thread whose State is shared between the owning Thread and a
 * process-wide registry. An owner that lets go from another thread waits in join(), while one that
 * lets go from inside the body moves the State to the registry's letGo list, which the next
 * constructor or endAll() joins. Threads with an askToEnd closure are also listed in
 * endedAtFinish, so that the finish hook can ask them to end. Waits happen without the registry's
 * mutex, because an ending body may need it.
 */
#include "platform/core/Thread.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

struct Thread::State {
    pf::Mutex joinMutex;
    std::thread thread ORV_GUARDED_BY(joinMutex);
    std::thread::id id;
    Closure askToEnd;
    std::atomic<bool> returned { false };
    std::atomic<bool> joined { false };

    // A second caller blocks on the mutex until the first has joined, then finds the thread no
    // longer joinable and returns.
    void join()
    {
        pf::MutexLocker lock(joinMutex);
        if (thread.joinable())
            thread.join();
        joined = true;
    }
};

namespace {

/// The threads the end of the program waits for. Never destroyed: a thread may be let go during static teardown.
struct Registry {
    pf::Mutex mutex;
    std::vector<std::shared_ptr<Thread::State>> endedAtFinish ORV_GUARDED_BY(mutex);
    std::vector<std::shared_ptr<Thread::State>> letGo ORV_GUARDED_BY(mutex);

    static Registry& shared()
    {
        static Registry& s_registry = *new Registry;
        return s_registry;
    }

    /// Joins the threads let go whose bodies have returned (they are about to end, so this waits barely at all).
    void joinReturned()
    {
        std::vector<std::shared_ptr<Thread::State>> returned;
        {
            pf::MutexLocker lock(mutex);
            // Running threads stay in front in their old order; the returned ones gather at the
            // tail, to be joined after the lock is dropped.
            auto ended = std::stable_partition(letGo.begin(), letGo.end(), [](auto& s) { return !s->returned; });
            returned.assign(std::make_move_iterator(ended), std::make_move_iterator(letGo.end()));
            letGo.erase(ended, letGo.end());
        }
        for (auto& state : returned)
            state->join();
    }

    void endAll()
    {
        std::vector<std::shared_ptr<Thread::State>> running;
        {
            pf::MutexLocker lock(mutex);
            // Copied, not swapped out: an owner's join() may erase its entry meanwhile, and the
            // copy keeps the State alive.
            running = endedAtFinish;
        }
        // All are asked before any is joined, so they wind down side by side.
        for (auto& state : running)
            state->askToEnd();
        for (auto& state : running)
            state->join();
        // Threads let go while the others ended are joined too.
        for (;;) {
            std::vector<std::shared_ptr<Thread::State>> letGoNow;
            {
                pf::MutexLocker lock(mutex);
                letGoNow.swap(letGo);
            }
            // Repeats until a pass finds nothing, since a thread being joined may itself let go of
            // another.
            if (letGoNow.empty())
                break;
            for (auto& state : letGoNow)
                state->join();
        }
    }
};

void endThreadsWhenFinishing()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { DispatchQueue::whenFinishingBackgroundWork([] { Registry::shared().endAll(); }); });
}

}

Thread::Thread(std::string name, Closure body, Closure askToEnd)
    : m_state(std::make_shared<State>())
{
    ORV_ASSERT(body != nullptr, "a thread with no body");
    auto& registry = Registry::shared();
    registry.joinReturned();
    endThreadsWhenFinishing();
    m_state->askToEnd = std::move(askToEnd);
    name.resize(std::min<std::size_t>(name.size(), 15));
    {
        pf::MutexLocker lock(m_state->joinMutex);
        // The raw pointer stays valid because a State is dropped only after its thread is joined.
        m_state->thread
            = std::thread([state = m_state.get(), name = std::move(name), body = std::move(body)]() mutable {
                  // discard: a name is only shown to people; the thread runs the same without it
                  (void)pthread_setname_np(pthread_self(), name.c_str());
                  body();
                  // What the body holds goes before the thread counts as returned.
                  body = nullptr;
                  state->returned = true;
              });
        m_state->id = m_state->thread.get_id();
    }
    if (m_state->askToEnd) {
        pf::MutexLocker lock(registry.mutex);
        registry.endedAtFinish.push_back(m_state);
    }
}

void Thread::runUnheld(std::string name, Closure body)
{
    // The constructor takes the registry's mutex itself, so it must finish before the lock below.
    // Moving m_state out leaves the local empty, and its destructor does not wait.
    Thread thread(std::move(name), std::move(body));
    auto& registry = Registry::shared();
    pf::MutexLocker lock(registry.mutex);
    registry.letGo.push_back(std::move(thread.m_state));
}

Thread::~Thread()
{
    release();
}

Thread::Thread(Thread&& other) noexcept
    : m_state(std::move(other.m_state))
{
}

Thread& Thread::operator=(Thread&& other) noexcept
{
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void Thread::join()
{
    if (!m_state)
        return;
    ORV_ASSERT(!isCurrent(), "a thread joining itself");
    // The entry stays in endedAtFinish during this wait, so endAll() can still ask the body to
    // end.
    m_state->join();
    auto& registry = Registry::shared();
    pf::MutexLocker lock(registry.mutex);
    std::erase(registry.endedAtFinish, m_state);
}

void Thread::release()
{
    if (!m_state)
        return;
    if (isCurrent()) {
        auto& registry = Registry::shared();
        pf::MutexLocker lock(registry.mutex);
        // Must precede the move, which empties m_state. From here endAll() waits for the thread
        // without calling askToEnd.
        std::erase(registry.endedAtFinish, m_state);
        registry.letGo.push_back(std::move(m_state));
        return;
    }
    join();
    m_state.reset();
}

bool Thread::joinable() const
{
    return m_state && !m_state->joined;
}

bool Thread::isCurrent() const
{
    return m_state && m_state->id == std::this_thread::get_id();
}

}
