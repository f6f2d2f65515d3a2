// The logo dispatch through the drawing registry.

#include "app/viewkit/AppIconType.h"

#include "app/viewkit/ArtDrawing.h"

#include <array>

namespace orv {

namespace {

constexpr const char* logoClass = "OrvaneIcons";
// Indexed by the enumeration's value, so the order must follow AppIconType: orvane is 1 and takes
// the second name. A new case needs its selector at the same position.
constexpr std::array<std::string_view, 3> selectors {
    "drawDravonWithFrame:fillColor:", "drawOrvaneWithFrame:fillColor:", "drawBriselWithFrame:fillColor:"
};

}

std::string_view selector(AppIconType type)
{
    return selectors[size_t(type)];
}

void draw(AppIconType type, const gfx::Rect& iconRect, const gfx::Color& currentColor)
{
    DrawingArguments arguments;
    arguments.frame = iconRect;
    arguments.fillColor = currentColor;
    drawArt(logoClass, selector(type), arguments);
}

}
