#pragma once
// A short movie for the tests: a bright bar stepping across a dark ground, one column of 10 points a frame.

#include "tests/support/media/TestMovie.h"

#include <cmath>
#include <cstdint>

namespace test {

/// `frames` frames at 24 a second of width × height pixels; with `sound`, a quiet 440 Hz tone all the way through.
inline TestMovie steppingBarMovie(int width, int height, int frames, bool sound = false)
{
    TestMovie movie;
    movie.width = width;
    movie.height = height;
    movie.frames = frames;
    movie.picture = [](int frame, int x, int) {
        bool bar = x / 10 == frame;
        return bar ? Bgr { 240, 240, 240 } : Bgr { 90, 60, 30 };
    };
    if (sound)
        movie.sound = [](int k) { return std::int16_t(3000 * std::sin(2 * M_PI * 440 * k / 44100.0)); };
    return movie;
}

}
