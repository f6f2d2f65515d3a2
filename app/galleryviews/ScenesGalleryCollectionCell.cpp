// The scene thumbnail cell.

#include "app/galleryviews/ScenesGalleryCollectionCell.h"

#include "app/galleryviews/GalleryCellParts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ImageView.h"

namespace orv {

// The base class's setter is named explicitly, so an override of `setSelected` would not run here.
// The subviews are built in a second step, after the constructor has passed on the frame.
std::shared_ptr<ScenesGalleryCollectionCell> ScenesGalleryCollectionCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<ScenesGalleryCollectionCell>(new ScenesGalleryCollectionCell(frame));
    cell->ui::CollectionViewCell::setSelected(false);
    cell->setBackgroundColor(gfx::Color::black());
    cell->setUp();
    return cell;
}

ScenesGalleryCollectionCell::ScenesGalleryCollectionCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
{
}

void ScenesGalleryCollectionCell::setUp()
{
    double w = bounds().width();
    double h = bounds().height();
    auto& content = contentView();
    m_thumb = ui::ImageView::create(bounds());
    content->addSubview(m_thumb);

    // The strip is made 50 by 10 points, then widened to the cell and moved to its bottom: in a
    // 100 by 80 cell it is 100 wide at y 70. The empty layout pass does not redo this, so the
    // frame given to `create` decides it.
    m_sceneLabel = StandardLabel::create({ 0, 0, 50, 10 }, 10, gfx::TextAlignment::center);
    m_sceneLabel->setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    setWidth(*m_sceneLabel, w);
    setBottomY(*m_sceneLabel, h);
    m_sceneLabel->setTextColor(gfx::Color::white());
    m_sceneLabel->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(m_sceneLabel);

    m_numberLabel = StandardLabel::create({ 0, 0, 60, 15 }, 10, gfx::TextAlignment::center);
    m_numberLabel->setBackgroundColor(gfx::Color::black().withAlpha(0.5));
    m_numberLabel->setTextColor(goodGreen());
}

void ScenesGalleryCollectionCell::updateWithImage(const gfx::Image& image)
{
    fitThumbnail(*m_thumb, image, bounds().size);
}

}
