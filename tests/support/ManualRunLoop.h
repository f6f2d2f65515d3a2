#pragma once
// Puts the main run loop on a manual clock for one test, so delays, timers and animations step when the test says.

#include "platform/core/Clock.h"

#include <memory>

namespace test {

/// Marks the test's thread as the main thread, drops work left by earlier tests, installs a manual clock and on
/// destruction drops what is still pending and gives the loop its previous clock back.
class ManualRunLoop {
public:
    explicit ManualRunLoop(double startSeconds = 1000);
    ~ManualRunLoop();
    ManualRunLoop(const ManualRunLoop&) = delete;
    ManualRunLoop& operator=(const ManualRunLoop&) = delete;

    pf::ManualClock& clock() { return *m_clock; }
    double now() const { return m_clock->now(); }
    /// Runs what is due now; returns how much ran.
    std::size_t runUntilIdle();
    /// Moves time forward, running everything that falls due on the way, in deadline order.
    void advance(double seconds);

private:
    std::shared_ptr<pf::ManualClock> m_clock;
    std::shared_ptr<pf::Clock> m_previous;
};

}
