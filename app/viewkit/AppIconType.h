#pragma once
// The three app logos a logo view shows, each painted by one drawing of the logo art.

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <string_view>

namespace orv {

/// The maker's other app, this program, and the maker's sun-position app, in that order.
enum class AppIconType { dravon, orvane, brisel };

/// The selector of the case's drawing in the class "OrvaneIcons".
std::string_view selector(AppIconType);

/// Paints the logo into the current graphics context with the rectangle unchanged and the colour as fill colour;
/// a logo whose drawing is not in the registry paints nothing and says so once on the console. Main thread only.
void draw(AppIconType, const gfx::Rect& iconRect, const gfx::Color& currentColor);

}
