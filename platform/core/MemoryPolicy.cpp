#include "platform/core/MemoryPolicy.h"

#include <malloc.h>

namespace pf {

void keepLargeAllocations()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (a window frame at scale 3 is about 20) come from the heap, and the heap is trimmed only
    // past 256 MiB of free memory at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}
