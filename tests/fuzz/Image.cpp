// Pictures from outside (overlays, map tiles, imports): the header, then the decode within a use's cap.

#include "tests/fuzz/FuzzInput.h"

#include "platform/graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    (void)gfx::imagePixelSize(bytes);
    (void)gfx::Image::decode(bytes, 1, gfx::ImageLimits::mapTile());
    return 0;
}
