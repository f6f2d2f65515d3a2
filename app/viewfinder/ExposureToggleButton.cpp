/*
 * Stacks two centred labels about the view's middle line, the kind's name above and its value
 * below, inside a border. After construction the value line takes its text from whichever of
 * setTitle() and setAuto() ran last, but its colour from setAuto() alone; the highlight touches
 * only the border and the name.
 */
#include "app/viewfinder/ExposureToggleButton.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<ExposureToggleButton> ExposureToggleButton::create(gfx::Rect frame, ExposureButtonType type)
{
    std::shared_ptr<ExposureToggleButton> button(new ExposureToggleButton(frame));
    button->build(type);
    return button;
}

ExposureToggleButton::ExposureToggleButton(gfx::Rect frame)
    : ui::View(frame)
{
}

void ExposureToggleButton::build(ExposureButtonType type)
{
    double w = frame().width();
    double h = frame().height();
    // The qualified orv::title is needed because the member title() hides the free function here.
    m_label = StandardLabel::create({ 0, 0, w, 10 }, 10, gfx::TextAlignment::center, orv::title(type));
    addSubview(m_label);
    m_label->setTextColor(appColor());
    // With a height of 40 the name spans 10 to 20 and the value 20 to 30.
    setBottomY(*m_label, h / 2);

    m_subLabel = StandardLabel::create({ 0, 0, w, 10 }, 10, gfx::TextAlignment::center, "AUTO");
    addSubview(m_subLabel);
    setY(*m_subLabel, h / 2);
    m_subLabel->setTextColor(gfx::Color::lightGray());

    addBorder(*this, appColor());
    m_type = type;
}

void ExposureToggleButton::setTitle(std::string title)
{
    // For a value in highlight blue, setAuto(false) has to come first, as it writes "AUTO" over
    // the line.
    ORV_ASSERT_MAIN_THREAD();
    m_title = std::move(title);
    m_subLabel->setText(m_title);
}

void ExposureToggleButton::setAuto(bool value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_auto = value;
    m_subLabel->setText("AUTO");
    m_subLabel->setTextColor(value ? gfx::Color::lightGray() : hilightBlue());
}

void ExposureToggleButton::setHilighted(bool value)
{
    ORV_ASSERT_MAIN_THREAD();
    m_hilighted = value;
    gfx::Color color = value ? hilightBlue() : appColor();
    setBorderColor(color);
    m_label->setTextColor(color);
}

}
