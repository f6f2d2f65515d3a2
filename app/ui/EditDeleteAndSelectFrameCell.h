#pragma once
// EditDeleteAndSelectFrameCell: the frame-line row with a check mark, a delete icon and an edit button.

#include "app/ui/LensPickerCell.h"

namespace orv {

class StandardButton;

/// Right to left: the check mark under an invisible button, the red delete icon 30 points left of it and the
/// "EDIT" button 30 points further; the owner gives the three their actions and keeps the item's index in `row`.
/// Main thread only.
class EditDeleteAndSelectFrameCell : public LensPickerCell {
public:
    static std::shared_ptr<EditDeleteAndSelectFrameCell> create(gfx::Rect frame);

    int row { 0 };
    const std::shared_ptr<StandardButton>& switchButton() const { return m_switchButton; }
    const std::shared_ptr<StandardButton>& editButton() const { return m_editButton; }

protected:
    friend class OptionsTableCell;
    using LensPickerCell::LensPickerCell;
    void setUp() override;
};

}
