#pragma once
// The kinds, positions, formats and control values of capture devices.

#include <ostream>
#include <string>
#include <vector>

namespace media {

enum class DeviceType {
    builtInWideAngleCamera,
    builtInTelephotoCamera,
    builtInUltraWideCamera,
    externalCamera,
    microphone,
};

enum class DevicePosition {
    unspecified,
    back,
    front,
};

enum class ExposureMode {
    locked,
    autoExpose,
    continuousAutoExposure,
    custom,
};

enum class FocusMode {
    locked,
    autoFocus,
    continuousAutoFocus,
};

enum class WhiteBalanceMode {
    locked,
    autoWhiteBalance,
    continuousAutoWhiteBalance,
};

/// What a video frame is made for: any frame, or the first of a capture session's run, which the next replaces as
/// soon as it is made.
enum class FrameUse {
    any,
    firstOfRun,
};

enum class AutoFocusRangeRestriction {
    none,
    near,
    far,
};

struct Dimensions {
    int width { 0 };
    int height { 0 };

    bool operator==(const Dimensions&) const = default;
};

struct FrameRateRange {
    double minFrameRate { 1 };
    double maxFrameRate { 30 };

    bool operator==(const FrameRateRange&) const = default;
};

/// One way a camera can run: the size of its video frames, the stills it can take and how fast it can go.
struct DeviceFormat {
    Dimensions videoDimensions;
    /// Horizontal angle of view in degrees at zoom 1.
    double videoFieldOfView { 0 };
    std::vector<FrameRateRange> videoSupportedFrameRateRanges;
    /// Smallest first.
    std::vector<Dimensions> supportedMaxPhotoDimensions;
    double videoMaxZoomFactor { 1 };

    bool operator==(const DeviceFormat&) const = default;
};

/// Gains the camera applies to its red, green and blue channels; 1 to the device's maximum.
struct WhiteBalanceGains {
    double redGain { 1 };
    double greenGain { 1 };
    double blueGain { 1 };

    bool operator==(const WhiteBalanceGains&) const = default;
};

/// A colour temperature in kelvin and a tint, positive towards magenta.
struct TemperatureAndTint {
    double temperature { 5000 };
    double tint { 0 };

    bool operator==(const TemperatureAndTint&) const = default;
};

/// A value a device reports changes of.
enum class DeviceKey {
    deviceWhiteBalanceGains,
    lensPosition,
    exposureTargetOffset,
};

inline std::ostream& operator<<(std::ostream& out, Dimensions d)
{
    return out << d.width << "x" << d.height;
}

}
