#pragma once
// DispatchQueue: where closures go to run later: the main run loop, the shared background pool or a serial queue.

#include <functional>
#include <memory>
#include <string>

namespace pf {

/// A queue of closures. Nothing submitted ever runs inside the call that submitted it, not even on the queue's own
/// thread. The main queue runs its work on the main run loop, one at a time; the global queue runs its work
/// concurrently on a pool of threads sized to the machine; a serial queue runs its work one at a time, in submission
/// order, on the pool. Work still queued at exit is dropped (a serial queue's waiting work too: what it holds is let
/// go) and the pool's threads are joined. Thread-safe.
class DispatchQueue {
public:
    using Closure = std::function<void()>;

    static DispatchQueue& main();
    static DispatchQueue& global();
    /// A serial queue of one's own; pending work keeps it alive after the last owner lets go.
    static std::shared_ptr<DispatchQueue> createSerial(std::string label);
    /// Lets the background work that is running finish, drops what is still waiting, and joins the pool's threads;
    /// later background work is dropped. The program calls it as it ends, before the statics that running work may
    /// touch (fonts, caches, devices) are torn down. Call from the main thread.
    static void finishBackgroundWork();
    /// Has `ending` run by finishBackgroundWork(), before the pool stops (the latest given first): for threads a
    /// library runs of its own (a listener, a browser) that use what static teardown takes away. Given once the
    /// background work has finished, it runs at once, on the caller's thread. Thread-safe.
    static void whenFinishingBackgroundWork(Closure ending);
    /// The processors this process may run on (those its affinity allows, fewer than the machine's under `taskset`
    /// or a container's limit), at least 1. The global queue has as many threads, and at least 2.
    static int processorCount();
    /// Runs `work(index)` for every index below `count`, on the calling thread and up to `helpers` tasks of the
    /// global queue together, and returns once all have run. The caller takes indices too, so it never waits for a
    /// task that has not started: with the pool busy it does them all itself.
    static void concurrentPerform(int count, int helpers, const std::function<void(int)>& work);
    virtual ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const { return m_label; }

    virtual void async(Closure) = 0;
    /// Runs the closure no sooner than `seconds` from now. The main queue measures on the run loop's clock, so a
    /// manual clock holds it back; background queues measure real time.
    virtual void asyncAfter(double seconds, Closure) = 0;
    /// Runs the closure on the queue and returns once it has run. Waiting on the queue one's own code runs on would
    /// never end, so that is a programmer error; on the global queue the closure simply runs on the calling thread.
    virtual void sync(Closure);
    /// Whether the calling code runs as work of this queue (for the main queue: on the main thread).
    virtual bool isCurrent() const = 0;

protected:
    explicit DispatchQueue(std::string label)
        : m_label(std::move(label))
    {
    }

private:
    std::string m_label;
};

}
