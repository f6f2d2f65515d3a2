// The toggle button's divider and title colours.

#include "app/controls/ToggleButton.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"

namespace orv {

ToggleButton::ToggleButton(gfx::Rect frame)
    : StandardButton(frame)
{
}

std::shared_ptr<ToggleButton> ToggleButton::create(gfx::Rect frame)
{
    std::shared_ptr<ToggleButton> button(new ToggleButton(frame));
    button->prepare();
    return button;
}

std::shared_ptr<ToggleButton> ToggleButton::create(gfx::Rect frame, const std::string& title)
{
    auto button = create(frame);
    // Runs before the label is set up, so the grey is applied again after setUpLabel.
    button->setOn(false);
    button->setFrame(frame);
    button->setUpLabel(title);
    button->titleColor(buttonGrey());
    button->fontSize(isIpad() ? 16 : 14);
    button->addLine();
    return button;
}

std::shared_ptr<ToggleButton> ToggleButton::createLarge(gfx::Rect largeFrame, const std::string& title)
{
    auto button = create(largeFrame);
    button->setFrame(largeFrame);
    button->setUpLabel(title);
    // The accent colour is set without touching the state, so a later setOn(false) turns this
    // title grey.
    button->titleColor(appColor());
    button->fontSize(26);
    button->addLine();
    return button;
}

void ToggleButton::addLine()
{
    // The height is read once here, so the frame has to be final before this call.
    m_line = ui::View::create({ 0, 0, 1, frame().height() });
    m_line->setBackgroundColor(gfx::Color::black());
    addSubview(m_line);
}

void ToggleButton::setOn(bool on)
{
    StandardButton::setOn(on);
    // Set after the base class has handled the state, so this colour is the one that remains.
    titleColor(on ? appColor() : buttonGrey());
}

}
