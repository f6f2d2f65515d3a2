/*
 * Builds a dialog button in steps: the constructor stores the settings, then create makes the
 * subviews, applies the look and sets the title. The code here does not run the action;
 * PopupDialog reads it through action() when the button is tapped.
 */
#include "platform/ui/PopupDialogButton.h"

#include "platform/ui/PopupDialogAppearance.h"

#include "platform/ui/Label.h"

namespace ui {

std::shared_ptr<PopupDialogButton> PopupDialogButton::create(
    std::string title, PopupButtonStyle style, double height, bool dismissesOnTap, std::function<void()> action)
{
    auto button
        = std::shared_ptr<PopupDialogButton>(new PopupDialogButton(style, height, dismissesOnTap, std::move(action)));
    button->makeSubviews();
    button->applyLook();
    button->setTitle(std::move(title));
    return button;
}

PopupDialogButton::PopupDialogButton(
    PopupButtonStyle style, double height, bool dismissesOnTap, std::function<void()> action)
    : Button(ButtonType::custom, {})
    , m_style(style)
    , m_height(height)
    , m_dismissesOnTap(dismissesOnTap)
    , m_action(std::move(action))
{
}

void PopupDialogButton::applyLook()
{
    // Read once, at creation, so later changes to the defaults leave existing buttons as they are.
    const auto& look = PopupDialogAppearance::defaults();
    bool cancel = m_style == PopupButtonStyle::cancel;
    setBackgroundColor(look.buttonColor);
    auto titleColor = cancel ? look.cancelButtonTitleColor : look.buttonTitleColor;
    setTitleColor(titleColor);
    setTitleColor(titleColor.withAlpha(0.5), controlStateHighlighted);
    titleLabel()->setFont(cancel ? look.cancelButtonFont : look.buttonFont);
}

}
