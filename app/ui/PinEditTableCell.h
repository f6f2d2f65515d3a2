#pragma once
// PinEditTableCell: the row of a saved (pinned) set-up.

#include "app/ui/OptionsTableCell.h"

#include <optional>

namespace orv {

class SimpleMenuButton;
class StandardButton;

/// The title and, right to left, a red delete icon, an "EDIT" / "SAVE" outline button and a share icon, 20 points
/// apart; the owner gives them their actions. No disclosure arrow. Main thread only.
class PinEditTableCell : public OptionsTableCell {
public:
    static std::shared_ptr<PinEditTableCell> create(gfx::Rect frame);

    const std::shared_ptr<StandardButton>& pinButton() const { return m_pinButton; }
    const std::shared_ptr<SimpleMenuButton>& shareButton() const { return m_shareButton; }
    const std::shared_ptr<SimpleMenuButton>& deleteButton() const { return m_deleteButton; }
    bool isPinned() const { return m_isPinned; }
    /// "EDIT" when pinned, "SAVE" when not; the title then reaches to the delete button.
    void setPinned(bool);
    const std::optional<gfx::Color>& color() const { return m_color; }
    void setColor(std::optional<gfx::Color>);

protected:
    friend class OptionsTableCell;
    using OptionsTableCell::OptionsTableCell;
    void setUp() override;
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }

private:
    std::shared_ptr<StandardButton> m_pinButton;
    std::shared_ptr<SimpleMenuButton> m_shareButton;
    std::shared_ptr<SimpleMenuButton> m_deleteButton;
    bool m_isPinned { true };
    std::optional<gfx::Color> m_color;
};

}
