#pragma once
// LensPickerCell: the list row with a check-mark switch showing whether its item is on.

#include "app/ui/OptionsTableCell.h"

namespace orv {

class AIFlatSwitch;
class SimpleMenuButton;
class StandardButton;

/// The title and a check-mark switch at the right, which never takes touches itself; a red delete icon lies hidden
/// left of it. `setSwitch` shows a state at once when the row is filled; `setCellSelected` animates a change the user
/// makes. No disclosure arrow. Main thread only.
class LensPickerCell : public OptionsTableCell {
public:
    static std::shared_ptr<LensPickerCell> create(gfx::Rect frame);

    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<AIFlatSwitch>& flatSwitch() const { return m_flatSwitch; }
    bool cellSelected() const { return m_cellSelected; }
    /// Animates the check mark; the title goes to alpha 1 or 0.5 at once, the switch fades to 1 or 0.2 in 0.2 s.
    virtual void setCellSelected(bool);
    /// Shows the state at once: title alpha 1 or 0.8, switch alpha 1 or 0.2.
    void setSwitch(bool on);

protected:
    friend class OptionsTableCell;
    using OptionsTableCell::OptionsTableCell;
    void setUp() override;
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }
    /// The stored state, the animated check mark, and the switch's fade.
    void switchTo(bool on);
    /// The frame-line rows' invisible button over the switch and their "EDIT" button, right of `right`.
    void addFrameLineButtons(double editRight);

    std::shared_ptr<StandardButton> m_switchButton;
    std::shared_ptr<StandardButton> m_editButton;

private:
    bool m_cellSelected { false };
    std::shared_ptr<SimpleMenuButton> m_deleteButton;
    std::shared_ptr<AIFlatSwitch> m_flatSwitch;
};

}
