#pragma once
// RemoteReadouts: the camera and lens readouts a sharing viewfinder sends to the devices watching it.

#include <string>

namespace orv {

class CurrentCameraPackage;

/// Always travels as one message of five keys. A value; any thread.
struct RemoteReadouts {
    /// The camera's full title, a blank and the lens maker and series of the current shot.
    std::string camera;
    /// The focal length as the lens bag writes it.
    std::string lensMM;
    /// How much the device camera's picture is enlarged to show the chosen lens.
    double scale { 1 };
    /// The range extender's text while one is in use, else empty.
    std::string extenderMM;
    /// The horizontal angle of view in degrees at the effective focal length.
    double fov { 0 };

    /// The readouts of a set-up; `lensMakerDescription` is the current shot's lens maker and series.
    static RemoteReadouts of(CurrentCameraPackage&, double scale, const std::string& lensMakerDescription);

    bool operator==(const RemoteReadouts&) const = default;
};

}
