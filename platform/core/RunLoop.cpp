/*
 * Runs posted closures and timers from one map, in which the first entry is the next one due.
 * Submitting adds an entry under the mutex, raises a generation counter and wakes the loop; run()
 * compares that counter to notice work that arrived while it was busy. Closures, timers and the
 * host hook run with the mutex released, so they may submit more work. Time comes from a
 * replaceable clock, and advance() steps a manual one from deadline to deadline.
 */
#include "platform/core/RunLoop.h"

#include "platform/core/Assert.h"
#include "platform/core/Clock.h"
#include "platform/core/Mutex.h"
#include "platform/core/Timer.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace pf {

namespace {

double sanitisedDelay(double seconds)
{
    return seconds > 0 ? seconds : 0; // NaN compares false and counts as zero.
}

}

RunLoop::RunLoop()
    : m_clock(Clock::steady())
{
}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main()
{
    static RunLoop s_main;
    return s_main;
}

std::shared_ptr<Clock> RunLoop::clock() const
{
    pf::MutexLocker lock(m_mutex);
    return m_clock;
}

std::shared_ptr<Clock> RunLoop::setClock(std::shared_ptr<Clock> clock)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(clock != nullptr, "a run loop needs a clock");
    pf::MutexLocker lock(m_mutex);
    // Deadlines are moved so that the remaining delays stay the same: going from a clock at 100 to
    // one at 20, a deadline of 105 becomes 25, still five seconds away.
    double shift = clock->now() - m_clock->now();
    std::map<Key, Item> rebased;
    for (auto& [key, item] : m_pending)
        rebased.emplace(Key { key.deadline + shift, key.sequence }, std::move(item));
    m_pending = std::move(rebased);
    // After the swap the local pointer holds the former clock, which is returned so the caller can
    // put it back.
    std::swap(m_clock, clock);
    ++m_generation;
    m_wake.notifyAll();
    return clock;
}

double RunLoop::now() const
{
    pf::MutexLocker lock(m_mutex);
    return m_clock->now();
}

void RunLoop::submit(double delaySeconds, Item item)
{
    pf::MutexLocker lock(m_mutex);
    double deadline = m_clock->now() + sanitisedDelay(delaySeconds);
    // The sequence number keeps keys apart when two deadlines are equal; the map would refuse a
    // second identical key.
    m_pending.emplace(Key { deadline, m_nextSequence++ }, std::move(item));
    ++m_generation;
    m_wake.notifyAll();
}

void RunLoop::post(Closure closure)
{
    ORV_ASSERT(closure != nullptr, "posting an empty closure");
    submit(0, Item { std::move(closure), {} });
}

void RunLoop::postAfter(double seconds, Closure closure)
{
    ORV_ASSERT(closure != nullptr, "posting an empty closure");
    submit(seconds, Item { std::move(closure), {} });
}

void RunLoop::scheduleTimer(Badge<Timer>, const std::shared_ptr<Timer>& timer, double firstDelaySeconds)
{
    submit(firstDelaySeconds, Item { {}, timer });
}

bool RunLoop::runOneDue()
{
    double deadline;
    Item item;
    {
        pf::MutexLocker lock(m_mutex);
        if (m_pending.empty())
            return false;
        auto first = m_pending.begin();
        if (first->first.deadline > m_clock->now())
            return false;
        deadline = first->first.deadline;
        // The item is taken out before the lock is released, so nothing else can run it, and its
        // closure is free to post or to stop the loop.
        item = std::move(first->second);
        m_pending.erase(first);
    }
    if (item.closure) {
        item.closure();
        return true;
    }
    // The loop does not keep timers alive: the entry of a destroyed one is dropped, yet still
    // counts as handled.
    if (auto timer = item.timer.lock())
        fireTimer(deadline, timer);
    return true;
}

void RunLoop::fireTimer(double deadline, const std::shared_ptr<Timer>& timer)
{
    if (!timer->isValid())
        return;
    timer->fire();
    // Checked again because firing may have invalidated the timer, which must then not be put
    // back.
    if (!timer->isValid())
        return;
    // The next firing keeps to the timer's own schedule; firings missed while the loop was busy are skipped.
    double interval = timer->interval();
    double next = deadline + interval;
    pf::MutexLocker lock(m_mutex);
    double current = m_clock->now();
    // With deadline 10, interval 2 and the clock at 15, the next firing is 10 + 2 * (2 + 1) = 16.
    // At exactly 14 it is also 16, so the result lies after the current time.
    if (next <= current)
        next = deadline + interval * (std::floor((current - deadline) / interval) + 1);
    m_pending.emplace(Key { next, m_nextSequence++ }, Item { {}, timer });
    ++m_generation;
}

std::size_t RunLoop::runUntilIdle()
{
    ORV_ASSERT_MAIN_THREAD();
    std::size_t count = 0;
    // Work that becomes due meanwhile is run as well, so a closure that keeps posting itself
    // without delay keeps this from returning.
    while (runOneDue())
        ++count;
    return count;
}

