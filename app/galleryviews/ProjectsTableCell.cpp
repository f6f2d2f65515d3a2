// The project cell.

#include "app/galleryviews/ProjectsTableCell.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace orv {

// Builds the subviews before handing out the cell, so its accessors return real views from the
// start.
std::shared_ptr<ProjectsTableCell> ProjectsTableCell::create(gfx::Rect frame)
{
    auto cell = std::shared_ptr<ProjectsTableCell>(new ProjectsTableCell(frame));
    cell->setUp();
    return cell;
}

ProjectsTableCell::ProjectsTableCell(gfx::Rect frame)
    : ui::CollectionViewCell(frame)
    , m_highlightColor(shell::isOrvane() ? appColor() : gfx::Color::black())
{
}

double ProjectsTableCell::inset()
{
    // A left inset of 44 is used as it is; 0 becomes 20.
    return std::max(leftInset(), 20.0);
}

void ProjectsTableCell::setUp()
{
    double w = bounds().width();
    double h = bounds().height();
    double margin = inset();

    // With a width of 400 and a margin of 20 the band is 380 wide and, moved to x 15 below, ends
    // at 395. Its height leaves 2.5 points above and below once centred.
    m_buttonBack = ui::View::create({ 0, 0, w - margin, h - 5 });
    m_buttonBack->setBackgroundColor(gfx::Color::darkGray().withAlpha(0.1));
    roundCorner(*m_buttonBack, 5);
    // Added before the centring, which measures against the superview.
    addSubview(m_buttonBack);
    setX(*m_buttonBack, margin - 5);
    verticallyCenterInSuperView(*m_buttonBack);

    m_addButton = SimpleMenuButton::create({ 0, 0, 20, 20 }, SimpleButtonType::addButton);
    addSubview(m_addButton);
    verticallyCenterInSuperView(*m_addButton);
    setRightX(*m_addButton, w - 10);
    m_addButton->setUserInteractionEnabled(true);
    // Starts hidden, though already placed and enabled, so unhiding it is all its user has to do.
    m_addButton->setHidden(true);

    // In the same example the title runs from 25 to 395, ending level with the band.
    m_headerLabel = ui::Label::create({ 0, 0, w - margin - 10, h });
    m_headerLabel->setTextAlignment(gfx::TextAlignment::left);
    m_headerLabel->setNumberOfLines(3);
    setX(*m_headerLabel, margin + 5);
    m_headerLabel->setTextColor(shell::isOrvane() ? appColor() : gfx::Color::black());
    m_headerLabel->setBackgroundColor(gfx::Color::clear());
    m_headerLabel->setFont(uiFont(shell::defaultFont(14)));
    addSubview(m_headerLabel);
    setBackgroundColor(gfx::Color::clear());
}

void ProjectsTableCell::setSelected()
{
    // The alpha is the cell's own, so band, title and button dim together.
    setAlpha(0.5);
    setNeedsDisplay();
}

void ProjectsTableCell::unSelect()
{
    setAlpha(1);
    setNeedsDisplay();
}

}
