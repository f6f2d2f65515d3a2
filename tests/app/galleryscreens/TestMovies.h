#pragma once
// A short movie for the tests: a bright bar stepping across a dark ground, one column of 10 points a frame.

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace test {

/// `frames` frames at 24 a second of width × height pixels; with `sound`, a quiet 440 Hz tone in mono at 44.1 kHz
/// all the way through.
inline void writeTestMovie(const std::filesystem::path& path, int width, int height, int frames, bool sound = false)
{
    media::MovieSettings settings;
    settings.width = width;
    settings.height = height;
    settings.audio = sound;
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
        if (sound) {
            media::AudioSamples tone;
            int from = int(i / 24.0 * 44100), to = int((i + 1) / 24.0 * 44100);
            for (int k = from; k < to; ++k)
                tone.samples.push_back(std::int16_t(3000 * std::sin(2 * M_PI * 440 * k / 44100.0)));
            ASSERT_FALSE(writer.value()->appendAudio(tone, media::Time::seconds(from / 44100.0)).isError());
        }
    }
    ASSERT_FALSE(writer.value()->finish().isError());
}

}
