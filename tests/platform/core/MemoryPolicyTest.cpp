#include "platform/core/MemoryPolicy.h"

#include "platform/core/ProcessFiles.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <limits>
#include <malloc.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Faults taken writing a window frame at the default profile from the heap: about 3800 pages of four kilobytes.
long faultsWritingAFrame()
{
    constexpr std::size_t frame = 15 << 20;
    long before = minorFaults();
    auto* pixels = static_cast<unsigned char*>(std::malloc(frame));
    if (!pixels)
        return std::numeric_limits<long>::max();
    std::memset(pixels, 0x80, frame);
    long faults = minorFaults() - before;
    EXPECT_EQ(pixels[frame - 1], 0x80);
    std::free(pixels);
    return faults;
}

}

// Each case runs in a process of its own (ctest), so the policy set here stays in this process.
TEST(MemoryPolicyTest, MemoryMappedInAheadTakesAFrameWithoutFaults)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator replaces the C library's heap this test looks at";
#endif
    pf::keepLargeAllocations();
    constexpr std::size_t megabyte = 1 << 20;
    pf::mapInHeapMemory(64 * megabyte);
    // Written and given back to the heap on a thread of its own.
    test::waitUntil([&] { return mallinfo2().fordblks >= 64 * megabyte; }, [] {});
    ASSERT_GE(mallinfo2().fordblks, 64 * megabyte) << "the memory is back in the heap, free";

    EXPECT_LT(faultsWritingAFrame(), 64) << "the frame's pages were mapped in already";
}

// On one processor nothing is written ahead, but the heap's pages come two megabytes at a fault where the system
// gives such pages to those who ask.
TEST(MemoryPolicyTest, OnOneProcessorAFrameFaultsInLargePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator replaces the C library's heap this test looks at";
#endif
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string offered;
    std::getline(setting, offered);
    if (offered.find("[never]") != std::string::npos || offered.empty())
        GTEST_SKIP() << "this system gives no large pages";
    cpu_set_t one;
    CPU_ZERO(&one);
    ASSERT_EQ(sched_getaffinity(0, sizeof one, &one), 0);
    int first = 0;
    while (!CPU_ISSET(first, &one))
        ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);

    pf::keepLargeAllocations();
    constexpr std::size_t megabyte = 1 << 20;
    pf::mapInHeapMemory(64 * megabyte);
    // At most the two megabytes the heap had already begun to use come in small pages.
    EXPECT_LT(faultsWritingAFrame(), 640) << "some 3800 pages of four kilobytes would each fault in";
}

// What other threads freed goes back to the system when asked, though the policy keeps what the heap frees.
TEST(MemoryPolicyTest, FreeMemoryOfOtherThreadsGoesBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator replaces the C library's heap this test looks at";
#endif
    pf::keepLargeAllocations();
    // Nothing kept mapped in at the heap's top, whatever an earlier case in this process asked for.
    pf::mapInHeapMemory(0);
    auto resident = [] {
        auto bytes = pf::processResidentBytes();
        EXPECT_FALSE(bytes.isError()) << bytes.error();
        return bytes.valueOr(0);
    };
    constexpr std::size_t megabyte = 1 << 20;
    // Pictures of a few megabytes each, made and let go on threads of their own, as background work does; all of
    // them held at once before any is let go, however the threads take their turns.
    constexpr int threadCount = 4;
    std::latch allMade(threadCount);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&allMade] {
            std::vector<void*> blocks;
            for (int block = 0; block < 16; ++block)
                if (void* taken = std::malloc(3 * megabyte)) {
                    std::memset(taken, 0x40, 3 * megabyte);
                    blocks.push_back(taken);
                }
            allMade.arrive_and_wait();
            for (void* block : blocks)
                std::free(block);
        });
    for (auto& thread : threads)
        thread.join();
    auto before = resident();
    pf::giveBackFreeMemory();
    EXPECT_GT(before, resident() + 150 * megabyte) << "the 192 MiB freed are given back";
}

// When the free memory goes back, look by look (in MiB): the resident size grown, or what a burst of work held
// freed again while the resident size stayed where the burst took it.
TEST(MemoryPolicyTest, FreeMemoryGoesBackOnceGrownOrOnceABurstIsOver)
{
    constexpr std::size_t megabyte = 1 << 20;
    struct Look {
        std::size_t resident, held;
        bool givesBack;
        std::size_t residentAfter, heldAfter; // What the give-back left, when it gives back.
        const char* why;
    };
    const Look looks[] = {
        { 140, 60, false, 0, 0, "as launched" },
        { 180, 100, false, 0, 0, "grown by less than the bound" },
        { 200, 150, true, 200, 150, "grown by more: given back, though all of it is in use" },
        { 400, 330, true, 390, 330, "grown again during the burst" },
        { 395, 320, false, 0, 0, "little freed yet" },
        { 390, 70, true, 150, 70, "the burst over: what it held is free and resident" },
        { 160, 75, false, 0, 0, "holding still" },
        { 145, 75, false, 0, 0, "smaller" },
        { 190, 75, false, 0, 0, "grown by less than the bound from the least since" },
        { 205, 110, true, 190, 110, "grown by more than the bound from the least since" },
    };
    pf::FreeMemoryWatch watch(48 * megabyte, 140 * megabyte, 55 * megabyte);
    for (const auto& look : looks) {
        SCOPED_TRACE(look.why);
        EXPECT_EQ(watch.shouldGiveBack(look.resident * megabyte, look.held * megabyte), look.givesBack);
        if (look.givesBack)
            watch.gaveBack(look.residentAfter * megabyte, look.heldAfter * megabyte);
    }
}
