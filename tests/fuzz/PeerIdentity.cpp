// A nearby device's identity and messages as they arrive: keyed archives of dictionaries.

#include "tests/fuzz/FuzzInput.h"

#include "platform/net/PeerID.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)net::PeerID::fromArchive(std::span<const std::uint8_t>(data, size));
    return 0;
}
