#pragma once
// GalleryCollectionCell: the code-built collection cell that shows one shot as a fitted thumbnail with small overlays.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <optional>

namespace ui {
class ImageView;
}

namespace orv {

class PlainIcon;
class StandardLabel;

/// The lens text sits at the bottom right, the movie length at the bottom left, a round pencil mark at the top right
/// and, for archived shots, a red cross over the middle. The cell loads nothing: its users put the picture, the texts
/// and each overlay's visibility into it, and nothing is reset on reuse. It refuses selection unless
/// `allowsMultipleSlections` is on; `forceSelection()` selects it regardless. Its own layout pass does nothing:
/// `updateWithImage` places the overlays. Main thread only.
class GalleryCollectionCell : public ui::CollectionViewCell {
public:
    /// The reuse identifier every user registers the cell under.
    static constexpr const char* reuseIdentifier = "Cell";

    static std::shared_ptr<GalleryCollectionCell> create(gfx::Rect frame);

    bool allowsMultipleSlections() const { return m_allowsMultipleSlections; }
    void setAllowsMultipleSlections(bool value) { m_allowsMultipleSlections = value; }
    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    double fullWidth() const { return m_fullWidth; }
    const std::optional<gfx::Color>& offColor() const { return m_offColor; }

    const std::shared_ptr<ui::ImageView>& thumb() const { return m_thumb; }
    const std::shared_ptr<StandardLabel>& numberLabel() const { return m_numberLabel; }
    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::shared_ptr<PlainIcon>& notesIcon() const { return m_notesIcon; }
    const std::shared_ptr<StandardLabel>& durationLabel() const { return m_durationLabel; }
    const std::shared_ptr<PlainIcon>& cross() const { return m_cross; }

    bool archived() const { return m_archived; }
    /// Shows or hides the cross, sized to a square of the cell's current height and centred, on every set.
    void setArchived(bool);

    /// Selected with the accent border whatever `allowsMultipleSlections` says.
    void forceSelection();
    /// Shows the picture fitted inside the cell less a 1-point margin, centred, and puts the corner overlays back at
    /// the cell's corners.
    void updateWithImage(const gfx::Image&);
    /// True while multiple selection is allowed: selected with a blue border; false: unselected with a black border.
    void setSelected(bool) override;

protected:
    explicit GalleryCollectionCell(gfx::Rect frame);
    void setUp();
    void layoutSubviews() override { }

private:
    bool m_allowsMultipleSlections { false };
    int m_index { 0 };
    double m_fullWidth { 0 };
    std::optional<gfx::Color> m_offColor;
    std::shared_ptr<ui::ImageView> m_thumb;
    std::shared_ptr<StandardLabel> m_numberLabel;
    std::shared_ptr<StandardLabel> m_lensLabel;
    std::shared_ptr<PlainIcon> m_notesIcon;
    std::shared_ptr<StandardLabel> m_durationLabel;
    std::shared_ptr<PlainIcon> m_cross;
    bool m_archived { false };
};

}
