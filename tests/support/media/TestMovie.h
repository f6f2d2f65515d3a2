#pragma once
// Movies the tests write through the platform's movie writer: their size, length, pictures and sound described as
// values, each frame drawn by a function of its number and each sample by one of its index.

#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieReader.h"
#include "platform/media/MovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace test {

/// A pixel's blue, green and red.
struct Bgr {
    std::uint8_t b { 0 };
    std::uint8_t g { 0 };
    std::uint8_t r { 0 };
};

/// What a test movie holds.
struct TestMovie {
    int width { 64 };
    int height { 36 };
    int frames { 24 };
    double framesPerSecond { 24 };
    /// The colour of pixel (x, y) of a frame; empty: black frames.
    std::function<Bgr(int frame, int x, int y)> picture;
    /// The sample at an index of a mono sound track at 44.1 kHz; empty: no sound track.
    std::function<std::int16_t(int sample)> sound;
    /// How many samples go to the writer at once, as a recorder hands them over; 0: a frame's worth beside each
    /// frame.
    int soundStretch { 0 };
    /// Written as a recording's take is (in fragments), and finished.
    bool fragmented { false };
};

inline constexpr int testMovieSampleRate = 44100;

/// Writes the movie at the path; a failure fails the test.
inline void writeTestMovie(const std::filesystem::path& path, const TestMovie& movie)
{
    media::MovieSettings settings;
    settings.width = movie.width;
    settings.height = movie.height;
    settings.audio = bool(movie.sound);
    settings.fragmented = movie.fragmented;
    // The movie declares the rate its frames come at.
    settings.frameRate = std::clamp(int(movie.framesPerSecond + 0.5), 1, 240);
    auto writer = media::MovieWriter::create(path, {}, settings);
    ASSERT_FALSE(writer.isError()) << writer.error().message;
    int written = 0;
    for (int i = 0; i < movie.frames; ++i) {
        auto frame = gfx::PixelBuffer::create(movie.width, movie.height, gfx::PixelFormat::bgra32);
        for (int y = 0; y < movie.height; ++y)
            for (int x = 0; x < movie.width; ++x) {
                std::uint8_t* p = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
                Bgr colour = movie.picture ? movie.picture(i, x, y) : Bgr {};
                p[0] = colour.b;
                p[1] = colour.g;
                p[2] = colour.r;
                p[3] = 255;
            }
        ASSERT_FALSE(writer.value()->appendVideo(*frame, media::Time::seconds(i / movie.framesPerSecond)).isError());
        if (!movie.sound)
            continue;
        int until = int((i + 1) / movie.framesPerSecond * testMovieSampleRate);
        while (written < until) {
            int count = movie.soundStretch > 0 ? std::min(movie.soundStretch, until - written) : until - written;
            media::AudioSamples stretch;
            for (int k = 0; k < count; ++k)
                stretch.samples.push_back(movie.sound(written + k));
            ASSERT_FALSE(writer.value()
                             ->appendAudio(stretch, media::Time::seconds(double(written) / testMovieSampleRate))
                             .isError());
            written += count;
        }
    }
    ASSERT_FALSE(writer.value()->finish().isError());
}

/// The presentation times of a movie's pictures, read to its end; a movie that cannot be read, or a picture that
/// cannot, fails the test (the times read until then are returned).
inline std::vector<double> pictureTimes(const std::filesystem::path& path)
{
    std::vector<double> times;
    auto reader = media::MovieReader::open(path);
    EXPECT_FALSE(reader.isError()) << reader.error().message;
    if (reader.isError())
        return times;
    while (true) {
        auto sample = reader.value()->nextVideoSample();
        EXPECT_FALSE(sample.isError()) << "every picture reads: " << sample.error().message;
        if (sample.isError() || !sample.value().isValid())
            return times;
        times.push_back(sample.value().presentationTime().inSeconds());
    }
}

}
