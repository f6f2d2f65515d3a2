#pragma once
// Clock: the monotonic time the run loop measures deadlines in, real or stepped by hand.

#include <atomic>
#include <memory>

namespace pf {

/// Seconds on a monotonic scale whose origin means nothing; only differences count. Thread-safe.
class Clock {
public:
    /// The machine's steady clock, shared by everyone who asks.
    static std::shared_ptr<Clock> steady();
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    virtual double now() const = 0;
    /// False for a clock that only moves when told to, so waiting on it would never end.
    virtual bool advancesByItself() const = 0;

protected:
    Clock() = default;
};

/// A clock that stands still until a test moves it. Thread-safe.
class ManualClock final : public Clock {
public:
    static std::shared_ptr<ManualClock> create(double startSeconds = 0);

    double now() const override { return m_now.load(); }
    bool advancesByItself() const override { return false; }
    /// Never moves backwards: an earlier time is ignored.
    void setNow(double seconds);
    void advance(double seconds) { setNow(now() + seconds); }

protected:
    explicit ManualClock(double startSeconds)
        : m_now(startSeconds)
    {
    }

private:
    std::atomic<double> m_now;
};

}
