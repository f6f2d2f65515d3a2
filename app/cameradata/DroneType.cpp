/*
 * Looks up a drone's titles and diagonal angle of view in one constant table, and derives the
 * horizontal angle from the diagonal one. The enum's raw value is the row index, so the enum, the
 * table and the count of 22 have to change together and in the same order.
 */
#include "app/cameradata/DroneType.h"

#include "app/foundation/NumberRounding.h"

#include <cmath>

namespace orv {

namespace {

struct Row {
    const char* title;
    const char* fullTitle;
    double fov;
};

// In raw-value order. The first title's spelling is the one users have always seen.
const Row s_rows[] = {
    { "Unkown Aircraft", "DJIAircraftModelNameUnknownAircraft", 84 },
    { "Inspire 1", "DJIAircraftModelNameInspire1", 94 },
    { "Inspire 1 Pro", "DJIAircraftModelNameInspire1Pro", 94 },
    { "Inspire 1 Raw", "DJIAircraftModelNameInspire1RAW", 94 },
    { "Inspire 2", "DJIAircraftModelNameInspire2", 84 },
    { "Phantom 3 Professional", "DJIAircraftModelNamePhantom3Professional", 84 },
    { "Phantom 3 Advanced", "DJIAircraftModelNamePhantom3Advanced", 84 },
    { "Phantom 3 Standard", "DJIAircraftModelNamePhantom3Standard", 94 },
    { "Phantom 3 4K", "DJIAircraftModelNamePhantom34K", 94 },
    { "Phantom 4", "DJIAircraftModelNamePhantom4", 94 },
    { "Phantom 4 Pro", "DJIAircraftModelNamePhantom4Pro", 94 },
    { "Phantom 4 Pro V2", "DJIAircraftModelNamePhantom4ProV2", 94 },
    { "Mavic Air 2", "DJIAircraftModelNameMavicAir2", 84 },
    { "DJI Mini SE", "DJIAircraftModelNameDJIMiniSE", 84 },
    { "DJI Mini 2", "DJIAircraftModelNameDJIMini2", 84 },
    { "Mavic Pro", "DJIAircraftModelNameMavicPro", 78.8 },
    { "Spark", "DJIAircraftModelNameSpark", 81.9 },
    { "Mavic Air", "DJIAircraftModelNameMavicAir", 85 },
    { "Mavic 2 Pro", "DJIAircraftModelNameMavic2Pro", 77 },
    { "Mavic 2", "DJIAircraftModelNameMavic2", 85 },
    { "Mavic Mini", "DJIAircraftModelNameMavicMini", 84 },
    { "DJI Air 2S", "DJIAircraftModelNameDJIAir2S", 88 },
};

// Indexes without a range check, so the type must be one of the enumerators, 0 to 21. The unknown
// drone has a row of its own and so still yields an angle, 84 degrees.
const Row& row(DroneType type)
{
    return s_rows[shell::rawValue(type)];
}

}

const std::array<DroneType, 22>& allDroneTypes()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const auto s_all = [] {
        std::array<DroneType, 22> all {};
        for (int raw = 0; raw < 22; ++raw)
            all[raw] = static_cast<DroneType>(raw);
        return all;
    }();
    return s_all;
}

std::string title(DroneType type)
{
    return row(type).title;
}

std::string fullTitle(DroneType type)
{
    return row(type).fullTitle;
}

double fov(DroneType type)
{
    return row(type).fov;
}

// Halves the angle, scales its tangent and doubles the result, because widths are proportional to
// tangents and not to angles. For 84 degrees: tan 42 is 0.900, times 4 / 5 is 0.720, whose
// arctangent is 35.8, giving about 71.5 degrees.
double actualFOV(DroneType type)
{
    // The horizontal share of a 4:3 diagonal is 4 / 5.
    return radiansToDegrees(2 * std::atan(std::tan(degreesToRadians(fov(type)) / 2) * 4 / std::sqrt(25.0)));
}

}
