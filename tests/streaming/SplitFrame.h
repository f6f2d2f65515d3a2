#pragma once
// The synthetic camera frame of the streaming tests.

#include "platform/graphics/PixelBuffer.h"

#include <memory>

namespace {

// A frame whose left half is red and right half blue, in the camera's 32-bit ARGB layout.
std::shared_ptr<gfx::PixelBuffer> splitFrame(int width, int height)
{
    auto buffer = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::argb32);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = buffer->planeData(0) + size_t(y) * buffer->bytesPerRow(0);
        for (int x = 0; x < width; ++x) {
            bool left = x < width / 2;
            row[4 * x + 0] = 255;
            row[4 * x + 1] = left ? 220 : 20;
            row[4 * x + 2] = 20;
            row[4 * x + 3] = left ? 20 : 220;
        }
    }
    return buffer;
}

}