void RunLoop::advance(double seconds)
{
    ORV_ASSERT_MAIN_THREAD();
    auto manual = std::dynamic_pointer_cast<ManualClock>(clock());
    ORV_ASSERT(manual != nullptr, "advance() needs a manual clock");
    double target = manual->now() + sanitisedDelay(seconds);
    while (true) {
        runUntilIdle();
        double nextDeadline;
        {
            pf::MutexLocker lock(m_mutex);
            if (m_pending.empty() || m_pending.begin()->first.deadline > target)
                break;
            nextDeadline = m_pending.begin()->first.deadline;
        }
        // Stopping at each deadline lets work see the time it was due: advancing by 10 from 0 with
        // a timer due every 4 seconds stops at 4 and 8 before reaching 10.
        manual->setNow(nextDeadline);
    }
    manual->setNow(target);
    runUntilIdle();
}

void RunLoop::run()
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(!m_running, "the run loop is already running");
    m_running = true;
    {
        pf::MutexLocker lock(m_mutex);
        // A stop requested before run() starts is forgotten here.
        m_stopRequested = false;
    }
    auto stopRequested = [this] {
        pf::MutexLocker lock(m_mutex);
        return m_stopRequested;
    };
    while (!stopRequested()) {
        // Anything submitted from here on starts a new turn rather than being slept through.
        std::uint64_t generation;
        {
            pf::MutexLocker lock(m_mutex);
            generation = m_generation;
        }
        // The request is looked at between items, so stop() lets the current closure finish and
        // leaves the rest pending.
        while (!stopRequested() && runOneDue()) { }
        if (m_hostHook)
            m_hostHook();
        pf::MutexLocker lock(m_mutex);
        if (m_stopRequested)
            break;
        double now = m_clock->now();
        if (m_generation != generation || (!m_pending.empty() && m_pending.begin()->first.deadline <= now))
            continue;
        double wait = -1; // Negative: until woken.
        // On a clock that does not advance by itself, sleeping towards a deadline would not bring
        // it nearer; the loop waits to be woken.
        if (!m_pending.empty() && m_clock->advancesByItself())
            wait = m_pending.begin()->first.deadline - now;
        // The hook needs regular turns, so its limit caps the sleep: a deadline 10 seconds off
        // with a limit of 0.5 waits 0.5. A limit of zero means no sleep at all.
        if (m_hostHook && (wait < 0 || wait > m_hostMaximumWait))
            wait = m_hostMaximumWait;
        if (wait > 3600)
            wait = 3600; // A far deadline (or an infinite one) is simply looked at again later.
        auto woken = [&]() ORV_REQUIRES(m_mutex) { return m_generation != generation || m_stopRequested; };
        if (wait < 0)
            m_wake.wait(lock, woken);
        else if (wait > 0)
            m_wake.waitFor(lock, std::chrono::duration<double>(wait), woken);
    }
    m_running = false;
}

void RunLoop::stop()
{
    pf::MutexLocker lock(m_mutex);
    m_stopRequested = true;
    m_wake.notifyAll();
}

void RunLoop::wakeUp()
{
    pf::MutexLocker lock(m_mutex);
    // The waits test the generation, so a notification without this step would be taken for a
    // spurious wake-up.
    ++m_generation;
    m_wake.notifyAll();
}

bool RunLoop::waitForWork(double maximumSeconds)
{
    pf::MutexLocker lock(m_mutex);
    const double now = m_clock->now();
    if (!m_pending.empty() && m_pending.begin()->first.deadline <= now)
        return true;
    double wait = sanitisedDelay(maximumSeconds);
    // On a clock that runs by itself, work already submitted for later falls due during the wait: it ends then.
    const bool fallsDue
        = !m_pending.empty() && m_clock->advancesByItself() && m_pending.begin()->first.deadline - now < wait;
    // With a limit of 5 seconds and work due in 2, this waits 2 and reports true even though
    // nothing new was submitted. The work itself is left for the caller to run.
    if (fallsDue)
        wait = m_pending.begin()->first.deadline - now;
    std::uint64_t generation = m_generation;
    return m_wake.waitFor(lock, std::chrono::duration<double>(wait), [&]() ORV_REQUIRES(m_mutex) {
        return m_generation != generation;
    }) || fallsDue;
}

std::size_t RunLoop::discardAll()
{
    std::map<Key, Item> dropped;
    {
        pf::MutexLocker lock(m_mutex);
        std::swap(dropped, m_pending);
    }
    // The closures die here, outside the lock, so a destructor that posts again cannot deadlock.
    return dropped.size();
}

std::size_t RunLoop::pendingCount() const
{
    pf::MutexLocker lock(m_mutex);
    return m_pending.size();
}

void RunLoop::setHostHook(Closure hook, double maximumWaitSeconds)
{
    ORV_ASSERT_MAIN_THREAD();
    m_hostHook = std::move(hook);
    // run() reads both fields without the mutex, which holds because both functions are bound to
    // the main thread.
    m_hostMaximumWait = sanitisedDelay(maximumWaitSeconds);
}

}
