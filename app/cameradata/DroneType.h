#pragma once
// DroneType: camera drones with their display titles, their aircraft-model constant names and their camera's angle.

#include "app/shell/RawValue.h"

#include <array>
#include <string>

namespace orv {

enum class DroneType {
    unknown = 0,
    Inspire1,
    Inspire1Pro,
    Inspire1RAW,
    Inspire2,
    Phantom3Professional,
    Phantom3Advanced,
    Phantom3Standard,
    Phantom34K,
    Phantom4,
    Phantom4Pro,
    Phantom4ProV2,
    MavicAir2,
    DJIMiniSE,
    DJIMini2,
    MavicPro,
    Spark,
    MavicAir,
    Mavic2Pro,
    Mavic2,
    MavicMini,
    DJIAir2S,
};

/// Every case in raw-value order.
const std::array<DroneType, 22>& allDroneTypes();
std::string title(DroneType);
std::string fullTitle(DroneType);
/// The camera's diagonal angle of view in degrees.
double fov(DroneType);
/// The horizontal angle of view in degrees of a 4:3 picture with that diagonal angle.
double actualFOV(DroneType);

}

template <> struct shell::RawValueRange<orv::DroneType> {
    static constexpr int count = 22;
};
