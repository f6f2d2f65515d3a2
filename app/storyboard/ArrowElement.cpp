// ArrowElement: the drawing of each arrow kind.

#include "app/storyboard/ArrowElement.h"

#include "app/viewkit/ArtDrawing.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

namespace {

const char* selectorOf(ArrowElement::ArrowType type)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a drawing. The returned strings are lookup keys for `drawArt` and must match its
    // names exactly.
    switch (type) {
    case ArrowElement::ArrowType::towardsArrow:
        return "drawTowardsArrowWithFrame:fillColor:";
    case ArrowElement::ArrowType::awayArrow:
        return "drawAwayArrowWithFrame:fillColor:";
    case ArrowElement::ArrowType::longAway:
        return "drawLongAwayWithFrame:fillColor:";
    case ArrowElement::ArrowType::longTowards:
        return "drawLongTowardsWithFrame:fillColor:";
    case ArrowElement::ArrowType::rightArrow:
        return "drawRightArrowWithFrame:fillColor:";
    case ArrowElement::ArrowType::tiltArrow:
        return "drawTiltArrowWithFrame:fillColor:";
    case ArrowElement::ArrowType::upArrow:
        return "drawUpArrowWithFrame:fillColor:";
    }
    ORV_UNREACHABLE("an arrow kind without a drawing");
}

}

ArrowElement::ArrowElement(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<ArrowElement> ArrowElement::create(gfx::Rect frame, ArrowType type, gfx::Color color)
{
    auto element = std::shared_ptr<ArrowElement>(new ArrowElement(frame));
    element->m_arrowType = type;
    element->setBackgroundColor(gfx::Color::clear());
    element->m_fillColor = color;
    // The arrow takes no touches itself, so it does not get in the way of handling by the views
    // around it.
    element->setUserInteractionEnabled(false);
    return element;
}

void ArrowElement::setFillColor(std::optional<gfx::Color> color)
{
    // Passing an empty optional is the way to blank the arrow: the repaint still happens, and
    // `draw` then returns before painting.
    m_fillColor = color;
    setNeedsDisplay();
}

// An element without a colour paints nothing.
void ArrowElement::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_fillColor)
        return;
    DrawingArguments arguments;
    // Using the whole bounds makes the arrow's size follow the view's.
    arguments.frame = bounds();
    arguments.fillColor = *m_fillColor;
    // `drawArt` is handed no context, so the one given here is made current first. The scope
    // object has to stay alive until the call returns.
    gfx::CurrentContextScope scope(context);
    drawArt("Storyboard", selectorOf(m_arrowType), arguments);
}

}
