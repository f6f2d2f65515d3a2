#pragma once
// PopupDialogButton: a button of a popup dialog, in the default or cancel style, with its height and its action.

#include "platform/ui/Button.h"

#include <functional>
#include <string>

namespace ui {

enum class PopupButtonStyle { standard, cancel };

/// A full-width (stacked) or equal-width (side by side) button of a popup dialog. The standard style has a blue
/// title, the cancel style a grey one; both are white with 14-point text. With `dismissesOnTap` the dialog closes
/// first and the action runs once it is gone; without, the action runs at once and the dialog stays. Main thread
/// only.
class PopupDialogButton : public Button {
public:
    static constexpr double standardHeight = 45;
    static std::shared_ptr<PopupDialogButton> create(std::string title, PopupButtonStyle = PopupButtonStyle::standard,
        double height = standardHeight, bool dismissesOnTap = true, std::function<void()> action = {});

    PopupButtonStyle style() const { return m_style; }
    double buttonHeight() const { return m_height; }
    void setButtonHeight(double height) { m_height = height; }
    bool dismissesOnTap() const { return m_dismissesOnTap; }
    void setDismissesOnTap(bool dismisses) { m_dismissesOnTap = dismisses; }
    const std::function<void()>& action() const { return m_action; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

protected:
    PopupDialogButton(PopupButtonStyle, double height, bool dismissesOnTap, std::function<void()> action);

private:
    void applyLook();

    PopupButtonStyle m_style;
    double m_height;
    bool m_dismissesOnTap;
    std::function<void()> m_action;
};

}
