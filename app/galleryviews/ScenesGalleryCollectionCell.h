#pragma once
// ScenesGalleryCollectionCell: a scene as a fitted thumbnail with its text in a strip across the bottom.

#include "platform/graphics/Image.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace orv {

class StandardLabel;

/// The plain sibling of the gallery thumbnail cell: the same picture fitting, no overlays. The number badge is
/// built for a user to place; the cell shows it nowhere. Nothing is reset on reuse and its own layout pass does
/// nothing. Main thread only.
class ScenesGalleryCollectionCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<ScenesGalleryCollectionCell> create(gfx::Rect frame);

    const std::shared_ptr<ui::ImageView>& thumb() const { return m_thumb; }
    const std::shared_ptr<StandardLabel>& numberLabel() const { return m_numberLabel; }
    const std::shared_ptr<StandardLabel>& sceneLabel() const { return m_sceneLabel; }

    /// Shows the picture fitted inside the cell less a 1-point margin, centred.
    void updateWithImage(const gfx::Image&);

protected:
    explicit ScenesGalleryCollectionCell(gfx::Rect frame);
    void setUp();
    void layoutSubviews() override { }

private:
    std::shared_ptr<ui::ImageView> m_thumb;
    std::shared_ptr<StandardLabel> m_numberLabel;
    std::shared_ptr<StandardLabel> m_sceneLabel;
};

}
