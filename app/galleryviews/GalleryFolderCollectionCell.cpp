// The folder cell: its labels and its drawn folder.

#include "app/galleryviews/GalleryFolderCollectionCell.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<GalleryFolderCollectionCell> GalleryFolderCollectionCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<GalleryFolderCollectionCell>(new GalleryFolderCollectionCell(frame));
    // Names the base class so that the plain selection state is set, whatever a derived class
    // overrides.
    cell->ui::CollectionViewCell::setSelected(false);
    cell->m_title = std::string();
    cell->setBackgroundColor(gfx::Color::clear());
    cell->setUp();
    return cell;
}

GalleryFolderCollectionCell::GalleryFolderCollectionCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
{
}

void GalleryFolderCollectionCell::setUp()
{
    double w = bounds().width();
    double h = bounds().height();
    m_fullWidth = w / 2;
    // The flag and the colour both need a value before `draw` paints anything, so set-up gives
    // them their defaults here.
    setAddToFolder(false);
    setCurrentColor(folderYellow());
    m_offColor = colorFromHexString("a3a2a0");

    // Takes away the labels of an earlier run, so that running set-up again replaces them and does
    // not stack a second pair on top.
    if (m_titleLabel)
        m_titleLabel->removeFromSuperview();
    if (m_numberLabel)
        m_numberLabel->removeFromSuperview();
    // The title area starts 20 points down and ends 15 above the bottom, with 2 points free on
    // each side: 96 by 65 in a 100 by 100 cell. The number sits above it, from y 10 to 25, and
    // overlaps its first 5 points.
    m_titleLabel = StandardLabel::create({ 2, 20, w - 4, h - 35 }, 15, gfx::TextAlignment::center);
    m_titleLabel->setTextColor(gfx::Color::black());
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);

    m_numberLabel = StandardLabel::create({ 0, 10, 20, 15 }, 10, gfx::TextAlignment::center);
    m_numberLabel->setTextColor(gfx::Color::black());
    m_numberLabel->setAdjustsFontSizeToFitWidth(true);
    m_numberLabel->setNumberOfLines(1);

    addSubview(m_numberLabel);
    addSubview(m_titleLabel);
}

// An empty value differs from false: false draws the folder without the add flag, while empty
// stops the drawing altogether. The flag is read only in `draw`, hence the request to redraw.
void GalleryFolderCollectionCell::setAddToFolder(std::optional<bool> value)
{
    m_addToFolder = value;
    setNeedsDisplay();
}

void GalleryFolderCollectionCell::setCurrentColor(std::optional<gfx::Color> color)
{
    m_currentColor = color;
    setNeedsDisplay();
}

void GalleryFolderCollectionCell::setHide(bool hide)
{
    m_hide = hide;
    setNeedsDisplay();
}

// The value is kept even before the label exists. No title and an empty one look the same in the
// label, but `m_title` keeps them apart.
void GalleryFolderCollectionCell::setTitle(std::optional<std::string> title)
{
    m_title = std::move(title);
    if (m_titleLabel)
        m_titleLabel->setText(m_title.value_or(""));
}

void GalleryFolderCollectionCell::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // With either value missing nothing is painted, and as the background is clear, only the
    // labels remain visible.
    if (!m_currentColor || !m_addToFolder)
        return;
    DrawingArguments arguments;
    arguments.frame = bounds();
    // A hidden folder is still drawn, at an alpha of 0.5. The change is made on a copy for this
    // pass, so `m_currentColor` keeps its full value for when the folder is shown again.
    arguments.fillColor = m_hide ? colorByChangingAlphaTo(*m_currentColor, 0.5) : *m_currentColor;
    arguments.flag = *m_addToFolder;
    // `drawArt` receives no context, so the one to paint into must be current before the call and
    // stay so until it returns.
    gfx::CurrentContextScope scope(context);
    // The drawing is picked by class name and argument labels given as strings, so the compiler
    // does not notice a misspelt or renamed one.
    drawArt("MenuButtons", makeSelector("drawSimplefolder", { "frame", "fillColor", "addFolder" }), arguments);
}

}
