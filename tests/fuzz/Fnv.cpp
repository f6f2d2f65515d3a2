// Bytes through the FNV-1a hash: hashing the whole gives what hashing on from each split of it gives.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/Fnv.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto whole = pf::fnv1a(bytes);
    for (std::size_t split = 0; split <= size; split += 1 + size / 8)
        if (pf::fnv1a(bytes.substr(split), pf::fnv1a(bytes.substr(0, split))) != whole)
            std::abort();
    return 0;
}
