/*
 * Supplies the process-wide steady clock and the hand-moved clock, whose time can only climb even
 * when several threads set it.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace pf {

namespace {

class SteadyClock final : public Clock {
public:
    SteadyClock() = default;
    double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    bool advancesByItself() const override { return true; }
};

}

Clock::~Clock() = default;

std::shared_ptr<Clock> Clock::steady()
{
    static const std::shared_ptr<Clock> s_steady = std::make_shared<SteadyClock>();
    return s_steady;
}

std::shared_ptr<ManualClock> ManualClock::create(double startSeconds)
{
    return std::shared_ptr<ManualClock>(new ManualClock(startSeconds));
}

void ManualClock::setNow(double seconds)
{
    // A failed exchange reloads current, so the loop retries only while seconds is still later: at
    // 5, setNow(3) changes nothing.
    double current = m_now.load();
    while (seconds > current && !m_now.compare_exchange_weak(current, seconds)) { }
}

}
