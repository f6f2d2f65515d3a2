#pragma once
// EditAndSelectFrameCell: the frame-line row with a check mark and an edit button.

#include "app/ui/LensPickerCell.h"

namespace orv {

class StandardButton;

/// The check mark under an invisible button and the "EDIT" button 30 points left of it; the owner gives both their
/// actions and keeps the item's index in `row`. A change of state leaves the title's alpha alone. Main thread only.
class EditAndSelectFrameCell : public LensPickerCell {
public:
    static std::shared_ptr<EditAndSelectFrameCell> create(gfx::Rect frame);

    int row { 0 };
    const std::shared_ptr<StandardButton>& switchButton() const { return m_switchButton; }
    const std::shared_ptr<StandardButton>& editButton() const { return m_editButton; }
    void setCellSelected(bool) override;

protected:
    friend class OptionsTableCell;
    using LensPickerCell::LensPickerCell;
    void setUp() override;
};

}
