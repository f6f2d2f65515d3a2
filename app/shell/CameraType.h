/*
 * Numbers the camera kinds from 0 without gaps; the count of 3 must grow with them.
 */
#pragma once
// The kinds of built-in device camera.

#include "app/shell/RawValue.h"

#include <string>

namespace shell {

enum class CameraType { telephoto = 0, wideAngle = 1, superWideAngle = 2 };
template <> struct RawValueRange<CameraType> {
    static constexpr int count = 3;
};

std::string title(CameraType);
double zoomFactor(CameraType);

}
