// Image to pixel-buffer conversions through the graphics layer's scaler.

#include "app/foundation/PixelBufferConversions.h"

namespace orv {

std::shared_ptr<gfx::PixelBuffer> pixelBuffer(
    const gfx::Image& image, int width, int height, gfx::PixelFormat format, gfx::ImageOrientation orientation)
{
    // The orientation is never applied to the pixels, so anything but an upright image is refused
    // before a buffer is made.
    if (orientation != gfx::ImageOrientation::up)
        return nullptr;
    auto buffer = gfx::PixelBuffer::fromImage(image, width, height, format);
    // The error's details are dropped here: callers see the same null for a failed conversion and
    // a refused orientation.
    if (buffer.isError())
        return nullptr;
    return buffer.value();
}

std::shared_ptr<gfx::PixelBuffer> pixelBuffer(
    const gfx::Image& image, int width, int height, gfx::ImageOrientation orientation)
{
    // The pixel format argument selects the general overload above.
    return pixelBuffer(image, width, height, gfx::PixelFormat::argb32, orientation);
}

std::shared_ptr<gfx::PixelBuffer> pixelBufferGray(
    const gfx::Image& image, int width, int height, gfx::ImageOrientation orientation)
{
    return pixelBuffer(image, width, height, gfx::PixelFormat::oneComponent8, orientation);
}

std::optional<gfx::Image> createImage(const gfx::PixelBuffer& buffer)
{
    auto image = buffer.toImage();
    // A failed conversion becomes an empty optional.
    if (image.isError())
        return std::nullopt;
    return image.value();
}

}
