#pragma once
// MemoryPolicy: how the process keeps memory it has freed.

namespace pf {

/// Keeps freed blocks of up to a few frames' size in the process instead of handing them back to the system at
/// once, so that pictures made afresh every frame (3D scenes, window frames) reuse memory already mapped rather
/// than fault in new pages. Call once at start-up, before other threads run.
void keepLargeAllocations();

}
