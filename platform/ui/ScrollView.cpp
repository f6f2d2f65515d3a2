/*
 * Scrolls by moving the origin of the view's bounds. Drags, wheel turns, coasting and calls from
 * code each clamp their target and pass it to applyOffset, which moves the bounds, asks for layout
 * and calls onScroll. handlePan follows a drag and on lift gives its velocity to decelerate, whose
 * display link moves the offset step by step until it is slow or stuck at an edge. A new drag, an
 * accepted wheel turn or setContentOffset stops the coasting first, so the two do not pull against
 * each other.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Control.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/GestureRecognizer.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Velocity kept per second while coasting, and the speed below which it stops (points per second).
constexpr double decelerationPerSecond = 0.05;
constexpr double stopSpeed = 8;
constexpr double indicatorThickness = 3;
constexpr double indicatorInset = 2;

}

std::shared_ptr<ScrollView> ScrollView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<ScrollView>(new ScrollView(frame));
    // Not part of the constructor, because weak_from_this gives an empty pointer until a
    // shared_ptr owns the view.
    view->setup();
    return view;
}

ScrollView::ScrollView(gfx::Rect frame)
    : View(frame)
{
    setClipsToBounds(true);
}

ScrollView::~ScrollView()
{
    if (m_deceleration)
        m_deceleration->invalidate();
}

void ScrollView::setup()
{
    m_pan = PanGestureRecognizer::create();
    // The view owns the recognizer, so its closures hold the view weakly to avoid a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    m_pan->shouldBegin = [weak](GestureRecognizer&) {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        // A control already tracking its touch (a slider's thumb) keeps it: the pan yields to it by itself.
        return self && self->m_scrollEnabled;
    };
    m_pan->addAction([weak](GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            self->handlePan();
    });
    addGestureRecognizer(m_pan);
    for (auto* indicator : { &m_verticalIndicator, &m_horizontalIndicator }) {
        *indicator = View::create();
        (*indicator)->setBackgroundColor(gfx::Color::black().withAlpha(0.35));
        (*indicator)->setCornerRadius(indicatorThickness / 2);
        (*indicator)->setUserInteractionEnabled(false);
        (*indicator)->setAlpha(0);
        addSubview(*indicator);
    }
}

void ScrollView::setContentSize(gfx::Size size)
{
    ORV_ASSERT_MAIN_THREAD();
    m_contentSize = { std::max(0.0, size.width), std::max(0.0, size.height) };
    // Shrinking content can leave the offset too far along: in a 400-point-high view at offset
    // 600, a new height of 700 pulls it back to 300 and calls onScroll.
    applyOffset(clamped(contentOffset()));
    // Needed even when the offset stays, since the indicators' lengths depend on the content size.
    setNeedsLayout();
}

gfx::Point ScrollView::maximumContentOffset() const
{
    // Never negative, also for content smaller than the view; std::clamp in clamped needs its
    // upper bound not to lie below 0.
    return { std::max(0.0, m_contentSize.width - bounds().width()),
        std::max(0.0, m_contentSize.height - bounds().height()) };
}

gfx::Point ScrollView::clamped(gfx::Point offset) const
{
    gfx::Point most = maximumContentOffset();
    return { std::clamp(offset.x, 0.0, most.x), std::clamp(offset.y, 0.0, most.y) };
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    stopDeceleration();
    offset = clamped(offset);
    if (!animated) {
        applyOffset(offset);
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    // The offset is set in one step inside the animation, so onScroll hears the final value and
    // not those between. onEndScrollingAnimation is skipped when the animation is cut short.
    View::animate(
        0.3, 0, AnimationOptions {}, [&] { applyOffset(offset); },
        [weak](bool finished) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (self && finished && self->onEndScrollingAnimation)
                self->onEndScrollingAnimation(*self);
        });
}

// Turns off drags and wheel scrolling and ends any coasting; setContentOffset still works.
void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    if (!enabled)
        stopDeceleration();
}

void ScrollView::applyOffset(gfx::Point offset)
{
    // An unchanged offset causes no layout and no onScroll; decelerate relies on the offset
    // standing still to notice an edge.
    if (offset == contentOffset())
        return;
    gfx::Rect b = bounds();
    setBounds(gfx::Rect(offset, b.size));
    setNeedsLayout();
    if (onScroll)
        onScroll(*this);
}

bool ScrollView::handleWheel(gfx::Point by)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!m_scrollEnabled && onWheelWhileScrollingIsOff)
        return onWheelWhileScrollingIsOff(by);
    gfx::Point most = maximumContentOffset();
    // Movement along an axis with no room to scroll is dropped; if nothing is left, the result is
    // false. At an edge of a scrollable axis the turn still counts as handled, though nothing
    // moves.
    gfx::Point along { most.x > 0 ? by.x : 0, most.y > 0 ? by.y : 0 };
    if (!m_scrollEnabled || m_dragging || (along.x == 0 && along.y == 0))
        return false;
    stopDeceleration();
    applyOffset(clamped(contentOffset() - along));
    return true;
}

void ScrollView::handlePan()
{
    switch (m_pan->state()) {
    case GestureState::began:
        // Comes before updateIndicators(true), because stopping a coast fades the indicators out.
        stopDeceleration();
        m_dragging = true;
        m_dragStartOffset = contentOffset();
        updateIndicators(true);
        [[fallthrough]];
    case GestureState::changed: {
        gfx::Point move = m_pan->translation(this);
        gfx::Point most = maximumContentOffset();
        // Measured from the offset at the start of the drag, so clamping at an edge loses nothing.
        // The content follows the finger: from offset 100, a move of 30 points down gives 70.
        gfx::Point target = m_dragStartOffset - gfx::Point { most.x > 0 ? move.x : 0, most.y > 0 ? move.y : 0 };
        applyOffset(clamped(target));
        break;
    }
    case GestureState::ended: {
        m_dragging = false;
        gfx::Point most = maximumContentOffset();
        gfx::Point velocity = m_pan->velocity(this);
        gfx::Point moving { most.x > 0 ? -velocity.x : 0, most.y > 0 ? -velocity.y : 0 };
        // The flag tells whether coasting follows; it must use the same speed test as decelerate.
        if (onEndDragging)
            onEndDragging(*this, std::hypot(moving.x, moving.y) >= stopSpeed);
        decelerate(moving);
        break;
    }
    default:
        m_dragging = false;
        updateIndicators(false);
        break;
    }
}

void ScrollView::decelerate(gfx::Point velocity)
{
    stopDeceleration();
    if (std::hypot(velocity.x, velocity.y) < stopSpeed) {
        updateIndicators(false);
        return;
    }
    m_velocity = velocity;
    std::weak_ptr<View> weak = weak_from_this();
    m_deceleration = DisplayLink::create([weak](DisplayLink& link) {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self) {
            link.invalidate();
            return;
        }
        // Limits the jump after a stalled frame: at 1000 points per second one step covers at most
        // 100 points.
        double dt = std::clamp(link.duration(), 0.0, 0.1);
        gfx::Point before = self->contentOffset();
        self->applyOffset(self->clamped(before + self->m_velocity * dt));
        // The power of dt makes the slowing independent of the frame rate: 0.1 s leaves about 74%
        // of the speed, however many frames it took.
        self->m_velocity *= std::pow(decelerationPerSecond, dt);
        // An offset that did not move means an edge on each axis still in motion; a frame with no
        // elapsed time proves nothing.
        bool stuck = self->contentOffset() == before && dt > 0;
        if (stuck || std::hypot(self->m_velocity.x, self->m_velocity.y) < stopSpeed)
            self->stopDeceleration();
    });
}

void ScrollView::stopDeceleration()
{
    if (!m_deceleration)
        return;
    m_deceleration->invalidate();
    m_deceleration.reset();
    // During a drag the indicators stay visible.
    if (!m_dragging)
        updateIndicators(false);
}

void ScrollView::updateIndicators(bool visible)
{
    auto vertical = m_verticalIndicator;
    auto horizontal = m_horizontalIndicator;
    bool showV = visible && m_showsVertical && maximumContentOffset().y > 0;
    bool showH = visible && m_showsHorizontal && maximumContentOffset().x > 0;
    View::animate(visible ? 0.1 : 0.3, visible ? 0 : 0.3, AnimationOptions {}, [&] {
        vertical->setAlpha(showV ? 1 : 0);
        horizontal->setAlpha(showH ? 1 : 0);
    });
}

void ScrollView::layoutSubviews()
{
    gfx::Rect b = bounds();
    // Content added later would otherwise cover the indicators, which are ordinary subviews.
    bringSubviewToFront(m_horizontalIndicator);
    bringSubviewToFront(m_verticalIndicator);
    if (m_contentSize.height > 0) {
        // The indicators scroll with the bounds, so their frames start from the bounds' origin and
        // are redone on each offset change. In a 400-point-high view with 1600 points of content
        // at offset 600, the share is 0.25, the length 396 * 0.25 = 99, and y is 600 + 2 + (396 -
        // 99) * 0.5 = 750.5, halfway down the track.
        double share = std::min(1.0, b.height() / m_contentSize.height);
        double length = std::max(20.0, (b.height() - 2 * indicatorInset) * share);
        double most = maximumContentOffset().y;
        double along = most > 0 ? b.minY() / most : 0;
        double y = b.minY() + indicatorInset + (b.height() - 2 * indicatorInset - length) * along;
        m_verticalIndicator->setFrame(
            { b.maxX() - indicatorThickness - indicatorInset, y, indicatorThickness, length });
    }
    if (m_contentSize.width > 0) {
        double share = std::min(1.0, b.width() / m_contentSize.width);
        double length = std::max(20.0, (b.width() - 2 * indicatorInset) * share);
        double most = maximumContentOffset().x;
        double along = most > 0 ? b.minX() / most : 0;
        double x = b.minX() + indicatorInset + (b.width() - 2 * indicatorInset - length) * along;
        m_horizontalIndicator->setFrame(
            { x, b.maxY() - indicatorThickness - indicatorInset, length, indicatorThickness });
    }
}

}
