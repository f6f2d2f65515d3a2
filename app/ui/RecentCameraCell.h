#pragma once
// RecentCameraCell: the row of a recently used camera set-up.

#include "app/ui/OptionsTableCell.h"

#include <optional>

namespace orv {

class SimpleMenuButton;
class StandardButton;

/// The title, a "SAVE" outline button and a share icon button; the owner gives the buttons their actions. No
/// disclosure arrow. Main thread only.
class RecentCameraCell : public OptionsTableCell {
public:
    static std::shared_ptr<RecentCameraCell> create(gfx::Rect frame);

    const std::shared_ptr<StandardButton>& pinButton() const { return m_pinButton; }
    const std::shared_ptr<SimpleMenuButton>& shareButton() const { return m_shareButton; }
    const std::optional<gfx::Color>& color() const { return m_color; }
    /// Recolours the pin button and the title.
    void setColor(std::optional<gfx::Color>);

protected:
    friend class OptionsTableCell;
    using OptionsTableCell::OptionsTableCell;
    void setUp() override;
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }

private:
    std::shared_ptr<StandardButton> m_pinButton;
    std::shared_ptr<SimpleMenuButton> m_shareButton;
    std::optional<gfx::Color> m_color;
};

}
