// The left-icon text button's set-up and drawing.

#include "app/controls/StandardButtonWithLeftIcon.h"

#include "app/viewkit/ViewLook.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

StandardButtonWithLeftIcon::StandardButtonWithLeftIcon(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<StandardButtonWithLeftIcon> StandardButtonWithLeftIcon::create(gfx::Rect frame,
    const std::string& title, gfx::Color buttonColor, SimpleButtonType type, StandArdButtonType buttonType)
{
    std::shared_ptr<StandardButtonWithLeftIcon> button(new StandardButtonWithLeftIcon(frame));
    button->prepare();
    // Stores the colour first, so that the type setter below already has it when it applies the
    // look. That setter also replaces the white title given here.
    button->applyTitleAndColor(frame, title, buttonColor);

    button->m_simpleButtonType = type;
    button->setStandardButtonType(buttonType);
    button->setCustomColor(buttonColor);
    makeRounded(*button);
    // Reads the insets and writes them back, so only the left one changes and the other three keep
    // their values.
    gfx::EdgeInsets insets = button->titleEdgeInsets();
    insets.left = frame.height();
    button->setTitleEdgeInsets(insets);
    button->updateButtonColors();
    button->setNeedsDisplay();
    return button;
}

void StandardButtonWithLeftIcon::setSimpleButtonType(std::optional<SimpleButtonType> type)
{
    m_simpleButtonType = type;
    setNeedsDisplay();
}

void StandardButtonWithLeftIcon::setCustomColor(std::optional<gfx::Color> color)
{
    StandardButton::setCustomColor(color);
    updateButtonColors();
    setNeedsDisplay();
}

void StandardButtonWithLeftIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawLeftIcon(*this, context, m_simpleButtonType);
}

void drawLeftIcon(
    const StandardButton& button, gfx::GraphicsContext& context, const std::optional<SimpleButtonType>& type)
{
    if (!type || !button.customColor())
        return;
    // Taken from the frame at drawing time, so the icon follows a resize. A height of 40 gives a
    // square from x 10 to 50 and y 0 to 40.
    double side = button.frame().height();
    // The icon drawing takes no context argument, so this one has to be the current context while
    // it paints.
    gfx::CurrentContextScope scope(context);
    draw(*type, { 10, 0, side, side }, *button.customColor());
}

}
