/*
 * Polls a condition against a steady-clock deadline, letting the main run loop work or sleep
 * between looks.
 */
#include "tests/support/Wait.h"

#include "platform/core/RunLoop.h"

#include <chrono>

namespace test {

bool waitUntil(const std::function<bool()>& done, const std::function<void()>& step, double boundSeconds)
{
    if (done())
        return true;
    auto& loop = pf::RunLoop::main();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (step)
            step();
        else
            loop.runUntilIdle();
        if (done())
            return true;
        loop.waitForWork(0.002);
    }
    // One last look counts a condition met during the final wait.
    return done();
}

}
