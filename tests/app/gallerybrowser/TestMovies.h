#pragma once
// A short movie for the tests: a bright bar stepping across a dark ground, one column of 10 points a frame.

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace test {

/// `frames` frames at 24 a second of width × height pixels.
inline void writeTestMovie(const std::filesystem::path& path, int width, int height, int frames)
{
    media::MovieSettings settings;
    settings.width = width;
    settings.height = height;
    auto writer = media::MovieWriter::create(path, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    for (int i = 0; i < frames; ++i) {
        auto frame = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                bool bar = x / 10 == i;
                p[0] = bar ? 240 : 90;
                p[1] = bar ? 240 : 60;
                p[2] = bar ? 240 : 30;
                p[3] = 255;
            }
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / 24.0)).isError());
    }
    ASSERT_FALSE(writer.value()->finish().isError());
}

}
