#pragma once
// OptionsTableCell: the base row of the code-built lists.

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace ui {
class Label;
}

namespace orv {

/// A title at the left, a disclosure arrow at the right (drawn while `showArrow`) and a dark background; the owner
/// fills in the title. Lays itself out once, from the frame it is made with. Main thread only.
class OptionsTableCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<OptionsTableCell> create(gfx::Rect frame);

    const std::shared_ptr<ui::Label>& headerLabel() const { return m_headerLabel; }
    gfx::Color highlightColor() const { return m_highlightColor; }
    void setHighlightColor(gfx::Color color) { m_highlightColor = color; }
    bool showArrow() const { return m_showArrow; }
    void setShowArrow(bool);
    gfx::Color arrowColor() const { return m_arrowColor; }
    /// Also recolours the title.
    void setArrowColor(gfx::Color);

    using ui::CollectionViewCell::setSelected;
    /// Half alpha, not tied to the list's own selection.
    void setSelected();
    void unSelect();

    /// The rectangle of the disclosure arrow.
    gfx::Rect arrowRect() const;

protected:
    explicit OptionsTableCell(gfx::Rect frame);
    template <class T> static std::shared_ptr<T> make(gfx::Rect frame)
    {
        std::shared_ptr<T> cell(new T(frame));
        cell->setUp();
        return cell;
    }
    /// Builds the subviews; each subclass runs its base's first.
    virtual void setUp();
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::shared_ptr<ui::Label> m_headerLabel;
    gfx::Color m_highlightColor;
    bool m_showArrow { true };
    gfx::Color m_arrowColor;
};

}
