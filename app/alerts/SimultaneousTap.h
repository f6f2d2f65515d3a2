#pragma once
// simultaneousTap: an action on every tap that ends inside a view, alongside what the views inside do with it.

#include "platform/decl/AnyView.h"

#include <functional>

namespace orv {

/// Runs `action` when a touch that began in the view lifts inside it, without taking the touch from the buttons and
/// gestures inside (a button's own action runs on the same tap). Main thread only.
decl::AnyView simultaneousTap(const decl::AnyView& view, std::function<void()> action);

}
