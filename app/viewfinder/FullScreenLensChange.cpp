/*
 * Fills the view with one label and keeps the text shown in it as a member too.
 */
#include "app/viewfinder/FullScreenLensChange.h"

#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<FullScreenLensChange> FullScreenLensChange::create(gfx::Rect frame)
{
    std::shared_ptr<FullScreenLensChange> view(new FullScreenLensChange(frame));
    view->build();
    return view;
}

FullScreenLensChange::FullScreenLensChange(gfx::Rect frame)
    : ui::View(frame)
{
}

void FullScreenLensChange::build()
{
    // The label starts with the member's initial text. Its size of 12 gives way to the bold 15
    // face set next.
    m_lensLabel = StandardLabel::create(bounds(), 12, gfx::TextAlignment::right, m_lensMM);
    m_lensLabel->setFont(uiFont(shell::defaultFontBold(15)));
    addSubview(m_lensLabel);
    addShadow(*m_lensLabel, gfx::Color::black(), 4, 0.8, { 1, 1 });
    m_lensLabel->setTextColor(gfx::Color::white());
}

void FullScreenLensChange::setLensMM(std::string text)
{
    ORV_ASSERT_MAIN_THREAD();
    m_lensMM = std::move(text);
    // Reads the member, because `text` has already been moved from. The label exists by now, since
    // create() runs build() before handing out the view.
    m_lensLabel->setText(m_lensMM);
}

}
