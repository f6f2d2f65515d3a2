#pragma once
// The hardware variants of the other edition's finder, and the variant in use (kept in the device's settings).

#include "app/shell/RawValue.h"

#include <array>
#include <functional>
#include <string>

namespace shell {

enum class TesselVersion { tesselMkI = 0, tesselMkII = 1, tesselXL = 2, tesselMkI_Upgraded = 3 };
template <> struct RawValueRange<TesselVersion> {
    static constexpr int count = 4;
};

/// Every variant, in raw-value order.
constexpr std::array<TesselVersion, 4> allTesselVersions()
{
    return { TesselVersion::tesselMkI, TesselVersion::tesselMkII, TesselVersion::tesselXL,
        TesselVersion::tesselMkI_Upgraded };
}

/// The finder widths that depend on the device: the device model supplies them (47.5 mm on most models).
struct DeviceCoverage {
    double defaultCoverage = 47.5;
    double defaultCoverageMKII = 47.5;

    bool operator==(const DeviceCoverage&) const = default;
};

std::string title(TesselVersion);
/// The fixed filter over the reference cameras' edition flags.
std::string predicate(TesselVersion);
double maskWidth(TesselVersion);
/// Millimetres of the finder's sensor width, asked of the current device at every read.
double finderSensorWidth(TesselVersion, const DeviceCoverage& = {});

/// The variant in use. It is tesselMkI when the program starts; Model's start-up restores the stored one.
TesselVersion tesselVersion();
/// Every assignment writes the raw value back through the persistence hook.
void setTesselVersion(TesselVersion);
/// Restores the variant from the stored raw value ("tesselVersion", default 1). A value outside the cases,
/// which the program never stores, restores the default tesselMkII.
void restoreTesselVersion(int storedRawValue);
/// Where assignments are persisted: the device's settings store installs this at start-up. Main thread only.
void setTesselVersionPersistence(std::function<void(int rawValue)>);

}
