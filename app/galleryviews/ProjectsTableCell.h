#pragma once
// ProjectsTableCell: a project's title on a faint rounded band, with a hidden add button at the right end.

#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace ui {
class Label;
}

namespace orv {

class SimpleMenuButton;

/// A collection cell despite its name. The band and the title start at the larger of the screen's left safe-area
/// inset and 20 points; the add button shows only when its user unhides it. Selection dims the whole cell.
/// Main thread only.
class ProjectsTableCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<ProjectsTableCell> create(gfx::Rect frame);

    const std::shared_ptr<ui::Label>& headerLabel() const { return m_headerLabel; }
    /// Kept for the cell's user: the accent in this program, black in the other app's look.
    const gfx::Color& highlightColor() const { return m_highlightColor; }
    const std::shared_ptr<SimpleMenuButton>& addButton() const { return m_addButton; }
    const std::shared_ptr<ui::View>& buttonBack() const { return m_buttonBack; }
    /// The larger of the left safe-area inset and 20.
    static double inset();

    using ui::CollectionViewCell::setSelected;
    /// Half opacity.
    void setSelected();
    /// Full opacity again.
    void unSelect();

protected:
    explicit ProjectsTableCell(gfx::Rect frame);
    void setUp();

private:
    std::shared_ptr<ui::Label> m_headerLabel;
    gfx::Color m_highlightColor;
    std::shared_ptr<SimpleMenuButton> m_addButton;
    std::shared_ptr<ui::View> m_buttonBack;
};

}
