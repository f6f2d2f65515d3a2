#pragma once
// The crop that cuts a camera picture to a recording format's aspect ratio.

#include "platform/graphics/Rect.h"

namespace orv {

/// In fractions of the picture, centred. `formatAspect` is the format's width over height; the picture's ratio,
/// width and height are given as the camera states them. Within 0.03 of the camera's ratio the whole picture.
gfx::Rect cropRegion(double formatAspect, double cameraAspect, double pictureWidth, double pictureHeight);

}
