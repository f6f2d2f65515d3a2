// The icon button's colours, touch effects and drawing.

#include "app/controls/SimpleMenuButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

// Every factory ends in the one-argument `create`, which builds the button under a shared pointer
// and then runs `prepare()`. The kind factories go on through `takeKind`, which supplies the
// highlight colour and the icon rectangle that painting depends on. The touch effects only move
// `m_currentColor`, while `draw` paints in `m_colorToUse`, so a press leaves the icon's own colour
// as it was.
SimpleMenuButton::SimpleMenuButton(gfx::Rect frame)
    : StandardButton(frame)
    , m_currentColor(appColor())
    , m_colorToUse(appColor())
{
}

std::shared_ptr<SimpleMenuButton> SimpleMenuButton::create(gfx::Rect frame)
{
    std::shared_ptr<SimpleMenuButton> button(new SimpleMenuButton(frame));
    button->prepare();
    return button;
}

// The rectangle is in the button's own coordinates, hence the zero origin. It is a copy of the
// size at this moment and does not follow a later frame change. `m_colorToUse` is left as the
// constructor set it.
void SimpleMenuButton::takeKind(SimpleButtonType type)
{
    m_simpleButtonType = type;
    m_highlightColor = dirtyOrange();
    m_currentColor = appColor();
    m_iconRect = gfx::Rect(0, 0, frame().width(), frame().height());
    setNeedsDisplay();
}

std::shared_ptr<SimpleMenuButton> SimpleMenuButton::create(gfx::Rect frame, SimpleButtonType type)
{
    auto button = create(frame);
    button->m_colorToUse = appColor();
    button->takeKind(type);
    return button;
}

std::shared_ptr<SimpleMenuButton> SimpleMenuButton::create(
    gfx::Rect frame, SimpleButtonType type, std::function<void()> closure)
{
    auto button = create(frame);
    button->takeKind(type);
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

std::shared_ptr<SimpleMenuButton> SimpleMenuButton::create(
    double width, SimpleButtonType type, std::function<void()> closure)
{
    return create(gfx::Rect(0, 0, width, width), type, std::move(closure));
}

void SimpleMenuButton::setSimpleButtonType(std::optional<SimpleButtonType> type)
{
    m_simpleButtonType = type;
    setNeedsDisplay();
}

// Passing no colour keeps the current and highlight colours, but `draw` then paints nothing until
// a colour is given again.
void SimpleMenuButton::setColorToUse(std::optional<gfx::Color> color)
{
    m_colorToUse = color;
    if (color) {
        m_currentColor = *color;
        m_highlightColor = colorByChangingAlphaTo(*color, 0.5);
    }
    setNeedsDisplay();
}

void SimpleMenuButton::defaultColors()
{
    setColorToUse(buttonGrey());
    // Height is used for both sides, so a 120 by 40 button gets a 40 by 40 icon at its left end.
    m_iconRect = gfx::Rect(0, 0, frame().height(), frame().height());
    setNeedsDisplay();
    setBackgroundColor(gfx::Color::clear());
}

// Without a highlight or idle colour (only a bare factory leaves them out) the colour of the moment stays.
void SimpleMenuButton::touchDownEffects()
{
    if (m_highlightColor)
        m_currentColor = *m_highlightColor;
    setNeedsDisplay();
}

void SimpleMenuButton::touchUpEffects()
{
    if (m_colorToUse)
        m_currentColor = *m_colorToUse;
    setNeedsDisplay();
}

// Paints nothing until it has a kind, a rectangle and a colour.
void SimpleMenuButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (!m_simpleButtonType || !m_iconRect || !m_colorToUse)
        return;
    // The icon function takes no context argument, so the context is made the current one for this
    // scope. The `orv::` prefix is needed because the member `draw` hides the free function of
    // that name.
    gfx::CurrentContextScope scope(context);
    orv::draw(*m_simpleButtonType, *m_iconRect, *m_colorToUse);
}

}
