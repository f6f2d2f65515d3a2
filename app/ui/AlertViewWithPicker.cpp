// The list alert.

#include "app/ui/AlertViewWithPicker.h"

#include "app/shell/TextFaces.h"
#include "app/ui/AppFonts.h"
#include "app/ui/StandardButton.h"
#include "app/ui/StandardLabel.h"
#include "app/ui/ViewGeometry.h"

namespace orv {

gfx::Rect AlertViewWithPicker::alertRect() const { return gfx::Rect(0, 0, 400, 330); }

// Overrides the box's entrance; the numbers go straight to springIn.
void AlertViewWithPicker::moveToPosition() { springIn(0.8, 0.7, 0.2); }

// The component argument is ignored, so the picker has one list, with one row per entry of m_data.
int AlertViewWithPicker::numberOfRows(ui::PickerView&, int) { return int(m_data.size()); }

std::optional<gfx::AttributedString> AlertViewWithPicker::attributedTitleForRow(ui::PickerView&, int row, int)
{
    // With three values, rows 0 to 2 get a title; row 3 or a negative row gets none instead of
    // reading outside m_data.
    if (row < 0 || size_t(row) >= m_data.size())
        return std::nullopt;
    gfx::TextAttributes attributes;
    attributes.font = uiFont(shell::defaultFont(15));
    attributes.foregroundColor = gfx::Color::white();
    return gfx::AttributedString(m_data[size_t(row)], attributes);
}

std::shared_ptr<AlertViewWithPicker> AlertViewWithPicker::create(const std::string& title,
    const std::vector<std::string>& values, std::function<void(int)> closure, bool returnIndex)
{
    std::shared_ptr<AlertViewWithPicker> alert(new AlertViewWithPicker());
    alert->build(title, { "DONE", "CANCEL" });
    alert->m_data = values;
    alert->m_returnIndex = returnIndex;
    auto& box = *alert->alertView();
    // Comes after build because the picker's top is taken from the header label: a header ending
    // at 50 puts the picker from 60 to 280.
    alert->m_picker = ui::PickerView::create(gfx::Rect(0, bottomY(*alert->headerLabel()) + 10, width(box), 220));
    box.addSubview(alert->m_picker);
    alert->m_picker->delegate = std::shared_ptr<ui::PickerViewDelegate>(alert);
    // Reloads only once m_data and the delegate are set, since the row count and titles are read
    // from them.
    alert->m_picker->reloadAllComponents();
    auto weak = alert->weakSelf<AlertViewWithPicker>();
    // The handler holds the alert weakly: a strong capture would let the alert's own button keep
    // it alive for good. Locking it then keeps the alert alive until the handler returns, even if
    // the closure drops the last other reference.
    alert->buttons().front()->setDidTouchUpInside([weak, closure = std::move(closure)] {
        auto live = weak.lock();
        if (!live)
            return;
        // Runs before the box starts to fade, with the row selected at that moment; an empty
        // closure just closes the box.
        if (closure)
            closure(live->m_picker->selectedRow(0));
        live->fadeOutAndRemoveSelf();
    });
    return alert;
}

}
