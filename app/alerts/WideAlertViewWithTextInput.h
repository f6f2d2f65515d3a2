#pragma once
// WideAlertViewWithTextInput: the text-input alert in a box most of the screen wide.

#include "app/alerts/AlertViewWithTextInput.h"

namespace orv {

/// The text-input alert with a box 80 % as wide as the screen and, in the closure forms, a field 20 points
/// narrower than the box. Main thread only.
class WideAlertViewWithTextInput : public AlertViewWithTextInput {
public:
    static std::shared_ptr<WideAlertViewWithTextInput> create(
        const std::string& title, const std::vector<std::string>& buttonTitles, Closure closure);

    gfx::Rect alertRect() const override;

protected:
    friend class AlertViewWithTextInput;
    WideAlertViewWithTextInput() = default;
    double closureFieldWidth() const override;
};

}
