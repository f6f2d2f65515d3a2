#pragma once
// CameraPickType: the kind of camera list the picker shows (a reference family, the user's own cameras, a search).

#include <array>
#include <optional>
#include <string>

namespace orv {

/// A plain value, compared by its raw value; never stored. Any thread.
enum class CameraPickType { digital = 0, film = 1, stills = 2, custom = 3, search = 4 };

/// Every kind in raw-value order, as the kind selector lists them.
inline constexpr std::array<CameraPickType, 5> allCameraPickTypes {
    CameraPickType::digital,
    CameraPickType::film,
    CameraPickType::stills,
    CameraPickType::custom,
    CameraPickType::search,
};

/// The label of the kind in the kind selector ("DIGITAL" … "SEARCH").
std::string title(CameraPickType);
/// The reference cameras' family name of the kind; empty for the custom and search kinds.
std::string formatTitle(CameraPickType);
inline int rawValue(CameraPickType type)
{
    return static_cast<int>(type);
}
/// None for a raw value outside 0…4.
std::optional<CameraPickType> cameraPickType(int rawValue);

}
