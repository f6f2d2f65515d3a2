// The map button's drawing.

#include "app/controls/SatelliteButton.h"

#include "app/viewkit/ArtDrawing.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

SatelliteButton::SatelliteButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<SatelliteButton> SatelliteButton::create(gfx::Rect frame)
{
    std::shared_ptr<SatelliteButton> button(new SatelliteButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<SatelliteButton> SatelliteButton::create(gfx::Rect frame, std::function<void()> closure)
{
    // Builds on the plain create, so the button is already prepared when its colours and tap
    // closure are set.
    auto button = create(frame);
    button->defaultColors();
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

void SatelliteButton::setSatellite(bool satellite)
{
    m_isSatellite = satellite;
    // The flag is read only while painting, so without this request the old icon would stay on
    // screen.
    setNeedsDisplay();
}

void SatelliteButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    DrawingArguments arguments;
    arguments.frame = bounds();
    // Taken afresh at each paint, so the icon follows the button's colour at that moment.
    arguments.fillColor = currentColor();
    arguments.flag = m_isSatellite;
    // drawArt is given no context, so this one is made current until the method returns.
    gfx::CurrentContextScope scope(context);
    drawArt("MenuButtons", makeSelector("drawMapsIcon", { "frame", "fillColor", "satellite" }), arguments);
}

}
