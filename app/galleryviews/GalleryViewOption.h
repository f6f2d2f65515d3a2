#pragma once
// GalleryViewOption: the seven layouts of the gallery with their switch icons, behaviour flags and help texts, the
// stored layout, and the width of the gallery's right-hand column.

#include "app/viewkit/SimpleButtonType.h"
#include "platform/graphics/EdgeInsets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace orv {

/// A layout of the gallery; the raw values are the stored ones.
enum class GalleryViewOption { detail = 0, grid = 1, map = 2, metaData = 3, location = 4, medium = 5, all = 6 };

namespace galleryViewOption {
/// Every layout in raw order.
inline constexpr std::array<GalleryViewOption, 7> allCases { GalleryViewOption::detail, GalleryViewOption::grid,
    GalleryViewOption::map, GalleryViewOption::metaData, GalleryViewOption::location, GalleryViewOption::medium,
    GalleryViewOption::all };
/// The layout of a raw value; none outside 0 to 6.
std::optional<GalleryViewOption> fromRawValue(std::int64_t);
}

inline int rawValue(GalleryViewOption option)
{
    return static_cast<int>(option);
}
/// The icon of the layout's switch in photo mode.
SimpleButtonType icon(GalleryViewOption);
/// The icon of the layout's switch in video mode.
SimpleButtonType videoIcon(GalleryViewOption);
/// The layout pages through shots one at a time.
bool pages(GalleryViewOption);
/// The layout shows one shot.
bool single(GalleryViewOption);
/// The gallery's top menu shows its photo/video switch in this layout.
bool showDataType(GalleryViewOption);
std::string helpDescription(GalleryViewOption);
std::ostream& operator<<(std::ostream&, GalleryViewOption);

/// The layout last stored (synced "savedGridLayout"); a stored number that names no layout reads as `detail`,
/// the setting's default.
GalleryViewOption gridLayout();
/// Stores the layout's raw value and synchronises at once.
void setGridLayout(GalleryViewOption);

/// The safe-area insets of the application's window while it is active; none while the program is not active or
/// has no window. Main thread only.
std::optional<gfx::EdgeInsets> safeAreaSwiftUI();
/// The right inset of the safe area, at least 59 points (59 without one).
double rightHand();
/// The same value as rightHand().
double leftHand();
/// rightHand() for the given insets; the left inset never counts.
double rightHandFor(std::optional<gfx::EdgeInsets>);

}
