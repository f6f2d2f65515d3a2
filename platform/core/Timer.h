#pragma once
// Timer: a closure the main run loop fires once after an interval, or again at every interval until invalidated.

#include <functional>
#include <memory>

namespace pf {

class RunLoop;

/// The run loop holds a timer weakly: it fires while its owner keeps it and stops when the last owner lets go, so a
/// timer never outlives the object it serves. Main thread only.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    enum class Repeats {
        no,
        yes,
    };
    using Handler = std::function<void(Timer&)>;

    /// First fires `intervalSeconds` from now on the main run loop. Intervals below a tenth of a millisecond (and NaN)
    /// count as a tenth of a millisecond, so a repeating timer can never starve the loop.
    static std::shared_ptr<Timer> scheduled(double intervalSeconds, Repeats, Handler);
    static std::shared_ptr<Timer> scheduled(RunLoop&, double intervalSeconds, Repeats, Handler);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats == Repeats::yes; }
    bool isValid() const { return m_valid; }

    /// Stops all future firings; a handler running now finishes.
    void invalidate();
    /// Runs the handler now without changing the schedule; a one-shot timer is then spent.
    void fire();

protected:
    Timer(double intervalSeconds, Repeats, Handler);

private:
    double m_interval;
    Repeats m_repeats;
    Handler m_handler;
    bool m_valid { true };
};

}
