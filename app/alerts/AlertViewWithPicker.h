#pragma once
// AlertViewWithPicker: the in-view alert that asks the user to choose one entry of a list on a wheel.

#include "app/alerts/AlertView.h"

#include "platform/ui/PickerView.h"

namespace orv {

/// An alert with a one-column wheel of texts and the buttons "DONE" and "CANCEL". "DONE" hands the selected row's
/// index to the closure (-1 for an empty list) and closes; "CANCEL" closes without calling it. The wheel starts on
/// its first row. Main thread only.
class AlertViewWithPicker : public AlertView, public ui::PickerViewDelegate {
public:
    /// `returnIndex` is kept and changes nothing: the closure always receives the row index.
    static std::shared_ptr<AlertViewWithPicker> create(const std::string& title, const std::vector<std::string>& values,
        std::function<void(int)> closure, bool returnIndex = false);

    const std::shared_ptr<ui::PickerView>& picker() const { return m_picker; }
    const std::vector<std::string>& data() const { return m_data; }
    bool returnIndex() const { return m_returnIndex; }

    /// 400 by 330 points.
    gfx::Rect alertRect() const override;
    /// The box springs up from below the edge to where it is, without a layout pass.
    void moveToPosition() override;

    int numberOfComponents(ui::PickerView&) override { return 1; }
    int numberOfRows(ui::PickerView&, int component) override;
    /// The value, white, in the program's font at 15 points.
    std::optional<gfx::AttributedString> attributedTitleForRow(ui::PickerView&, int row, int component) override;

protected:
    AlertViewWithPicker() = default;

private:
    std::shared_ptr<ui::PickerView> m_picker;
    std::vector<std::string> m_data;
    bool m_returnIndex { false };
};

}
