#pragma once
// Waiting in a test for work on other threads: a condition looked at again each time the main run loop is handed
// something, bounded by a safety net of real time that no test measures.

#include <functional>

namespace test {

/// How long a wait may take before the test gives up: far beyond what any wait needs, so reaching it means a hang.
inline constexpr double waitBoundSeconds = 60;

/// Looks at `done` until it holds, running `step` (by default the main loop's due work) before each look after
/// the first. Between a step and the next the thread waits for something to be submitted to the main run loop,
/// where what other threads hand back arrives, or a couple of milliseconds for what does not come that way. True
/// as soon as `done` holds; false when `boundSeconds` of real time pass first.
bool waitUntil(
    const std::function<bool()>& done, const std::function<void()>& step = {}, double boundSeconds = waitBoundSeconds);

}
