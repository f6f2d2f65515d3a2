// The gallery thumbnail cell: its overlays, the fitting of the picture and the selection rules.

#include "app/galleryviews/GalleryCollectionCell.h"

#include "app/foundation/ColorConversions.h"
#include "app/galleryviews/GalleryCellParts.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/ImageView.h"

namespace orv {

namespace {

// A 12-point centred text on black, which keeps it readable over the picture.
std::shared_ptr<StandardLabel> badgeLabel(gfx::Rect frame)
{
    auto label = StandardLabel::create(frame, 12, gfx::TextAlignment::center);
    label->setBackgroundColor(gfx::Color::black());
    return label;
}

}

std::shared_ptr<GalleryCollectionCell> GalleryCollectionCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<GalleryCollectionCell>(new GalleryCollectionCell(frame));
    cell->setSelected(false);
    cell->setBackgroundColor(gfx::Color::black());
    cell->setUp();
    return cell;
}

GalleryCollectionCell::GalleryCollectionCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
{
}

void GalleryCollectionCell::setUp()
{
    double w = bounds().width();
    double h = bounds().height();
    auto& content = contentView();
    // Holds half the cell's width at the time of set-up; a later resize does not change it.
    m_fullWidth = w / 2;
    m_offColor = colorFromHexString("a3a2a0");

    m_thumb = ui::ImageView::create(bounds());
    content->addSubview(m_thumb);
    setBorderColor(gfx::Color::black());
    setBorderWidth(shell::isDravon() ? 2 : 1);

    m_numberLabel = badgeLabel({ 0, 0, 30, 20 });
    m_numberLabel->setHidden(true);

    m_lensLabel = badgeLabel({ 0, 0, 50, 20 });
    // The right and bottom edges are aligned to the cell's: in a 100 by 100 cell the 50 by 20
    // label lands at (50, 80).
    setRightX(*m_lensLabel, w);
    setBottomY(*m_lensLabel, h);
    m_lensLabel->setTextColor(gfx::Color::white());
    m_lensLabel->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(m_lensLabel);
    content->addSubview(m_numberLabel);

    m_durationLabel = badgeLabel({ 0, 0, 45, 20 });
    setBottomY(*m_durationLabel, h);
    setX(*m_durationLabel, 0);
    m_durationLabel->setTextColor(systemRed);
    content->addSubview(m_durationLabel);
    m_durationLabel->setHidden(true);

    m_notesIcon = PlainIcon::create({ 0, 0, 20, 20 }, SimpleButtonType::pencilButton, appColor());
    // The mark is display only; with interaction off, a touch on it is left to the views beneath.
    m_notesIcon->setUserInteractionEnabled(false);
    makeCircle(*m_notesIcon);
    m_notesIcon->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    content->addSubview(m_notesIcon);
    setRightX(*m_notesIcon, w);
    setY(*m_notesIcon, 0);

    // The cross lies above the content view, a square of the cell's height in its middle.
    m_cross = PlainIcon::create({ 0, 0, h, h }, SimpleButtonType::cross, warningRed());
    m_cross->setUserInteractionEnabled(false);
    addSubview(m_cross);
    // Centred on the cell because the square follows the height alone: in a 120 by 80 cell it
    // covers x from 20 to 100.
    m_cross->setCenter(bounds().center());
    m_cross->setHidden(true);
}

void GalleryCollectionCell::setArchived(bool archived)
{
    m_archived = archived;
    showArchivedCross(*m_cross, *this, archived);
}

// Calls the base class directly, since this class's own `setSelected(true)` returns early while
// multiple selection is off. The border takes the accent colour here, not the blue of an ordinary
// selection.
void GalleryCollectionCell::forceSelection()
{
    ui::CollectionViewCell::setSelected(true);
    setBorderColor(appColor());
}

// A refused selection returns before touching anything, so a cell selected by `forceSelection()`
// keeps its state and accent border. Deselecting is never refused and also clears a forced
// selection. With multiple selection on, selecting a forced cell turns its border blue.
void GalleryCollectionCell::setSelected(bool selected)
{
    if (selected) {
        if (!m_allowsMultipleSlections)
            return;
        ui::CollectionViewCell::setSelected(true);
        setBorderColor(hilightBlue());
        return;
    }
    ui::CollectionViewCell::setSelected(false);
    setBorderColor(gfx::Color::black());
}

// Works from the current bounds, so a cell resized since set-up gets its overlays back in the
// corners: grown from 100 to 150 points wide, the lens text moves from x 50 to x 100. Only the
// coordinates that depend on the size are set again; the length text's x and the pencil mark's y
// stay at 0 from `setUp`. The cross is not touched here, as `setArchived` sizes and centres it.
void GalleryCollectionCell::updateWithImage(const gfx::Image& image)
{
    double w = bounds().width();
    double h = bounds().height();
    fitThumbnail(*m_thumb, image, bounds().size);
    setRightX(*m_lensLabel, w);
    setBottomY(*m_lensLabel, h);
    setBottomY(*m_durationLabel, h);
    setRightX(*m_notesIcon, w);
}

}
