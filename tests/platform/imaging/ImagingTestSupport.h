/*
 * Fills frames from a function of the coordinates, renders images into buffers and reads single
 * pixels back, so that tests can state colours by position.
 */
#pragma once
// Small pictures with known pixels for the imaging tests.

#include "platform/graphics/PixelBuffer.h"
#include "platform/imaging/Context.h"
#include "platform/imaging/Image.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace test {

using Bgra = std::array<std::uint8_t, 4>;

/// A BGRA frame whose pixel (x, y) is given by the function.
inline std::shared_ptr<gfx::PixelBuffer> makeFrame(int w, int h, const std::function<Bgra(int, int)>& at)
{
    auto buffer = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto p = at(x, y);
            // Rows are stepped by bytesPerRow, not w * 4, so padding at a row's end does no harm:
            // pixel (2, 1) starts at bytesPerRow + 8.
            std::uint8_t* to = buffer->planeData(0) + y * buffer->bytesPerRow(0) + x * 4;
            for (int c = 0; c < 4; ++c)
                to[c] = p[c];
        }
    return buffer;
}

inline Bgra pixel(const gfx::PixelBuffer& buffer, int x, int y)
{
    const std::uint8_t* p = buffer.planeData(0) + y * buffer.bytesPerRow(0) + x * 4;
    return { p[0], p[1], p[2], p[3] };
}

inline std::shared_ptr<gfx::PixelBuffer> render(const img::Image& image, int bands = 0)
{
    auto result = img::Context(bands).render(image);
    // A failed render gives null, so callers check before reading pixels.
    return result.isError() ? nullptr : result.value();
}

}
