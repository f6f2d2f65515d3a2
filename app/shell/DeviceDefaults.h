#pragma once
// The per-model starting values the settings stores take from the running device: its description, the manual
// focus position and the finder coverages.

#include "app/shell/TesselVersion.h"

#include <string>
#include <string_view>

namespace shell {

// Each is asked of the running device profile at every call. Thread-safe.

/// The descriptive name of the running device model.
std::string currentDeviceDescription();
/// 0.14 on an iPad Air 4, 0.21 on every other model.
float defaultFocus();
/// 46.53 and 46.53 on an iPad Air 4; 47.5 and 44.26 on an iPad Pro 9.7-inch; 47.5 and 47.5 elsewhere.
DeviceCoverage currentDeviceCoverage();

/// The same facts for a given model identifier ("iPad13,1").
float defaultFocus(std::string_view modelIdentifier);
DeviceCoverage deviceCoverage(std::string_view modelIdentifier);

}
