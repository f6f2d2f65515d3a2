// Pictures phones keep (HEIC, WebP) and pictures carrying a colour profile: the header, then the decode within a
// use's cap, then the decode that keeps a JPEG's bytes for print.

#include "tests/fuzz/FuzzInput.h"

#include "platform/graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    // discard: only crashes and leaks count here; every refusal is a result
    (void)gfx::imagePixelSize(bytes);
    // discard: likewise
    (void)gfx::Image::decode(bytes, 1, gfx::ImageLimits::mapTile());
    // discard: likewise
    (void)gfx::Image::decodeKeepingEncoding(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 1, gfx::ImageLimits::mapTile());
    return 0;
}
