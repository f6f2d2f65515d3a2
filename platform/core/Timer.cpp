/*
 * Creates timers, registers them with a run loop and runs their handlers; invalidating one just
 * clears a flag that fire() checks first.
 */
#include "platform/core/Timer.h"

#include "platform/core/Assert.h"
#include "platform/core/RunLoop.h"

namespace pf {

namespace {

constexpr double minimumInterval = 0.0001;

}

// NaN compares false with everything, so this form of the test gives it the minimum too.
Timer::Timer(double intervalSeconds, Repeats repeats, Handler handler)
    : m_interval(intervalSeconds > minimumInterval ? intervalSeconds : minimumInterval)
    , m_repeats(repeats)
    , m_handler(std::move(handler))
{
}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduled(double intervalSeconds, Repeats repeats, Handler handler)
{
    return scheduled(RunLoop::main(), intervalSeconds, repeats, std::move(handler));
}

std::shared_ptr<Timer> Timer::scheduled(RunLoop& loop, double intervalSeconds, Repeats repeats, Handler handler)
{
    ORV_ASSERT(handler != nullptr, "a timer needs a handler");
    auto timer = std::shared_ptr<Timer>(new Timer(intervalSeconds, repeats, std::move(handler)));
    loop.scheduleTimer({}, timer, timer->m_interval);
    return timer;
}

void Timer::invalidate()
{
    ORV_ASSERT_MAIN_THREAD();
    m_valid = false;
}

void Timer::fire()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_valid)
        return;
    // The handler may drop the last owner of this timer; keep it alive until the handler returns.
    auto self = shared_from_this();
    // Cleared before the handler runs, so a fire() from inside a one-shot's handler returns at the
    // check above instead of recursing.
    if (m_repeats == Repeats::no)
        m_valid = false;
    m_handler(*this);
}

}
