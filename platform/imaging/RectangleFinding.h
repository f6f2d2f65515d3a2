#pragma once
// The entry of the rectangle-finding module (RectangleFinding.cpp, OpenCV's image processing), which the detector
// loads on its first picture: the one function the detector calls in it.

#include "platform/imaging/RectangleDetector.h"

#include <vector>

/// What `detect` finds, into `results` (emptied first).
extern "C" void orv_find_rectangles(
    const img::RectangleDetector&, const gfx::PixelBuffer&, std::vector<img::RectangleObservation>& results);
