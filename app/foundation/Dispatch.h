#pragma once
// The program's ways of moving work later onto the main thread, and off it into the background and back.

#include <functional>

namespace orv {

/// Runs the closure on the main queue `seconds` from now on the run loop's clock; zero or less means at the main
/// queue's next turn. Never runs it before returning.
void delay(double seconds, std::function<void()> closure);
/// delay(0, closure).
void mainQueue(std::function<void()> closure);
/// Submits the closure to the main queue, from any thread, even the main one; never runs it before returning.
void mainThread(std::function<void()> closure);
/// Runs `background` on the global background queue and, when it has returned, schedules `completion` on the main
/// queue `delaySeconds` later (the delay counts from the end of the background work). Either closure may be empty.
/// Two calls are not serialised: their background closures may overlap.
void backGroundThread(
    double delaySeconds = 0, std::function<void()> background = {}, std::function<void()> completion = {});

}
