// The list alert.

#include "app/alerts/AlertViewWithPicker.h"

#include "app/controls/StandardButton.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

gfx::Rect AlertViewWithPicker::alertRect() const
{
    return gfx::Rect(0, 0, 400, 330);
}

void AlertViewWithPicker::moveToPosition()
{
    // Leaves the box at its built size; the base layout pass would shrink it without regard to the
    // wheel.
    springIn(0.8, 0.7, 0.2);
}

int AlertViewWithPicker::numberOfRows(ui::PickerView&, int)
{
    return int(m_data.size());
}

std::optional<gfx::AttributedString> AlertViewWithPicker::attributedTitleForRow(ui::PickerView&, int row, int)
{
    // The negative test comes first, since a negative row cast to size_t would turn into a huge
    // index.
    if (row < 0 || size_t(row) >= m_data.size())
        return std::nullopt;
    return wheelRowTitle(m_data[size_t(row)]);
}

std::shared_ptr<AlertViewWithPicker> AlertViewWithPicker::create(const std::string& title,
    const std::vector<std::string>& values, std::function<void(int)> closure, bool returnIndex)
{
    std::shared_ptr<AlertViewWithPicker> alert(new AlertViewWithPicker());
    alert->build(title, { "DONE", "CANCEL" });
    // The values must be stored before addWheel(), which reloads the wheel with the alert itself
    // as the delegate.
    alert->m_data = values;
    alert->m_returnIndex = returnIndex;
    alert->m_picker = alert->addWheel(alert);
    auto weak = alert->weakSelf<AlertViewWithPicker>();
    // Only a weak reference is captured, because the alert owns the button that holds this
    // closure. CANCEL keeps its handler from build().
    alert->buttons().front()->setDidTouchUpInside([weak, closure = std::move(closure)] {
        auto live = weak.lock();
        if (!live)
            return;
        if (closure)
            closure(live->m_picker->selectedRow(0));
        live->fadeOutAndRemoveSelf();
    });
    return alert;
}

}
