// The logo dispatch through the drawing registry.

#include "app/ui/AppIconType.h"

#include "app/art/DrawingRegistry.h"

#include "platform/core/Console.h"

#include <array>
#include <string>

namespace orv {

namespace {

constexpr const char* logoClass = "OrvaneIcons";
// Indexed by the numeric value of AppIconType, so the order here must follow the order of the
// enum.
constexpr std::array<std::string_view, 3> selectors {
    "drawDravonWithFrame:fillColor:", "drawOrvaneWithFrame:fillColor:", "drawBriselWithFrame:fillColor:" };

}

std::string_view selector(AppIconType type)
{
    // There is no range check: a new enum value needs its entry in the table first.
    return selectors[size_t(type)];
}

void draw(AppIconType type, const gfx::Rect& iconRect, const gfx::Color& currentColor)
{
    // Shared by all calls, one flag per logo, so a logo that is redrawn often reports its missing
    // drawing once, not on each draw.
    static std::array<bool, 3> reported {};
    DrawingArguments arguments;
    arguments.frame = iconRect;
    arguments.fillColor = currentColor;
    if (DrawingRegistry::shared().send(logoClass, selector(type), arguments))
        return;
    if (!reported[size_t(type)]) {
        reported[size_t(type)] = true;
        pf::console("No drawing yet for the logo " + std::string(selector(type)) + "; it shows nothing.");
    }
}

}
