#pragma once
// The coalesced updates of marked elements: one pass per turn of the main run loop.

#include <cstddef>

namespace decl {

/// Runs the updates marked since the last pass now (a host about to draw, a test); the pass posted to the run
/// loop then finds nothing to do. Returns how many elements updated.
size_t flushUpdates();
/// Whether some element waits for its update.
bool hasPendingUpdates();
/// How many update passes ran since the program started: for tests that check coalescing.
size_t updatePassCount();

}
