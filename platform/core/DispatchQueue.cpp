#include "platform/core/DispatchQueue.h"

#include "platform/core/Assert.h"
#include "platform/core/ConditionVariable.h"
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <latch>
#include <map>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace pf {

namespace {

using Closure = DispatchQueue::Closure;

// The worker threads behind the global queue and every serial queue.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threadCount)
    {
        for (unsigned i = 0; i < threadCount; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    ~ThreadPool() { stop(); }

    // Lets running work finish and joins the threads; work that never started dies with the pool, now: what it
    // holds is let go, and each task's `dropped` is told. A thread of the pool that stops it leaves itself running:
    // its own work ends on its own.
    void stop()
    {
        {
            pf::MutexLocker lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notifyAll();
        for (auto& thread : m_threads) {
            if (!thread.joinable())
                continue;
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
        std::deque<Task> waiting;
        {
            pf::MutexLocker lock(m_mutex);
            waiting.swap(m_queue);
        }
        for (auto& task : waiting)
            drop(std::move(task));
    }

    /// Queues the closure; once the pool is stopping it is dropped at once instead (`dropped` is told, outside any
    /// lock of the pool).
    void submit(Closure closure, Closure dropped = {})
    {
        {
            pf::MutexLocker lock(m_mutex);
            if (!m_stopping) {
                m_queue.push_back({ std::move(closure), std::move(dropped) });
                dropped = nullptr;
                closure = nullptr;
            }
        }
        if (closure) {
            drop({ std::move(closure), std::move(dropped) });
            return;
        }
        m_wake.notifyOne();
    }

private:
    struct Task {
        Closure run;
        Closure dropped; // Told when the task is let go without running.
    };

    static void drop(Task task)
    {
        task.run = nullptr;
        if (task.dropped)
            task.dropped();
    }

    void work()
    {
        while (true) {
            Closure closure;
            {
                pf::MutexLocker lock(m_mutex);
                m_wake.wait(lock, [this]() ORV_REQUIRES(m_mutex) { return m_stopping || !m_queue.empty(); });
                if (m_stopping)
                    return;
                closure = std::move(m_queue.front().run);
                m_queue.pop_front();
            }
            closure();
        }
    }

    pf::Mutex m_mutex;
    pf::ConditionVariable m_wake;
    std::deque<Task> m_queue ORV_GUARDED_BY(m_mutex);
    bool m_stopping ORV_GUARDED_BY(m_mutex) { false };
    std::vector<std::thread> m_threads;
};

// One thread that holds delayed background work until its real-time deadline, then hands it on.
class DelayScheduler {
public:
    DelayScheduler()
        : m_thread([this] { work(); })
    {
    }

    ~DelayScheduler() { stop(); }

    void stop()
    {
        {
            pf::MutexLocker lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notifyAll();
        if (!m_thread.joinable())
            return;
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    void after(double seconds, Closure handOn)
    {
        auto delay = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::clamp(seconds > 0 ? seconds : 0, 0.0, 1.0e9)));
        {
            pf::MutexLocker lock(m_mutex);
            if (m_stopping)
                return;
            m_pending.emplace(Key { Clock::now() + delay, m_nextSequence++ }, std::move(handOn));
        }
        m_wake.notifyAll();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Key {
        Clock::time_point deadline;
        std::uint64_t sequence;
        bool operator<(const Key& other) const
        {
            return deadline < other.deadline || (deadline == other.deadline && sequence < other.sequence);
        }
    };

    void work()
    {
        pf::MutexLocker lock(m_mutex);
        while (!m_stopping) {
            if (m_pending.empty()) {
                m_wake.wait(lock);
                continue;
            }
            auto first = m_pending.begin();
            if (first->first.deadline > Clock::now()) {
                m_wake.waitUntil(lock, first->first.deadline);
                continue;
            }
            Closure handOn = std::move(first->second);
            m_pending.erase(first);
            lock.unlock();
            handOn();
            lock.lock();
        }
    }

    pf::Mutex m_mutex;
    pf::ConditionVariable m_wake;
    std::map<Key, Closure> m_pending ORV_GUARDED_BY(m_mutex);
    std::uint64_t m_nextSequence ORV_GUARDED_BY(m_mutex) { 0 };
    bool m_stopping ORV_GUARDED_BY(m_mutex) { false };
    std::thread m_thread;
};

unsigned poolSize()
{
    return unsigned(std::max(2, DispatchQueue::processorCount()));
}

// The background machinery lives in one object so that it is torn down in a fixed order at exit: the scheduler
// (which feeds the pool) first, then the pool. The main run loop is made before both, so it outlives work that
// posts back to it while the pool drains.
struct Background {
    Background()
        : mainLoop(RunLoop::main())
        , pool(poolSize())
    {
    }

    RunLoop& mainLoop;
    ThreadPool pool;
    DelayScheduler scheduler;
    pf::Mutex endingMutex;
    std::vector<Closure> endings ORV_GUARDED_BY(endingMutex); // What runs before the pool stops.
    bool finished ORV_GUARDED_BY(endingMutex) { false };
};

// Set in a child forked from this process (a library's watcher process, say): the pool's threads were not carried
// over, and their locks and conditions still count them as waiting.
std::atomic<bool> s_forkedChild { false };

Background& background()
{
    // Torn down in place as a static would be (its storage stays, so what static teardown runs after it finds a
    // stopped pool, not freed memory), but not in a forked child that ends through exit(): there the teardown would
    // wait for ever on conditions the threads of its parent were waiting on.
    alignas(Background) static unsigned char s_storage[sizeof(Background)];
    struct Owner {
        Background* background;
        ~Owner()
        {
            if (!s_forkedChild.load())
                background->~Background();
        }
    };
    static Owner s_owner { [] {
        pthread_atfork(nullptr, nullptr, [] { s_forkedChild.store(true); });
        return new (s_storage) Background;
    }() };
    return *s_owner.background;
}

class MainQueue final : public DispatchQueue {
public:
    MainQueue()
        : DispatchQueue("main")
    {
    }
    void async(Closure closure) override { RunLoop::main().post(std::move(closure)); }
    void asyncAfter(double seconds, Closure closure) override
    {
        RunLoop::main().postAfter(seconds, std::move(closure));
    }
    bool isCurrent() const override { return isMainThread(); }
};

class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue()
        : DispatchQueue("global")
    {
    }
    void async(Closure closure) override
    {
        ORV_ASSERT(closure != nullptr, "submitting an empty closure");
        background().pool.submit(std::move(closure));
    }
    void asyncAfter(double seconds, Closure closure) override
    {
        ORV_ASSERT(closure != nullptr, "submitting an empty closure");
        background().scheduler.after(
            seconds, [closure = std::move(closure)]() mutable { background().pool.submit(std::move(closure)); });
    }
    void sync(Closure closure) override
    {
        ORV_ASSERT(closure != nullptr, "submitting an empty closure");
        closure();
    }
    bool isCurrent() const override { return false; }
};

class SerialState;
thread_local const SerialState* t_runningSerial = nullptr;

// The order and the one-at-a-time rule of a serial queue. Pending work holds it strongly, and pending work often
// holds the queue's owner: when the pool lets the queue's turn go without running it (it is stopping), the queue's
// waiting work is let go too, so no owner is kept alive by work that can no longer run.
class SerialState : public std::enable_shared_from_this<SerialState> {
public:
    bool isRunningHere() const { return t_runningSerial == this; }

    void enqueue(Closure closure)
    {
        {
            pf::MutexLocker lock(m_mutex);
            m_queue.push_back(std::move(closure));
            if (m_draining)
                return;
            m_draining = true;
        }
        submitTurn();
    }

private:
    void submitTurn()
    {
        auto self = shared_from_this();
        background().pool.submit([self] { self->runNext(); }, [self] { self->dropWaiting(); });
    }

    void dropWaiting()
    {
        std::deque<Closure> waiting;
        {
            pf::MutexLocker lock(m_mutex);
            waiting.swap(m_queue);
            m_draining = false;
        }
        // Destroyed here, outside the lock: what they hold may own this queue.
    }

    // Runs one closure, then gives the pool back before the next, so one busy queue cannot hold a thread forever.
    void runNext()
    {
        Closure closure;
        {
            pf::MutexLocker lock(m_mutex);
            closure = std::move(m_queue.front());
            m_queue.pop_front();
        }
        t_runningSerial = this;
        closure();
        t_runningSerial = nullptr;
        closure = nullptr;
        {
            pf::MutexLocker lock(m_mutex);
            if (m_queue.empty()) {
                m_draining = false;
                return;
            }
        }
        submitTurn();
    }

    pf::Mutex m_mutex;
    std::deque<Closure> m_queue ORV_GUARDED_BY(m_mutex);
    bool m_draining ORV_GUARDED_BY(m_mutex) { false }; // True while a runNext() is submitted or running.
};

class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label)
        : DispatchQueue(std::move(label))
        , m_state(std::make_shared<SerialState>())
    {
    }
    void async(Closure closure) override
    {
        ORV_ASSERT(closure != nullptr, "submitting an empty closure");
        m_state->enqueue(std::move(closure));
    }
    void asyncAfter(double seconds, Closure closure) override
    {
        ORV_ASSERT(closure != nullptr, "submitting an empty closure");
        background().scheduler.after(
            seconds, [state = m_state, closure = std::move(closure)]() mutable { state->enqueue(std::move(closure)); });
    }
    bool isCurrent() const override { return m_state->isRunningHere(); }

private:
    std::shared_ptr<SerialState> m_state;
};

}

DispatchQueue::~DispatchQueue() = default;

void DispatchQueue::sync(Closure closure)
{
    ORV_ASSERT(closure != nullptr, "submitting an empty closure");
    ORV_ASSERT(!isCurrent(), "sync() onto the queue that is running the caller would wait forever");
    std::latch done(1);
    async([&] {
        closure();
        done.count_down();
    });
    done.wait();
}

int DispatchQueue::processorCount()
{
    static const int count = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
            return CPU_COUNT(&allowed);
        return int(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return count;
}

void DispatchQueue::finishBackgroundWork()
{
    auto& machinery = background();
    std::vector<Closure> endings;
    {
        pf::MutexLocker lock(machinery.endingMutex);
        machinery.finished = true;
        endings.swap(machinery.endings);
    }
    // Before the scheduler and the pool stop: the threads these end may still hand them work as they go.
    for (auto ending = endings.rbegin(); ending != endings.rend(); ++ending)
        (*ending)();
    machinery.scheduler.stop();
    machinery.pool.stop();
}

void DispatchQueue::whenFinishingBackgroundWork(Closure ending)
{
    ORV_ASSERT(ending != nullptr, "an empty closure to run at the end");
    auto& machinery = background();
    {
        pf::MutexLocker lock(machinery.endingMutex);
        if (!machinery.finished) {
            machinery.endings.push_back(std::move(ending));
            return;
        }
    }
    ending();
}

DispatchQueue& DispatchQueue::main()
{
    // Never destroyed, like the default notification centre: threads that outlive the statics at exit may still
    // hand work to the main queue (the work then never runs).
    static MainQueue& s_main = *new MainQueue;
    return s_main;
}

void DispatchQueue::concurrentPerform(int count, int helpers, const std::function<void(int)>& work)
{
    // Shared with the helper tasks, which may start after the caller has returned: such a task finds no index left
    // and touches nothing else. `work` is only reached while an index taken is running, which the caller waits for.
    struct Shared {
        const std::function<void(int)>* work { nullptr };
        int count { 0 };
        std::atomic<int> next { 0 };
        pf::Mutex mutex;
        pf::ConditionVariable done;
        int finished ORV_GUARDED_BY(mutex) { 0 };

        void take()
        {
            int mine = 0;
            for (int index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
                (*work)(index);
                ++mine;
            }
            if (mine) {
                pf::MutexLocker lock(mutex);
                finished += mine;
                if (finished == count)
                    done.notifyAll();
            }
        }
    };
    if (count <= 0)
        return;
    auto shared = std::make_shared<Shared>();
    shared->work = &work;
    shared->count = count;
    for (int i = 0; i < std::min(helpers, count - 1); ++i)
        global().async([shared] { shared->take(); });
    shared->take();
    pf::MutexLocker lock(shared->mutex);
    shared->done.wait(lock, [&]() ORV_REQUIRES(shared->mutex) { return shared->finished == shared->count; });
}

DispatchQueue& DispatchQueue::global()
{
    background();
    static GlobalQueue s_global;
    return s_global;
}

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(std::string label)
{
    background();
    return std::make_shared<SerialQueue>(std::move(label));
}

}
