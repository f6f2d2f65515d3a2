// The project list's section header.

#include "app/galleryviews/SectionHeader.h"

#include "app/galleryviews/ProjectsTableCell.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<SectionHeader> SectionHeader::create(gfx::Rect frame)
{
    return std::shared_ptr<SectionHeader>(new SectionHeader(frame));
}

SectionHeader::SectionHeader(gfx::Rect frame)
    : ui::View(frame)
{
    double margin = ProjectsTableCell::inset();
    // The label is narrowed by the inset and then moved right by it, so its right edge meets the
    // header's: at 320 points wide with an inset of 15, it runs from 15 to 320. The size is taken
    // once, from the frame given to `create`.
    m_headerLabel = StandardLabel::create(
        { 0, 0, bounds().width() - margin, bounds().height() }, 12, gfx::TextAlignment::left, "PRJECTS");
    setX(*m_headerLabel, margin);
    m_headerLabel->setTextColor(shell::isOrvane() ? gfx::Color::white() : gfx::Color::black());
    m_headerLabel->setBackgroundColor(gfx::Color::clear());
    m_headerLabel->setFont(uiFont(shell::defaultFontBold(12)));
    addSubview(m_headerLabel);
}

}
