#include "platform/core/MemoryPolicy.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>

namespace {

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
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

    // A window frame at the default profile: about 3800 pages that would each fault in.
    constexpr std::size_t frame = 15 * megabyte;
    long before = minorFaults();
    auto* pixels = static_cast<unsigned char*>(std::malloc(frame));
    ASSERT_TRUE(pixels);
    std::memset(pixels, 0x80, frame);
    long faults = minorFaults() - before;
    EXPECT_EQ(pixels[frame - 1], 0x80);
    std::free(pixels);
    EXPECT_LT(faults, 64) << "the frame's pages were mapped in already";
}
