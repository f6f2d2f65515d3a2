/*
 * Builds a panel over the whole frame it is given, with two bars and a tap area between them, and
 * animates it in and out. Construction and build() are separate steps because the handlers made in
 * build() need weak references, which exist only once a shared pointer owns the panel. The tap
 * area and the close button both end in removeMe(), which slides the bars out past their edges and
 * then detaches the panel.
 */
#include "app/viewfinder/FrameLineMenuBottomSlider.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Assert.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

namespace orv {

namespace {

gfx::Color barColor()
{
    return shell::isDravon() ? gfx::Color::white() : universalGreyBack();
}

}

std::shared_ptr<FrameLineMenuBottomSlider> FrameLineMenuBottomSlider::create(gfx::Rect frame)
{
    auto panel = std::shared_ptr<FrameLineMenuBottomSlider>(new FrameLineMenuBottomSlider(frame));
    panel->build();
    return panel;
}

FrameLineMenuBottomSlider::FrameLineMenuBottomSlider(gfx::Rect frame)
    : View(frame)
{
}

void FrameLineMenuBottomSlider::build()
{
    double W = bounds().width(), H = bounds().height();
    // The bar starts with its top at H, just below the panel, where clipping hides it until the
    // animation. It is a point wider on each side, so the side borders fall outside the clipped
    // bounds: for W = 375 it runs from -1 to 376.
    m_greyHolder = ui::View::create({ -1, H, W + 2, barHeight });
    m_greyHolder->setBackgroundColor(barColor());
    if (!isIphoneX()) {
        m_greyHolder->setBorderColor(colorByChangingAlphaTo(gfx::Color::black(), 0.2));
        m_greyHolder->setBorderWidth(1);
    }
    addSubview(m_greyHolder);

    // Added before the title bar, which therefore lies over its top 40 points and takes the
    // touches there.
    m_closingButton = ui::View::create({ 0, 0, W, H - barHeight });
    addSubview(m_closingButton);
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak = weak_from_this()](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<FrameLineMenuBottomSlider>(weak.lock()))
            self->removeMe();
    });
    m_closingButton->addGestureRecognizer(tap);

    addTopClosingBar();
    setClipsToBounds(true);
    auto holder = m_greyHolder;
    // Brings the bar's bottom edge to H, so its top ends at H - 50, where the tap area stops.
    ui::View::animate(0.4, [&] { setBottomY(*holder, H); });
}

void FrameLineMenuBottomSlider::addTopClosingBar()
{
    double W = bounds().width();
    m_topBar = ui::View::create({ 0, 0, W, titleBarHeight });
    m_topBar->setBackgroundColor(barColor());
    addSubview(m_topBar);
    m_topBar->setShadow({ gfx::Color::black(), 0.5, 3, { 0, 0 }, std::nullopt });

    m_titleLabel = StandardLabel::create({ 0, 0, 300, titleBarHeight }, 15, gfx::TextAlignment::center, "");
    m_topBar->addSubview(m_titleLabel);
    horizontallyCenterInSuperView(*m_titleLabel);
    m_titleLabel->setKerning(2);

    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, titleBarHeight, titleBarHeight });
    close->setBackgroundColor(gfx::Color::clear());
    m_topBar->addSubview(close);
    // At the right end, clear of the right safe-area inset, and never outside the panel, which clips.
    setX(*close, std::max(0.0, W - std::max(0.0, rightInset()) - titleBarHeight));
    verticallyCenterInSuperView(*close);
    // The panel owns this button through the title bar, so a strong capture here would be a cycle
    // that keeps the panel alive.
    close->setDidTouchUpInside([weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<FrameLineMenuBottomSlider>(weak.lock()))
            self->removeMe();
    });
    m_closeButton = close;
}

void FrameLineMenuBottomSlider::removeMe()
{
    ORV_ASSERT_MAIN_THREAD();
    double H = bounds().height();
    m_greyHolder->setBorderWidth(0);
    fadeOut(*this);
    auto topBar = m_topBar, holder = m_greyHolder;
    // The wait and the movement, 0.4 s each, add up to the 0.8 s after which the panel is
    // detached; change them together, or the panel goes before its bars have left.
    ui::View::animate(0.4, 0.4, ui::AnimationOptions {}, [&] {
        setBottomY(*topBar, 0);
        setY(*holder, H);
    });
    delay(0.8, [self = shared_from_this()] { self->removeFromSuperview(); });
}

}
