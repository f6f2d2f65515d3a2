/*
 * Draws one frame-line menu icon in a settable colour, and maps raw numbers to button types and
 * types to drawing names. Type and colour are both optional and draw() needs both; their setters
 * store the value and ask for a redraw, which is when the drawing name is looked up. Shading is
 * separate from the icon and acts on the background at once, while touches act on the view's
 * alpha.
 */
#include "app/viewfinder/FrameLineButton.h"

#include "app/art/DrawingRegistry.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"

namespace orv {

std::optional<FrameLineButton::FramelineButtonType> FrameLineButton::framelineButtonType(std::int64_t rawValue)
{
    // The check takes scale as the highest case and the values as running from 0 without gaps; a
    // type added after scale would be refused until this bound is moved. A raw value of -1 gives
    // none.
    if (rawValue < 0 || rawValue > static_cast<std::int64_t>(FramelineButtonType::scale))
        return std::nullopt;
    return static_cast<FramelineButtonType>(rawValue);
}

std::string_view FrameLineButton::drawingName(FramelineButtonType type)
{
    switch (type) {
    case FramelineButtonType::aspectRatio:
        return "drawAspect";
    case FramelineButtonType::frameLines:
        return "drawFrameLines";
    case FramelineButtonType::shading:
        return "drawShading";
    case FramelineButtonType::cross:
        return "drawCenterCross";
    case FramelineButtonType::lineThickness:
        return "drawLineThickness";
    case FramelineButtonType::lineStyle:
        return "drawLineStyle";
    case FramelineButtonType::move:
        return "drawMove";
    case FramelineButtonType::scale:
        return "drawScale";
    }
    // The switch has no default, so a compiler's enumeration warnings can point out a new case
    // that has no drawing here.
    ORV_UNREACHABLE("a frame-line button type outside its cases");
}

std::shared_ptr<FrameLineButton> FrameLineButton::create(gfx::Rect frame)
{
    std::shared_ptr<FrameLineButton> button(new FrameLineButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<FrameLineButton> FrameLineButton::create(
    gfx::Rect frame, FramelineButtonType type, std::function<void()> closure)
{
    auto button = create(frame);
    button->setSimpleButtonType(type);
    // The colour is stored directly, not through setColorToUse(), so the title colour and the
    // redraw are asked for explicitly further down.
    button->m_colorToUse = appColor();
    button->m_offColor = gfx::Color::white();
    button->m_highlightColor = appColor();
    button->m_iconRect = button->bounds();
    button->setDidTouchUpInside(std::move(closure));
    button->setClipsToBounds(true);
    button->titleColor(*button->m_colorToUse);
    button->setNeedsDisplay();
    return button;
}

FrameLineButton::FrameLineButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

void FrameLineButton::setSimpleButtonType(std::optional<FramelineButtonType> type)
{
    ORV_ASSERT_MAIN_THREAD();
    m_simpleButtonType = type;
    setNeedsDisplay();
}

void FrameLineButton::setColorToUse(std::optional<gfx::Color> color)
{
    ORV_ASSERT_MAIN_THREAD();
    m_colorToUse = color;
    // With none the title keeps its last colour, while draw() paints no icon until a colour is set
    // again.
    if (color)
        titleColor(*color);
    setNeedsDisplay();
}

void FrameLineButton::setShading(std::optional<double> alpha)
{
    ORV_ASSERT_MAIN_THREAD();
    m_shading = alpha;
    // An alpha of 0.3 gives a white background at 30 percent opacity.
    if (alpha)
        setBackgroundColor(gfx::Color::white().withAlpha(*alpha));
}

void FrameLineButton::setUpLabel(const std::string& title)
{
    titleLabel()->setFont(uiFont(shell::defaultFont(12)));
    titleLabel()->setTextAlignment(gfx::TextAlignment::center);
    setTitle(title);
}

void FrameLineButton::touchDownEffects()
{
    setAlpha(0.5);
}

void FrameLineButton::touchUpEffects()
{
    setAlpha(1);
    setNeedsDisplay();
}

void FrameLineButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_simpleButtonType || !m_colorToUse)
        return;
    // drawArt() is handed no context, so the scope has to stay open around the call.
    gfx::CurrentContextScope scope(context);
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = *m_colorToUse;
    // The drawing name becomes part of a selector with "frame" and "color" as its argument names,
    // so the strings in drawingName() have to match the art they ask for.
    drawArt("FrameLineButtons", makeSelector(drawingName(*m_simpleButtonType), { "frame", "color" }), arguments);
}

}
