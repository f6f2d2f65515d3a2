// The menu row's label, looks and drawing.

#include "app/controls/MenuItemWithLeftIcon.h"

#include "app/controls/StandardButtonWithLeftIcon.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Builds a row whose text lives in a separate label while the icon is painted in draw. create does
// the layout once, from the frame it is given. The setters store their value and ask for a
// redisplay, and draw then passes on the stored icon kind.
MenuItemWithLeftIcon::MenuItemWithLeftIcon(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<MenuItemWithLeftIcon> MenuItemWithLeftIcon::create(
    gfx::Rect frame, const std::string& title, gfx::Color buttonColor, SimpleButtonType type)
{
    std::shared_ptr<MenuItemWithLeftIcon> button(new MenuItemWithLeftIcon(frame));
    button->prepare();
    button->applyTitleAndColor(frame, "", buttonColor);

    const double w = frame.width(), h = frame.height();
    button->m_label = StandardLabel::create({ 0, 0, w, h }, 12, gfx::TextAlignment::left, title);
    button->addSubview(button->m_label);
    button->m_label->setTextColor(appColor());
    setX(*button->m_label, h + 20);
    button->m_label->sizeToFit();
    // Centres the label between x 50 and the right edge: in a row 250 wide the centre is (250 -
    // 50) / 2 + 50 = 150. This follows sizeToFit because the fitted width decides where the left
    // edge falls.
    setCenterX(*button->m_label, (w - 50) / 2 + 50);
    // Fitting can change the label's height, so the row's full height is put back.
    setHeight(*button->m_label, h);

    button->m_simpleButtonType = type;
    button->setStandardButtonType(StandArdButtonType::outlined);
    addBorder(*button, gfx::Color::clear(), 1);
    button->setCustomColor(buttonColor);
    button->setBackgroundColor(gfx::Color::clear());
    gfx::EdgeInsets insets = button->titleEdgeInsets();
    insets.left = h;
    button->setTitleEdgeInsets(insets);
    button->setNeedsDisplay();
    return button;
}

void MenuItemWithLeftIcon::setSimpleButtonType(std::optional<SimpleButtonType> type)
{
    m_simpleButtonType = type;
    setNeedsDisplay();
}

void MenuItemWithLeftIcon::setCustomColor(std::optional<gfx::Color> color)
{
    // The base call comes first because updateButtonColors reads the colour back through
    // customColor().
    StandardButton::setCustomColor(color);
    updateButtonColors();
    setNeedsDisplay();
}

void MenuItemWithLeftIcon::updateButtonColors()
{
    setBackgroundColor(gfx::Color::clear());
    titleColor(customColor().value_or(gfx::Color::clear()));
}

void MenuItemWithLeftIcon::touchDownEffects()
{
    titleColor(gfx::Color::lightGray());
}

void MenuItemWithLeftIcon::touchUpEffects()
{
    titleColor(customColor().value_or(gfx::Color::clear()));
}

void MenuItemWithLeftIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawLeftIcon(*this, context, m_simpleButtonType);
}

}
