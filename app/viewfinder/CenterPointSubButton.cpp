/*
 * Builds a button whose icon is one kind of centre marker, drawn in a single colour. The marker is
 * kept as a value and turned into a drawing name only at draw time, so a changed kind or colour
 * shows at the next redraw. The touch effects change only the view's alpha and leave the stored
 * colour alone.
 */
#include "app/viewfinder/CenterPointSubButton.h"

#include "app/art/DrawingRegistry.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::string_view CenterPointSubButton::drawingName(Marker marker)
{
    switch (marker) {
    case Marker::none:
        return "drawNoCross";
    case Marker::cross:
        return "drawLargeCross";
    case Marker::smallCross:
        return "drawSmallCross";
    case Marker::dot:
        return "drawDot";
    case Marker::smallDot:
        return "drawSmallDot";
    }
    // The panels offer only the listed kinds; anything else shows the large cross.
    return "drawLargeCross";
}

std::shared_ptr<CenterPointSubButton> CenterPointSubButton::create(gfx::Rect frame)
{
    std::shared_ptr<CenterPointSubButton> button(new CenterPointSubButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<CenterPointSubButton> CenterPointSubButton::create(
    gfx::Rect frame, Marker marker, std::function<void()> closure)
{
    // The plain create has already run prepare() with the large cross as the type, so the marker
    // and colours are set afterwards and a redraw is requested at the end.
    auto button = create(frame);
    button->m_type = marker;
    button->setColorToUse(appColor());
    button->setHighlightColor(colorByChangingAlphaTo(appColor(), 0.5));
    button->setDidTouchUpInside(std::move(closure));
    button->setNeedsDisplay();
    return button;
}

CenterPointSubButton::CenterPointSubButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

void CenterPointSubButton::touchDownEffects()
{
    setAlpha(0.5);
    setNeedsDisplay();
}

void CenterPointSubButton::touchUpEffects()
{
    setAlpha(1);
    setNeedsDisplay();
}

void CenterPointSubButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Without a colour nothing is drawn, which also keeps the dereference below valid.
    if (!colorToUse())
        return;
    gfx::CurrentContextScope scope(context);
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = *colorToUse();
    drawArt("FrameLineButtons", makeSelector(drawingName(m_type), { "frame", "color" }), arguments);
}

}
