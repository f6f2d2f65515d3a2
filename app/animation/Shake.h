#pragma once
// Shake: a view that shakes sideways when its owner's flag turns true, then sets the flag back and reports.

#include "platform/decl/Context.h"

#include <functional>

namespace orv {

/// Each change of the flag to true (not the value it is first shown with) starts a run: `repeatCount` swings of
/// +`offsetRange` then −`offsetRange` points, 90 % of `duration` in all, then a return to rest in the last 10 %,
/// each move linear; then the flag is set false and `onCompletion` runs. Runs are not cancelled or merged and go on
/// to their end even when the view has left the screen. The offset is the view's own state. Main thread only.
struct Shake {
    decl::Binding<bool> shake;
    int repeatCount { 3 };
    double duration { 0.8 };
    double offsetRange { 10 };
    decl::AnyView content;
    std::function<void()> onCompletion;

    decl::AnyView body(decl::Context&) const;
};

/// The view in a Shake of 0.3 s by default.
decl::AnyView shake(const decl::AnyView& view, decl::Binding<bool> flag, int repeatCount = 3, double duration = 0.3,
    double offsetRange = 10, std::function<void()> onCompletion = {});

/// Runs `changes` in a linear animation of `seconds`, then `resume` on the main queue once that time has passed
/// (whether or not the animation has finished).
void animate(double seconds, const std::function<void()>& changes, std::function<void()> resume);

}
