// The option screens' base: bar, scroller, panels and captions.

#include "app/ui/DefaultOptionsViewController.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/StringHelpers.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/ScrollView.h"

#include <cctype>

namespace orv {

std::shared_ptr<DefaultOptionsViewController> DefaultOptionsViewController::create()
{
    return std::shared_ptr<DefaultOptionsViewController>(new DefaultOptionsViewController());
}

void DefaultOptionsViewController::viewDidLoad()
{
    // The base must run first: it creates the `everythingHolder()` that the scroller is measured
    // from and added to.
    DefaultViewController::viewDidLoad();
    view()->setBackgroundColor(universalGreyBack());
    // The 37 points taken off the top also come off the height, so the bottom edge stays put: a
    // useful height of 390 gives y 37, height 353.
    m_scroller = ui::ScrollView::create(gfx::Rect(0, 37, orv::width(*everythingHolder()), deviceUsefulHeight() - 37));
    everythingHolder()->addSubview(m_scroller);
    m_scroller->setShowsVerticalScrollIndicator(false);
    m_scroller->setBackgroundColor(universalGreyBack());
    addTopBar();
    // Last, so that a subclass's `setUp()` finds both the scroller and the bar in place.
    setUp();
}

void DefaultOptionsViewController::addTopBar()
{
    m_topMenu = TopMenuBar::create(topTitle());
    // The bar goes on the root view, beside the holder, so it doesn't move with the scrolled
    // panels.
    view()->addSubview(m_topMenu);
    m_topMenu->delegate = std::static_pointer_cast<DefaultOptionsViewController>(shared_from_this());
}

std::shared_ptr<DefaultOptionsViewController::BackSegment> DefaultOptionsViewController::backSegment(gfx::Rect frame)
{
    auto segment = BackSegment::create(frame);
    // Before `viewDidLoad()` there is no scroller; the panel is then returned without a parent and
    // the caller has to place it.
    if (m_scroller)
        m_scroller->addSubview(segment);
    return segment;
}

std::shared_ptr<StandardLabel> DefaultOptionsViewController::addLabel(
    gfx::Rect frame, const std::string& title, gfx::Color color)
{
    std::string capitals = uppercased(title);
    auto label = StandardLabel::create(frame, isIphone5() ? 13 : 15, gfx::TextAlignment::left, capitals);
    label->setTextColor(color);
    label->setNumberOfLines(2);
    return label;
}

DefaultOptionsViewController::BackSegment::BackSegment(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<DefaultOptionsViewController::BackSegment> DefaultOptionsViewController::BackSegment::create(
    gfx::Rect frame)
{
    std::shared_ptr<BackSegment> segment(new BackSegment(frame));
    double h = frame.height();
    // The two lines fill the last two points of the panel: at height 100 the dark one sits at 98
    // and the light one at 99.
    segment->m_darkOverlay = ui::View::create(gfx::Rect(0, h - 2, longestLengthOfScreen(), 1));
    segment->m_darkOverlay->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.5));
    segment->addSubview(segment->m_darkOverlay);
    segment->m_lightOverlay = ui::View::create(gfx::Rect(0, h - 1, frame.width(), 1));
    segment->m_lightOverlay->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.05));
    segment->addSubview(segment->m_lightOverlay);
    return segment;
}

void DefaultOptionsViewController::BackSegment::layoutSubviews()
{
    ui::View::layoutSubviews();
    // A panel resized after creation gets its lines moved to the new bottom edge here; only their
    // y changes, the widths stay as `create()` set them.
    double h = bounds().height();
    setY(*m_lightOverlay, h - 1);
    setY(*m_darkOverlay, h - 2);
}

}
