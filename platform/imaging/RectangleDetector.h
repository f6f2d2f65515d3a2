#pragma once
// RectangleDetector: the flat rectangles (a sheet, a card, a frame) seen in a picture, as four corners each.

#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/Point.h"

#include <vector>

namespace img {

/// Corners in normalised picture coordinates: each axis 0 to 1 across the picture, the origin at the lower left.
struct RectangleObservation {
    gfx::Point topLeft;
    gfx::Point topRight;
    gfx::Point bottomRight;
    gfx::Point bottomLeft;
    /// How sure the detector is, 0 to 1.
    double confidence { 0 };
};

/// Finds four-cornered outlines whose corners are near right angles. A value type; run it on any thread.
struct RectangleDetector {
    /// At most this many results, the largest first; 0 for no limit.
    int maximumObservations { 1 };
    /// The smallest side, as a share of the picture's shorter side.
    double minimumSize { 0.2 };
    /// Shorter side over longer side.
    double minimumAspectRatio { 0.5 };
    double maximumAspectRatio { 1.0 };
    /// How far, in degrees, a corner may stray from a right angle.
    double quadratureTolerance { 30 };
    double minimumConfidence { 0 };

    std::vector<RectangleObservation> detect(const gfx::PixelBuffer&) const;
};

}
