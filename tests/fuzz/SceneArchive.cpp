// Scene files of the stand-ins, as a shot archive or the media folder may hold them.

#include "tests/fuzz/FuzzInput.h"

#include "platform/scene/SceneArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)scene::SceneArchive::decode(std::span<const std::uint8_t>(data, size));
    return 0;
}
