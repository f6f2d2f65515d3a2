// A help page: its title and body labels, its colours and its three layouts.

#include "app/calibration/BasicHelpBullet.h"

#include "app/calibration/ColoredBackGround.h"
#include "app/calibration/MainHelpOverlay.h"
#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<BasicHelpBullet> BasicHelpBullet::create(gfx::Rect frame)
{
    return std::shared_ptr<BasicHelpBullet>(new BasicHelpBullet(frame));
}

std::shared_ptr<BasicHelpBullet> BasicHelpBullet::create(
    gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = create(frame);
    // `setUp()` is run on the finished object and not in the constructor, because it calls virtual
    // methods such as `title()` and `postSetUp()`, which during base construction would resolve to
    // the base versions.
    page->setUp(overlay);
    return page;
}

BasicHelpBullet::BasicHelpBullet(gfx::Rect frame)
    : ui::View(frame)
{
}

gfx::Color BasicHelpBullet::mainColorBackGround() const
{
    return helpBlue();
}

gfx::Color BasicHelpBullet::secondColorBackGround() const
{
    return helpYellow();
}

double BasicHelpBullet::titleFontSize() const
{
    return isIpad() ? 65 : 40;
}

double BasicHelpBullet::mainLabelSize() const
{
    return isIpad() ? 26 : 18;
}

double BasicHelpBullet::mainLabelHeight() const
{
    return isIpad() ? 70 : 40;
}

void BasicHelpBullet::setUp(const std::shared_ptr<MainHelpOverlay>& overlay)
{
    setUserInteractionEnabled(false);
    m_topHeader = topWhiteLabel();
    m_mainLabel = maintextlabel(width(*this), mainText());
    // Measured while the body still stands at the top, so the page is as tall as the body text alone.
    if (shouldResize())
        setHeight(*this, bottomY(*m_mainLabel));
    // On an iPad the title is 70 tall, so the body moves to 80; a body 200 tall gives a page 200
    // high and ends at 280, below the page's edge.
    setY(*m_mainLabel, bottomY(*m_topHeader) + 10);
    // Stored before `postSetUp()`, whose overrides reach the overlay through `mainHelp()`.
    m_mainHelp = overlay;
    if (overlay) {
        overlay->setMainColoredbackgroundColor(mainColorBackGround());
        overlay->setSecondaryColoredbackgroundColor(secondColorBackGround());
    }
    postSetUp();
}

std::shared_ptr<StandardLabel> BasicHelpBullet::topWhiteLabel()
{
    auto label = StandardLabel::create(
        { 0, 0, width(*this), mainLabelHeight() }, titleFontSize(), gfx::TextAlignment::left, title());
    label->setTextColor(gfx::Color::white());
    addSubview(label);
    label->setAppLabel(false);
    return label;
}

std::shared_ptr<StandardLabel> BasicHelpBullet::maintextlabel(double labelWidth, const std::string& text)
{
    auto label = StandardLabel::create({ 0, 0, labelWidth, 1000 }, mainLabelSize(), gfx::TextAlignment::left, text);
    label->setTextColor(gfx::Color::black());
    // Zero lifts the line limit, so the fitted height follows the text.
    label->setNumberOfLines(0);
    label->setAppLabel(false);
    label->sizeToFit();
    addSubview(label);
    return label;
}

void BasicHelpBullet::centerText()
{
    if (!m_topHeader || !m_mainLabel)
        return;
    m_topHeader->setTextAlignment(gfx::TextAlignment::center);
    m_mainLabel->setTextAlignment(gfx::TextAlignment::center);
    // The body was already fitted to its text once, so it gets the full page width back before it
    // is wrapped again.
    setWidth(*m_mainLabel, width(*this));
    m_mainLabel->sizeToFit();
}

// Works out one gap for the left margin, the middle and the right margin. On a page 1000 wide with
// a body that stays 430 wide it is (1000 - 860) / 3, about 46.7; a body fitted down to 400 gives
// 66.7. Needs the body label to exist, which both callers check first.
double BasicHelpBullet::makeColumns(const std::string& text)
{
    double pageWidth = width(*this);
    setWidth(*m_mainLabel, 0.43 * pageWidth);
    m_mainLabel->sizeToFit();
    if (auto overlay = mainHelp())
        overlay->secondaryColoredBackGround()->setBackgroundColor(secondColorBackGround());
    m_rightLabel = maintextlabel(width(*m_mainLabel), text);
    setY(*m_rightLabel, y(*m_mainLabel));
    return (pageWidth - 2 * width(*m_mainLabel)) / 3;
}

void BasicHelpBullet::splitText(const std::string& text)
{
    if (!m_topHeader || !m_mainLabel)
        return;
    m_topHeader->setTextAlignment(gfx::TextAlignment::center);
    m_mainLabel->setTextAlignment(gfx::TextAlignment::center);
    double gap = makeColumns(text);
    // Placed by its right edge, so the margin holds even if the second text was fitted narrower
    // than the body.
    setRightX(*m_rightLabel, width(*this) - gap);
    setX(*m_mainLabel, gap);
}

void BasicHelpBullet::twoColumns(const std::string& header, const std::string& text)
{
    if (!m_topHeader || !m_mainLabel)
        return;
    m_topHeader->setTextAlignment(gfx::TextAlignment::left);
    m_mainLabel->setTextAlignment(gfx::TextAlignment::left);
    double gap = makeColumns(text);
    m_rightLabel->setTextAlignment(gfx::TextAlignment::left);
    // The second column starts from the middle of the page, not from the right margin: with the
    // 1000 wide page and a gap of 46.7 the columns start at 46.7 and 546.7.
    setX(*m_rightLabel, width(*this) / 2 + gap);
    setX(*m_mainLabel, gap);
    setX(*m_topHeader, x(*m_mainLabel));
    // The new label comes with the page's own title and full width, so both are replaced below.
    m_rightHeader = topWhiteLabel();
    setWidth(*m_rightHeader, width(*this) / 2);
    setX(*m_rightHeader, x(*m_rightLabel));
    m_rightHeader->setText(header);
}

}
