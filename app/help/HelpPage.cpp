/*
 * Builds a tip page with a round picture and a column of text, both placed once from the frame
 * given to create. makeTopTip can then put a heading above the text already there.
 */
#include "app/help/HelpPage.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace orv {

HelpPage::HelpPage(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<HelpPage> HelpPage::create(
    gfx::Rect frame, const std::string& text, const std::optional<gfx::Image>& image)
{
    std::shared_ptr<HelpPage> page(new HelpPage(frame));
    double w = frame.size.width;
    double h = frame.size.height;

    // On a page 600 wide the text is 200 wide and runs from 320 to 520; the picture below is 225
    // across, from 37.5 to 262.5, so the two stay clear of each other.
    page->m_label = StandardLabel::create({ 0, 0, w / 2 / 1.5, h }, 20, gfx::TextAlignment::left, text);
    page->m_label->setTextColor(gfx::Color::white());
    setCenterX(*page->m_label, 0.7 * w);
    setY(*page->m_label, 0);
    page->m_label->setNumberOfLines(0);
    page->m_label->setFont(uiFont(shell::helpFont(isIphone6OrSmaller() ? 20 : 25)));
    setLineHeight(*page->m_label, 2);
    page->addSubview(page->m_label);

    double side = w / 2 * 0.75;
    page->m_imageView = ui::ImageView::create(gfx::Rect { 0, 0, side, side });
    if (image)
        page->m_imageView->setImage(*image);
    else
        page->m_imageView->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.15));
    page->addSubview(page->m_imageView);
    // Needs the superview, so the picture has to be added to the page first.
    verticallyCenterInSuperView(*page->m_imageView);
    setCenterX(*page->m_imageView, w / 4);
    makeCircle(*page->m_imageView);
    return page;
}

void HelpPage::makeTopTip()
{
    const std::string heading = "Orvane Top Tip";
    // Builds on the label's current text, so a second call would add a second heading. The same
    // string is then used to find the words to style.
    m_label->setText(heading + "\n\n" + m_label->text());
    setLineHeight(*m_label, 2);
    hilightWords(*m_label, { heading }, gfx::Color::black());
    hilightWords(*m_label, { heading }, uiFont(shell::helpFontBold(30)));
}

}
