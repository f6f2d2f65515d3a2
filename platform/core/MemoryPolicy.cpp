#include "platform/core/MemoryPolicy.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/ProcessFiles.h"
#include "platform/core/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sched.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace pf {

namespace {

// Below the size from which keepLargeAllocations() lets blocks be mapped apart from the heap.
constexpr std::size_t heapBlock = 16 * 1024 * 1024;
constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
// The heap's arenas: the main heap and one the other threads share.
constexpr int arenas = 1;

// What mapInHeapMemory() mapped in, kept at the main heap's top when the free memory is given back.
std::atomic<std::size_t> s_mappedIn { 0 };

std::size_t residentBytes()
{
    return std::size_t(processResidentBytes().valueOr(0));
}

// What the heap's arenas hold in use.
std::size_t heldBytes()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

// One look at the resident size, and the next one a second later.
void watchResidentSize(FreeMemoryWatch watch)
{
    if (watch.shouldGiveBack(residentBytes(), heldBytes())) {
        giveBackFreeMemory();
        watch.gaveBack(residentBytes(), heldBytes());
    }
    DispatchQueue::global().asyncAfter(1.0, [watch] { watchResidentSize(watch); });
}

}

void giveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(s_mappedIn.load());
#endif
}

void boundFreeMemory(std::size_t growth)
{
    watchResidentSize(FreeMemoryWatch(growth, residentBytes(), heldBytes()));
}

FreeMemoryWatch::FreeMemoryWatch(std::size_t growth, std::size_t resident, std::size_t held)
    : m_growth(growth)
    , m_baseline(resident)
    , m_mostHeld(held)
{
}

bool FreeMemoryWatch::shouldGiveBack(std::size_t resident, std::size_t held)
{
    m_mostHeld = std::max(m_mostHeld, held);
    if (resident > m_baseline + m_growth || held + m_growth < m_mostHeld)
        return true;
    m_baseline = std::min(m_baseline, resident);
    return false;
}

void FreeMemoryWatch::gaveBack(std::size_t resident, std::size_t held)
{
    m_baseline = resident;
    m_mostHeld = held;
}

void keepLargeAllocations()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (a window frame at scale 3 is about 20) come from the heap, and the heap is trimmed only
    // past 256 MiB of free memory at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // The other threads share one arena besides the main heap instead of one each: an arena other than the main
    // heap never gives back the free memory at its top (up to 64 MiB), so one a thread would keep what every
    // background thread's busiest moment took.
    mallopt(M_ARENA_MAX, arenas);
#endif
}

void mapInHeapMemory(std::size_t bytes)
{
#if defined(__GLIBC__)
    s_mappedIn = bytes;
    // Taken here, from this thread's heap, so that it goes back to that heap when freed. The frames' pictures fill
    // it whole: it is mapped in two megabytes at a fault where the system allows, not four kilobytes.
    std::vector<void*> blocks;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    for (std::size_t taken = 0; taken < bytes; taken += heapBlock) {
        if (void* block = std::malloc(heapBlock)) {
            blocks.push_back(block);
            lowest = std::min(lowest, reinterpret_cast<std::uintptr_t>(block));
            highest = std::max(highest, reinterpret_cast<std::uintptr_t>(block) + heapBlock);
        }
    }
    // The blocks lie one after the other in the heap: the span of them all, so a frame across two is covered too,
    // from the large page the first begins in (what the heap already uses of it stays as it is). Where the span has
    // a gap of memory not mapped, what is mapped is still marked.
    auto from = lowest & ~(hugePage - 1), to = highest & ~(hugePage - 1);
    if (!blocks.empty() && to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    // On one processor the writing thread would take its turns from the launch: each page then costs the same fault
    // where the frames first touch it, and pages they never touch cost nothing.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) <= 1) {
        for (void* block : blocks)
            std::free(block);
        return;
    }
    // Written on another thread, so the launch goes on meanwhile. Written, never read first: a read would map the
    // shared zero page, which the write must then replace on every processor. A later call waits for the earlier
    // writing; the end of the program waits for the last.
    static pf::Mutex s_writing;
    static Thread s_writer;
    pf::MutexLocker lock(s_writing);
    s_writer = Thread("orv.heap", [blocks = std::move(blocks)] {
        for (void* block : blocks)
            explicit_bzero(block, heapBlock); // A memset before free may be left out by the compiler.
        for (void* block : blocks)
            std::free(block);
    });
#else
    (void)bytes;
#endif
}

}
