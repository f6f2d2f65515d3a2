#pragma once
// Conversions between bitmap images and video frame buffers, for the frames the viewfinder shares.

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageOrientation.h"
#include "platform/graphics/PixelBuffer.h"

#include <memory>
#include <optional>

namespace orv {

/// A 32ARGB buffer (alpha ignored) of the given size holding the image stretched to fill it; null when the buffer
/// cannot be made or the orientation is not up.
std::shared_ptr<gfx::PixelBuffer> pixelBuffer(const gfx::Image&, int width, int height, gfx::ImageOrientation);
/// The same as one grey byte a pixel.
std::shared_ptr<gfx::PixelBuffer> pixelBufferGray(const gfx::Image&, int width, int height, gfx::ImageOrientation);
/// The general form behind the two above.
std::shared_ptr<gfx::PixelBuffer> pixelBuffer(
    const gfx::Image&, int width, int height, gfx::PixelFormat, gfx::ImageOrientation);
/// A bitmap image of the buffer's pixels, or none.
std::optional<gfx::Image> createImage(const gfx::PixelBuffer&);

}
