// FCBrightDarkGradView: the horizontal gradient.

#include "app/storyboard/FCBrightDarkGradView.h"

#include "app/foundation/ColorConversions.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Paints a horizontal gradient from the stored colour to black, and repaints when the colour is
// set.
FCBrightDarkGradView::FCBrightDarkGradView(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<FCBrightDarkGradView> FCBrightDarkGradView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<FCBrightDarkGradView>(new FCBrightDarkGradView(frame));
    view->m_color = gfx::Color::pureBlue();
    return view;
}

void FCBrightDarkGradView::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    setNeedsDisplay();
}

void FCBrightDarkGradView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // With no colour set, both ends are black and the bar is plain black.
    gfx::Color light = colorFromHexString(hexString(m_color.value_or(gfx::Color::black())));
    gfx::Rect area = bounds();
    std::vector<gfx::GradientStop> stops { { light, 0 }, { gfx::Color::black(), 1 } };
    // Both points share the middle height, so the shade depends on x alone: a quarter of the way
    // along, pure blue is down to about three quarters. The flags carry the end colours on past
    // the two points.
    context.drawLinearGradient(stops, { area.minX(), area.midY() }, { area.maxX(), area.midY() },
        gfx::gradientDrawsBeforeStart | gfx::gradientDrawsAfterEnd);
}

}
