#pragma once
// AlertViewWithDatePicker: the in-view alert that asks for a calendar date on a wheel.

#include "app/alerts/AlertView.h"

#include "platform/core/Date.h"

namespace ui {
class DatePicker;
}

namespace orv {

/// An alert with a date wheel and the buttons "SAVE" and "CANCEL". "SAVE" hands the wheel's date to the closure and
/// closes; "CANCEL" closes without calling it. The wheel starts on the moment the alert was made. Main thread only.
class AlertViewWithDatePicker : public AlertView {
public:
    static std::shared_ptr<AlertViewWithDatePicker> create(
        const std::string& title, std::function<void(pf::Date)> closure);

    const std::shared_ptr<ui::DatePicker>& datePicker() const { return m_datePicker; }

    /// 400 by 330 points.
    gfx::Rect alertRect() const override;
    /// The box springs up from below the edge to where it is, without a layout pass.
    void moveToPosition() override;

protected:
    AlertViewWithDatePicker() = default;

private:
    std::shared_ptr<ui::DatePicker> m_datePicker;
};

}
