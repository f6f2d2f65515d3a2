#pragma once
// DeviceProfile: the screen a host stands in for (size in points, landscape, scale, safe area and model name).

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Size.h"

#include <string>

namespace host {

/// A value type. The size is landscape: the longer side is the width.
struct DeviceProfile {
    std::string model;
    gfx::Size screenSize;
    double scale { 2 };
    gfx::EdgeInsets safeAreaInsets;

    /// A tablet of 1194 × 834 points at scale 2, without a notch.
    static DeviceProfile tablet();
    /// A phone of 844 × 390 points at scale 3, with a notch on the left (safe-area inset 47).
    static DeviceProfile phone();

    bool operator==(const DeviceProfile&) const = default;
};

}
