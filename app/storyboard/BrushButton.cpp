// BrushButton: the look of each drawing style.

#include "app/storyboard/BrushButton.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Restyles one button to match a drawing style: size, corners, fill and border are set when the
// style is assigned, and the glyph is painted later by the drawing pass. Both steps take their
// colour from the button's current colour.
BrushButton::BrushButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<BrushButton> BrushButton::create(double width, Canvas::DrawingStyle type)
{
    auto button = std::shared_ptr<BrushButton>(new BrushButton({ 0, 0, width, width }));
    button->prepare();
    // The colours go in before `updateForType()`, which copies the current colour into the fill
    // and border.
    button->setColorToUse(appColor());
    button->setHighlightColor(dirtyOrange());
    button->setIconRect(button->bounds());
    button->m_brushType = type;
    button->updateForType();
    return button;
}

void BrushButton::setBrushType(std::optional<Canvas::DrawingStyle> type)
{
    m_brushType = type;
    updateForType();
}

void BrushButton::updateForType()
{
    if (!m_brushType)
        return;
    Canvas::DrawingStyle style = *m_brushType;
    if (style == Canvas::DrawingStyle::pencil)
        setSimpleButtonType(SimpleButtonType::palletteButton);
    else if (style == Canvas::DrawingStyle::eraser)
        setSimpleButtonType(SimpleButtonType::eraser);
    // Width is derived from the height, which stays fixed, so repeated changes do not compound:
    // height 40 gives 52 for a rectangle and 40 again for a circle.
    double h = height(*this);
    setWidth(*this, Canvas::isRectangle(style) ? 1.3 * h : h);
    if (Canvas::isCircle(style)) {
        makeCircle(*this);
    } else {
        makeSquare();
    }
    setBackgroundColor(Canvas::filled(style) ? currentColor() : gfx::Color::clear());
    if (Canvas::outlined(style)) {
        setBorderColor(currentColor());
        setBorderWidth(1);
    } else {
        setBorderColor(gfx::Color::clear());
        setBorderWidth(0);
    }
    setNeedsDisplay();
}

void BrushButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Shapes keep the glyph type of an earlier pen style, so the style itself is checked before
    // painting.
    if (!m_brushType || !Canvas::icon(*m_brushType) || !simpleButtonType() || !iconRect())
        return;
    gfx::CurrentContextScope scope(context);
    orv::draw(*simpleButtonType(), *iconRect(), currentColor());
}

}
