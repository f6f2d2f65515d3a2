#pragma once
// MemoryPolicy: how the process keeps memory it has freed.

#include <cstddef>

namespace pf {

/// Keeps freed blocks of up to a few frames' size in the process instead of handing them back to the system at
/// once, so that pictures made afresh every frame (3D scenes, window frames) reuse memory already mapped rather
/// than fault in new pages. Call once at start-up, before other threads run.
void keepLargeAllocations();

/// Maps `bytes` of heap memory in ahead of use: the memory is taken from the heap, written once on a thread of its
/// own and given back, so the first frames draw into pages already there. A page first touched while the program's
/// other threads run costs a fault and, once it was read before being written, an interrupt to every processor
/// running them; the first window frame touches some hundred megabytes. Call after keepLargeAllocations(), from
/// the main thread, once the signal mask the program's threads share is set. The memory is mapped in two megabytes
/// at a fault where the system offers such pages to those who ask (a few hundred times fewer faults for a frame).
/// Where the process may run on one processor only it is not written ahead: there the writing would only compete
/// with the launch.
void mapInHeapMemory(std::size_t bytes);

/// Hands the pages the heap holds free back to the system now, in every thread's arena (each thread that allocates
/// gets an arena of its own, which keepLargeAllocations() has never shrink by itself): only what mapInHeapMemory()
/// mapped in stays, at the main heap's top. Thread-safe.
void giveBackFreeMemory();

/// Bounds what the heap keeps free: once a second, a background task gives the free memory back
/// (giveBackFreeMemory()) when the process's resident size has grown by `growth` bytes since the last time, or
/// when the heap has freed `growth` bytes of what it held at its busiest since then (the memory a burst of work
/// took stays resident otherwise, though the resident size grew while it was in use); a process whose use holds
/// still pays one read of its size and one of its heap a second. Call once, after mapInHeapMemory(); it stops with
/// the background work.
void boundFreeMemory(std::size_t growth);

/// What boundFreeMemory() decides at each look, given the resident size and the bytes the heap holds in use.
class FreeMemoryWatch {
public:
    FreeMemoryWatch(std::size_t growth, std::size_t resident, std::size_t held);
    /// Whether the free memory is to be given back now.
    bool shouldGiveBack(std::size_t resident, std::size_t held);
    /// What the process kept once it was given back: the next look measures from here.
    void gaveBack(std::size_t resident, std::size_t held);

private:
    std::size_t m_growth;
    std::size_t m_baseline; // The least resident size since the last give-back.
    std::size_t m_mostHeld; // The most the heap held in use since then.
};

}
