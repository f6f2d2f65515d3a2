// The date alert.

#include "app/alerts/AlertViewWithDatePicker.h"

#include "app/controls/StandardButton.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/DatePicker.h"

namespace orv {

gfx::Rect AlertViewWithDatePicker::alertRect() const
{
    return gfx::Rect(0, 0, 400, 330);
}

void AlertViewWithDatePicker::moveToPosition()
{
    // The base layout pass would fit the box around the message and buttons, taking no account of
    // the wheel, so only the spring is run. create() does not call this method.
    springIn(0.8, 0.7, 0.2);
}

std::shared_ptr<AlertViewWithDatePicker> AlertViewWithDatePicker::create(
    const std::string& title, std::function<void(pf::Date)> closure)
{
    std::shared_ptr<AlertViewWithDatePicker> alert(new AlertViewWithDatePicker());
    alert->build(title, { "SAVE", "CANCEL" });
    auto& box = *alert->alertView();
    // The room left for the wheel: 330 - 2 * 40 - 100 = 150 points. The message label stays empty
    // but still counts with the 100 points build() gave it.
    double wheelHeight
        = height(box) - double(alert->buttons().size()) * alert->buttonHeight() - height(*alert->mainLabel());
    alert->m_datePicker
        = ui::DatePicker::create(gfx::Rect(20, bottomY(*alert->headerLabel()) + 10, width(box), wheelHeight));
    box.addSubview(alert->m_datePicker);
    alert->m_datePicker->setDate(pf::Date::now(), true);
    if (alert->buttons().size() >= 2) {
        auto weak = alert->weakSelf<AlertViewWithDatePicker>();
        // The date is read from the alert's own wheel at the press, so the closure is not called
        // once the alert is gone.
        alert->buttons().front()->setDidTouchUpInside([weak, closure = std::move(closure)] {
            auto live = weak.lock();
            if (!live)
                return;
            if (closure)
                closure(live->m_datePicker->date());
            live->fadeOutAndRemoveSelf();
        });
    }
    return alert;
}

}
