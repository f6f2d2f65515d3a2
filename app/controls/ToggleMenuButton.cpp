// The two-icon button's flip and drawing.

#include "app/controls/ToggleMenuButton.h"

#include "app/viewkit/Palette.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

ToggleMenuButton::ToggleMenuButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<ToggleMenuButton> ToggleMenuButton::create(
    double width, SimpleButtonType type, SimpleButtonType onType, std::function<void()> closure)
{
    std::shared_ptr<ToggleMenuButton> button(new ToggleMenuButton({ 0, 0, width, width }));
    button->prepare();
    button->storeColorToUse(appColor());
    button->takeKind(type);
    button->m_simpleButtonTypeOn = onType;
    // The button keeps the closure, so the closure keeps the button only weakly.
    std::weak_ptr<ToggleMenuButton> weak = button;
    button->setDidTouchUpInside([weak, closure = std::move(closure)] {
        if (auto self = weak.lock())
            self->setOn(!self->m_on);
        if (closure)
            closure();
    });
    return button;
}

void ToggleMenuButton::setOn(bool on)
{
    m_on = on;
    SimpleMenuButton::setOn(on);
    setNeedsDisplay();
}

// Without a rectangle, or on without an on kind, nothing is painted.
void ToggleMenuButton::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    const auto& kind = m_on ? m_simpleButtonTypeOn : simpleButtonType();
    if (!kind || !iconRect())
        return;
    gfx::CurrentContextScope scope(context);
    orv::draw(*kind, *iconRect(), currentColor());
}

}
