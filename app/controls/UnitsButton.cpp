// The units box's labels, layout and appearance.

#include "app/controls/UnitsButton.h"

#include "app/animation/ViewMotion.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

UnitsButton::UnitsButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<UnitsButton> UnitsButton::create(gfx::Rect frame)
{
    std::shared_ptr<UnitsButton> button(new UnitsButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<UnitsButton> UnitsButton::create(
    gfx::Rect frame, const std::string& title, const std::string& unit, double fontsize)
{
    auto button = create(frame);
    button->setFrame(frame);
    button->setBorderWidth(1);
    button->setBorderColor(gfx::Color::black());
    // Both labels start out as large as the box; they get their real size and place when
    // `resizeAndPosition` runs, which `setUnitsTitle` does.
    button->m_unitsLabel = StandardLabel::create(button->bounds(), 18, gfx::TextAlignment::left, "");
    button->addSubview(button->m_unitsLabel);
    button->m_units = unit;
    button->m_nameLabel = StandardLabel::create(button->bounds(), fontsize, gfx::TextAlignment::left, title);
    button->addSubview(button->m_nameLabel);
    button->m_nameLabel->setTextColor(tesselGreyFont());
    button->m_nameLabel->setNumberOfLines(2);
    return button;
}

// A box made without labels shows and lays out nothing.
gfx::Color UnitsButton::unitsColor() const
{
    return m_unitsLabel ? m_unitsLabel->textColor() : gfx::Color::clear();
}

void UnitsButton::setUnitsColor(gfx::Color color)
{
    if (m_unitsLabel)
        m_unitsLabel->setTextColor(color);
}

std::string UnitsButton::unitsTitle() const
{
    return m_unitsLabel ? m_unitsLabel->text() : std::string {};
}

void UnitsButton::setUnitsTitle(const std::string& value)
{
    if (!m_unitsLabel)
        return;
    // No space is put between the two: "2.5" with the unit "mm" shows "2.5mm", so a wanted gap has
    // to be part of the unit.
    m_unitsLabel->setText(value + m_units);
    resizeAndPosition();
}

void UnitsButton::resizeAndPosition()
{
    if (!m_unitsLabel)
        return;
    const double w = frame().width(), h = frame().height();
    m_unitsLabel->sizeToFit();
    if (m_nameLabel)
        m_nameLabel->sizeToFit();
    // A long value is capped to leave 10 points of the box free. This has to happen before the
    // total is taken below, or the pair would be centred by the uncapped width.
    if (width(*m_unitsLabel) > w - 10)
        setWidth(*m_unitsLabel, w - 10);
    setCenterY(*m_unitsLabel, h / 2);
    if (!m_nameLabel)
        return;
    setCenterY(*m_nameLabel, h / 2 + 1);
    if (m_nameLabel->text().find("/n") != std::string::npos)
        setCenterY(*m_nameLabel, h / 2);
    // Value, 5 points of gap and name are centred as one block. In a box 200 wide, a value of 60
    // and a name of 75 make 140, so the value starts at 30, the name at 95, and 30 points remain
    // on either side.
    double total = width(*m_nameLabel) + width(*m_unitsLabel) + 5;
    setX(*m_unitsLabel, (w - total) / 2);
    setX(*m_nameLabel, rightX(*m_unitsLabel) + 5);
}

void UnitsButton::show(bool visible)
{
    if (visible) {
        // Alpha drops to 0 before the box is unhidden, so it isn't at full opacity when the bounce
        // begins.
        setAlpha(0);
        setHidden(false);
        bounceIn(*this);
    } else {
        fadeOut(*this);
    }
}

void UnitsButton::touchDownEffects()
{
    setBackgroundColor(darkGrey());
}

void UnitsButton::touchUpEffects()
{
    setBackgroundColor(universalGreyBack());
}

}
