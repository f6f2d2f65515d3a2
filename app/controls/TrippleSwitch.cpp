// The three-position switch's look.

#include "app/controls/TrippleSwitch.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

TrippleSwitch::TrippleSwitch(gfx::Rect frame)
    : XMSegmentedControl(frame)
{
}

std::shared_ptr<TrippleSwitch> TrippleSwitch::create(gfx::Rect frame, std::vector<std::string> titles, int jumpTo)
{
    std::shared_ptr<TrippleSwitch> control(new TrippleSwitch(frame));
    // Titles come first because they switch the control to text content.
    control->setSegmentTitle(std::move(titles));
    // Only stored here; the colour setters below rebuild the subviews and so apply it.
    control->setSelectedItemHighlightStyle(XMSelectedItemHighlightStyle::background);
    control->setBackgroundColor(colorWithBrightnessFactor(dirtyOrange(), 0.2));
    control->setHighlightColor(appColor());
    control->setTint(gfx::Color::white());
    control->setHighlightTint(gfx::Color::black());
    control->setBorderColor(gfx::Color::black());
    control->setBorderWidth(1);
    // Follows the last rebuild, which left the highlight on segment 0, so the spring has a
    // position to slide from.
    control->setSelectedSegment(jumpTo);
    makeCircle(*control);
    return control;
}

}
