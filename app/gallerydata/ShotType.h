#pragma once
// ShotType: the shot sizes a shot can be described by, from extreme close-up to extreme wide.

#include <optional>
#include <string>
#include <vector>

namespace orv {

/// Stored in a shot as its `name` text.
enum class ShotType { none = 0, XCU = 1, BCU = 2, CU = 3, MCU = 4, MS = 5, MW = 6, W = 7, XW = 8 };

std::optional<ShotType> shotTypeFromRawValue(long long rawValue);
/// "-" for none, else the case's own letters.
std::string name(ShotType);
/// Every case in raw-value order.
const std::vector<ShotType>& allShotTypes();

}
