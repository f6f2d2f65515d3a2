#pragma once
// LensAlertViewWithPicker: the in-view alert that picks a focal length of the lens bag in use.

#include "app/alerts/AlertView.h"

#include "platform/ui/PickerView.h"

namespace orv {

/// How the alert reaches the lens bag in use; the camera data fills it in at launch. Without it, or without a bag,
/// the alert offers no lenses.
struct LensBagAccess {
    /// The bag's focal lengths in millimetres, ascending, duplicates kept.
    std::function<std::vector<float>()> lensesInOrder;
    /// Makes the first chosen lens at least this long current (the first one when none is), and saves the bag.
    std::function<void(float)> setCurrentLensto;
};

/// An alert with a wheel of the bag's focal lengths and the buttons "DONE" and "CANCEL". "DONE" makes the selected
/// lens current, then calls the closure, then closes; "CANCEL" changes nothing. The list is copied when the alert is
/// made. With no lenses "DONE" only closes. Main thread only.
class LensAlertViewWithPicker : public AlertView, public ui::PickerViewDelegate {
public:
    static std::shared_ptr<LensAlertViewWithPicker> create(const std::string& title, std::function<void()> closure);

    static void setLensBagAccess(LensBagAccess);
    static const LensBagAccess& lensBagAccess();

    const std::shared_ptr<ui::PickerView>& picker() const { return m_picker; }
    const std::vector<float>& data() const { return m_data; }

    /// 400 by 330 points.
    gfx::Rect alertRect() const override;
    void moveToPosition() override;

    int numberOfComponents(ui::PickerView&) override { return 1; }
    int numberOfRows(ui::PickerView&, int component) override;
    /// The focal length to one decimal in the current locale, no unit, white, in the program's font at 15 points.
    std::optional<gfx::AttributedString> attributedTitleForRow(ui::PickerView&, int row, int component) override;

protected:
    LensAlertViewWithPicker() = default;

private:
    std::shared_ptr<ui::PickerView> m_picker;
    std::vector<float> m_data;
};

}
