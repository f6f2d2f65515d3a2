/*
 * Lays out one cell of the look library in code, with sizes derived from the cell's width.
 * create() constructs the cell and then runs build(), which must finish before setTitle() or the
 * accessors are used, as the subviews do not exist earlier. The label is placed from the
 * thumbnail's bottom edge, so the thumbnail comes first; the delete button is added last and so
 * lies over the picture.
 */
#include "app/looks/FilterCollectionViewCell.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

namespace {

constexpr float titleKerning = 3;

}

std::shared_ptr<FilterCollectionViewCell> FilterCollectionViewCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<FilterCollectionViewCell>(new FilterCollectionViewCell(frame));
    cell->build();
    return cell;
}

FilterCollectionViewCell::FilterCollectionViewCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
{
}

void FilterCollectionViewCell::build()
{
    setBackgroundColor(gfx::Color::black());
    // For a cell 200 wide the thumbnail is 200 by 100, the label runs from 100 to 120, and the
    // delete button spans 165 to 195 across and 5 to 35 down.
    double w = orv::width(*this);
    m_thumb = ui::ImageView::create(gfx::Rect(0, 0, w, w / 2));
    m_thumb->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::rgba(0.333, 0.333, 0.333, 1), 0.3));
    m_thumb->setContentMode(ui::ContentMode::scaleAspectFill);
    m_thumb->setClipsToBounds(true);
    contentView()->addSubview(m_thumb);

    m_label
        = StandardLabel::create(gfx::Rect(0, bottomY(*m_thumb), w, 20), 12, gfx::TextAlignment::center, "Filter Title");
    m_label->setTextColor(appColor());
    setKerning(*m_label, titleKerning);
    contentView()->addSubview(m_label);

    m_deleteButton = SimpleMenuButton::create(gfx::Rect(0, 0, 30, 30), SimpleButtonType::deleteButton);
    m_deleteButton->setColorToUse(gfx::Color::white());
    m_deleteButton->setBackgroundColor(gfx::Color::black());
    makeCircle(*m_deleteButton);
    setRightX(*m_deleteButton, w - 5);
    setY(*m_deleteButton, 5);
    m_deleteButton->setHidden(true);
    contentView()->addSubview(m_deleteButton);
}

void FilterCollectionViewCell::setTitle(const std::string& title)
{
    m_label->setText(title);
    setKerning(*m_label, titleKerning);
}

}
