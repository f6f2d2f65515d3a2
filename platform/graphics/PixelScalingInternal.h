#pragma once
// The call into the module that scales and converts pixels with libswscale (PixelScaling.cpp), for PixelBuffer.cpp
// alone.

#include "platform/graphics/PixelBuffer.h"

#include <cstdint>

/// A picture's pixels as the scaler takes them: size, format, the range of its YUV values, and each plane's rows
/// (only the source's are read).
struct OrvScaledPixels {
    int width { 0 };
    int height { 0 };
    gfx::PixelFormat format { gfx::PixelFormat::bgra32 };
    bool fullRange { false };
    std::uint8_t* planes[4] {};
    int bytesPerRow[4] {};
};

/// Scales and converts `from` into `to` with the filter, BT.601 colours on a YUV side; false when the scaler refuses
/// the sizes or formats.
extern "C" bool orv_scale_pixels(const OrvScaledPixels& from, const OrvScaledPixels& to, gfx::PixelScaling filter);
