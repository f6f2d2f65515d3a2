// The padded icon button's icon view, colours and placement.

#include "app/controls/PhatButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

// Wraps a smaller icon view in a square button and passes colour, kind and size changes on to it.
// The icon view is made in create and the setters dereference it, so they need a button built
// there. A press swaps the icon's colour to m_highlightColor and then to m_colorToUse, so a colour
// given to setCurrentColor alone can be replaced by the next press.
PhatButton::PhatButton(gfx::Rect frame)
    : StandardButton(frame)
    , m_currentColor(appColor())
    , m_colorToUse(appColor())
{
}

std::shared_ptr<PhatButton> PhatButton::create(
    double width, double iconWidth, SimpleButtonType type, std::function<void()> closure)
{
    std::shared_ptr<PhatButton> button(new PhatButton({ 0, 0, width, width }));
    button->prepare();
    button->m_simpleButtonType = type;
    button->m_icon = PlainIcon::create({ 0, 0, iconWidth, iconWidth }, type, appColor());
    button->addSubview(button->m_icon);
    centerInSuperView(*button->m_icon);
    button->m_icon->setUserInteractionEnabled(false);
    // The button starts at 0, 0, so the icon's place inside it is also its place in the superview:
    // widths of 60 and 20 give 20.
    button->m_iconX = x(*button->m_icon);
    button->m_iconY = y(*button->m_icon);
    button->m_highlightColor = dirtyOrange();
    // Every padded button reports its taps, also with no closure of the caller's.
    button->setDidTouchUpInside(closure ? std::move(closure) : [] {});
    return button;
}

void PhatButton::setIconWidth(std::optional<double> width)
{
    m_iconWidth = width;
    // Without a width the icon keeps its present size.
    if (!width)
        return;
    setWidth(*m_icon, *width);
    setHeight(*m_icon, *width);
    centerInSuperView(*m_icon);
}

void PhatButton::setCurrentColor(gfx::Color color)
{
    m_currentColor = color;
    m_icon->setColorToUse(color);
}

void PhatButton::setIconX(double value)
{
    m_iconX = value;
    // With the icon 20 points inside the button, a value of 100 puts the button at x 80. The
    // offset is read now, so set the icon width before placing the button.
    setX(*this, value - x(*m_icon));
}

void PhatButton::setIconY(double value)
{
    m_iconY = value;
    setY(*this, value - y(*m_icon));
}

void PhatButton::setSimpleButtonType(std::optional<SimpleButtonType> type)
{
    m_simpleButtonType = type;
    m_icon->setSimpleButtonType(type);
}

void PhatButton::setColorToUse(std::optional<gfx::Color> color)
{
    m_colorToUse = color;
    if (color) {
        setCurrentColor(*color);
        // Replaces a highlight set earlier, so a caller's own highlight has to be set after this
        // call.
        m_highlightColor = colorByChangingAlphaTo(*color, 0.5);
    }
    setNeedsDisplay();
}

void PhatButton::defaultColors()
{
    setColorToUse(buttonGrey());
    setBackgroundColor(gfx::Color::clear());
}

// A colour a caller cleared leaves the icon as it is.
void PhatButton::touchDownEffects()
{
    if (m_highlightColor)
        setCurrentColor(*m_highlightColor);
}

void PhatButton::touchUpEffects()
{
    if (m_colorToUse)
        setCurrentColor(*m_colorToUse);
}

}
