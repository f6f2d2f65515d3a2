/*
 * Carries input, time and layout through one view tree. Hosts call `tick` to move the clock, then
 * feed touches, which pass through `deliver`: it lays the tree out, hit-tests a touch-down, and
 * records the view and recognizers that the touch keeps until it ends. `m_touches` holds these
 * records and is shared by `deliver`, `tick` and `viewWillDetach`, so a claiming recognizer or a
 * departing view can end a touch in progress. Keys and text take another path, to the one first
 * responder. Changes here only mark what a later layout or render must do.
 */
#include "platform/ui/Window.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowInternal.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace ui {

using windowing::unite;

namespace {

// Atomic, so two windows constructed at once still get different serials. It is incremented before
// use, so the first window gets 1 and no window has 0.
std::atomic<std::uint64_t> windowsMade { 0 };

}

std::shared_ptr<Window> Window::create(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
{
    // The constructor is protected, which rules out `std::make_shared` here.
    auto window = std::shared_ptr<Window>(new Window(screenSize, scale, safeAreaInsets));
    // The window is its own window. This is set here rather than by attaching, since the root has
    // no superview to take it from.
    window->m_window = window.get();
    return window;
}

// A scale of zero or less becomes 1 here, while `setScale` ignores such a value and keeps the
// scale it has.
Window::Window(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
    : View(gfx::Rect(0, 0, screenSize.width, screenSize.height))
    , m_serial(++windowsMade)
    , m_scale(scale > 0 ? scale : 1)
    , m_safeAreaInsets(safeAreaInsets)
{
}

Window::~Window()
{
    // Views that outlive the window must not point at it.
    for (auto& child : subviews())
        child->setWindowRecursively(nullptr);
}

void Window::setScale(double scale)
{
    ORV_ASSERT_MAIN_THREAD();
    if (scale <= 0 || scale == m_scale)
        return;
    // The whole window is asked for again, because the picture already drawn has the old scale's
    // pixels.
    m_scale = scale;
    setNeedsFrame();
}

void Window::setSafeAreaInsets(gfx::EdgeInsets insets)
{
    ORV_ASSERT_MAIN_THREAD();
    m_safeAreaInsets = insets;
    setNeedsLayout();
    // Views placed against a safe-area guide follow the new insets in the next pass.
    std::vector<View*> stack { this };
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (auto& child : view->subviews()) {
            // The mark goes on the superview, not on the child that uses constraints. Every level
            // is walked, since such a child may lie deep under views that use none.
            if (!child->translatesAutoresizingMaskIntoConstraints())
                view->setNeedsLayout();
            stack.push_back(child.get());
        }
    }
}

void Window::setRootView(const std::shared_ptr<View>& view)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootView == view)
        return;
    // The old root leaves the tree before the new one enters. A null `view` stops there and leaves
    // the window without root content.
    if (m_rootView)
        m_rootView->removeFromSuperview();
    m_rootView = view;
    if (view) {
        view->setFrame(bounds());
        view->setAutoresizingMask(flexibleWidth | flexibleHeight);
        addSubview(view);
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootViewController == controller)
        return;
    // The calls below are ordered so that both controllers hear the transition begin before the
    // root view is swapped, and hear it end only after the swap, the old one first each time.
    if (controller)
        controller->loadViewIfNeeded(); // Loaded before it is told it appears.
    auto old = std::move(m_rootViewController);
    if (old)
        old->beginAppearanceTransition(false, false);
    m_rootViewController = std::move(controller);
    if (m_rootViewController)
        m_rootViewController->beginAppearanceTransition(true, false);
    setRootView(m_rootViewController ? m_rootViewController->view() : nullptr);
    if (old)
        old->endAppearanceTransition();
    if (m_rootViewController)
        m_rootViewController->endAppearanceTransition();
}

// The root's frame is set again in each layout of the window, so a frame given to it from
// elsewhere lasts only until then.
void Window::layoutSubviews()
{
    if (m_rootView)
        m_rootView->setFrame(bounds());
}

void Window::layoutPass()
{
    ORV_ASSERT_MAIN_THREAD();
    // Completions of blocks that made no animation run first, so a layout they ask for happens in this pass.
    AnimationEngine::shared().flushCompletions();
    // A layout pass may ask for another (a view resizing its parent); settle within a few rounds.
    for (int round = 0; round < 4; ++round) {
        // At least one round runs. If a view still asks after the fourth, its request stays noted
        // for a later pass, so two views that keep invalidating each other cannot hang the window.
        layoutTree();
        // Every view that needs layout has it noted on the window.
        if (!m_subtreeNeedsLayout)
            break;
    }
}

// Unlike `scheduleFrame`, which asks for a frame but leaves the damage scan to find what changed,
// this also forces a full redraw.
void Window::setNeedsFrame()
{
    m_needsFrame = true;
    m_redrawAll = true;
}

void Window::setTracksDamage(bool tracks)
{
    ORV_ASSERT_MAIN_THREAD();
    m_tracksDamage = tracks;
    // The next render is whole whichever way the switch goes, so partial repaints start from a
    // complete picture.
    m_redrawAll = true;
    m_needsFrame = true;
}

void Window::tick(double now)
{
    ORV_ASSERT_MAIN_THREAD();
    // The clock never runs backwards: after a tick at 5.0, a tick at 4.9 leaves it at 5.0.
    m_currentTime = std::max(m_currentTime, now);
    // The tree's recognizers, gathered again only once a subview or a recognizer was added, removed or moved.
    if (m_recognizersAt != s_treeChanges) {
        m_recognizers.clear();
        std::vector<View*> stack { this };
        while (!stack.empty()) {
            View* view = stack.back();
            stack.pop_back();
            for (auto& recognizer : view->gestureRecognizers())
                m_recognizers.push_back(recognizer);
            for (auto& child : view->subviews())
                stack.push_back(child.get());
        }
        m_recognizersAt = s_treeChanges;
    }
    // Strong references are taken before any recognizer runs, so one whose view is removed by
    // another's handler stays alive until the loop ends.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    recognizers.reserve(m_recognizers.size());
    for (auto& weak : m_recognizers)
        if (auto recognizer = weak.lock())
            recognizers.push_back(std::move(recognizer));
    for (auto& recognizer : recognizers) {
        auto before = recognizer->state();
        recognizer->handleTime(m_currentTime);
        // Only a recognizer that left `possible` during this very step counts, such as a press
        // held long enough without moving. One that claimed its touches earlier had them cancelled
        // in the view then.
        if (recognizer->hasClaimedTouches() && before == GestureState::possible) {
            for (auto& [identifier, tracked] : m_touches) {
                bool mine = std::any_of(tracked.recognizers.begin(), tracked.recognizers.end(),
                    [&](auto& weak) { return weak.lock() == recognizer; });
                if (mine && recognizer->cancelsTouchesInView())
                    cancelTouchInView(tracked.touch);
            }
        }
    }
    // Animations advance after the recognizers, so one started by a timed gesture is already known
    // to the engine in this tick.
    AnimationEngine::shared().advance(m_currentTime);
}

bool Window::needsFrame() const
{
    // The engine is shared, so an active animation makes each window ask for frames, not just the
    // one it shows in.
    return m_needsFrame || AnimationEngine::shared().isActive();
}

void Window::touchDown(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::began, point);
}
void Window::touchMove(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::moved, point);
}
void Window::touchUp(int identifier, gfx::Point point)
{
    deliver(identifier, TouchPhase::ended, point);
}

void Window::touchCancel(int identifier)
{
    // A cancel carries no position, so the last known one is used. An unknown identifier is
    // ignored.
    auto it = m_touches.find(identifier);
    if (it != m_touches.end())
        deliver(identifier, TouchPhase::cancelled, it->second.touch.locationInWindow);
}

void Window::tap(gfx::Point point)
{
    // Takes the lowest free identifier so that touches in progress are not disturbed: with 1 and 2
    // down, the tap uses 3.
    int identifier = 1;
    while (m_touches.count(identifier))
        ++identifier;
    touchDown(identifier, point);
    touchUp(identifier, point);
}

bool Window::scrollWheel(gfx::Point point, gfx::Point by)
{
    ORV_ASSERT_MAIN_THREAD();
    // Pending layout is settled first so that the hit test sees current frames.
    layoutPass();
    for (auto view = hitTest(point); view; view = view->superview())
        if (view->handleWheel(by))
            return true;
    return false;
}

void Window::deliver(int identifier, TouchPhase phase, gfx::Point point)
{
    ORV_ASSERT_MAIN_THREAD();
    layoutPass();
    if (phase == TouchPhase::began) {
        // A second touch-down with an identifier still in use means its end was never delivered,
        // so the earlier touch is cancelled before the new one replaces it.
        if (m_touches.count(identifier))
            deliver(identifier, TouchPhase::cancelled, m_touches[identifier].touch.locationInWindow);
        auto hit = hitTest(point);
        // A touch that hits nothing gets no record, so its later moves and lift are dropped below.
        if (!hit)
            return;
        TrackedTouch tracked;
        tracked.touch.identifier = identifier;
        tracked.touch.phase = phase;
        tracked.touch.locationInWindow = point;
        tracked.touch.previousLocationInWindow = point;
        tracked.touch.timestamp = m_currentTime;
        tracked.touch.view = hit;
        // Taps in a row: within the double-tap interval and a short distance of the last lift, on the same view.
        bool repeat = m_lastLift.time >= 0 && m_currentTime - m_lastLift.time <= 0.35
            && std::hypot(point.x - m_lastLift.location.x, point.y - m_lastLift.location.y) <= 30
            && m_lastLift.view.lock() == hit;
        // For example, a lift at 1.00 s and a touch-down at 1.30 s, offset by (18, 24), are 0.30 s
        // and exactly 30 points apart, so on the same view the count goes from 1 to 2.
        tracked.touch.tapCount = repeat ? m_lastLift.tapCount + 1 : 1;
        // When the hit view takes taps itself, tap recognizers on its ancestors are left out,
        // while their other kinds, such as pans, still follow the touch. The hit view's own
        // recognizers come first in the list, then those further out.
        bool controlTakesTaps = hit->takesTapsFromAncestorRecognizers();
        for (auto view = hit; view; view = view->superview()) {
            for (auto& recognizer : view->gestureRecognizers()) {
                bool ancestorTap = view != hit && dynamic_cast<TapGestureRecognizer*>(recognizer.get());
                if (recognizer->isEnabled() && !(controlTakesTaps && ancestorTap))
                    tracked.recognizers.push_back(recognizer);
            }
        }
        m_touches[identifier] = std::move(tracked);
    }

    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    TrackedTouch& tracked = it->second;
    tracked.touch.previousLocationInWindow = tracked.touch.locationInWindow;
    tracked.touch.locationInWindow = point;
    tracked.touch.phase = phase;
    tracked.touch.timestamp = m_currentTime;
    // A copy, because the handlers below may remove the record. That is why `m_touches` is
    // searched again before each later use.
    Touch touch = tracked.touch;

    bool claimed = false;
    for (auto& weak : tracked.recognizers) {
        if (auto recognizer = weak.lock()) {
            recognizer->handleTouch(touch);
            if (recognizer->hasClaimedTouches() && recognizer->cancelsTouchesInView())
                claimed = true;
        }
    }

    auto view = touch.view.lock();
    // A claim turns this event into a cancellation for the view, even when the phase is `ended`.
    // After that `deliveredToView` is false and the view hears no more of this touch.
    if (claimed && m_touches.count(identifier)) {
        cancelTouchInView(m_touches[identifier].touch);
    } else if (view && m_touches.count(identifier) && m_touches[identifier].deliveredToView) {
        std::vector<Touch> touches { touch };
        switch (phase) {
        case TouchPhase::began:
            view->touchesBegan(touches);
            break;
        case TouchPhase::moved:
        case TouchPhase::stationary:
            view->touchesMoved(touches);
            break;
        case TouchPhase::ended:
            view->touchesEnded(touches);
            break;
        case TouchPhase::cancelled:
            view->touchesCancelled(touches);
            break;
        }
    }
    // A lift is remembered even when a recognizer claimed it, but a cancelled touch is not, so it
    // neither extends nor resets a row of taps.
    if (phase == TouchPhase::ended)
        m_lastLift = { point, m_currentTime, touch.tapCount, touch.view };
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled)
        m_touches.erase(identifier);
}

void Window::cancelTouchInView(const Touch& touch)
{
    auto it = m_touches.find(touch.identifier);
    if (it == m_touches.end() || !it->second.deliveredToView)
        return;
    // Cleared before the view is told, so the view gets at most one cancellation per touch, even
    // if its handler leads back here.
    it->second.deliveredToView = false;
    Touch cancelled = it->second.touch;
    cancelled.phase = TouchPhase::cancelled;
    if (auto view = cancelled.view.lock())
        view->touchesCancelled({ cancelled });
}

void Window::viewWillDetach(View& view)
{
    // A view with no recorded extent has painted nothing that needs repainting.
    if (view.m_paintedExtent) {
        // Where it painted now, had it moved with a scroll since the scan last walked it.
        const gfx::Point shift = view.scanShiftAbove();
        const gfx::Rect painted = view.m_paintedExtent->offsetBy(shift.x, shift.y);
        // Noted on the scroll view it lay in, if any, whose scan knows whether its pixels moved.
        auto scroller = view.superview();
        while (scroller && !scroller->scrollsContent())
            scroller = scroller->superview();
        auto& into = scroller ? scroller->m_detachedInside : m_detachedDamage;
        into = into ? into->unionWith(painted) : painted;
        if (scroller) {
            // The scroll view keeps the area itself, so those above it are told that damage lies
            // below; otherwise a scan could pass them by.
            scroller->noteDamageAbove();
            scheduleFrame();
        }
        // The layers it lay in rasterise that area again.
        for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
            if (ancestor->m_layer)
                unite(ancestor->m_layer->damage, painted);
        }
    }
    if (auto responder = m_firstResponder.lock(); responder && responder->isDescendantOf(view))
        resignFirstResponder(*responder);
    // Touches on the departing subtree end here. All their recognizers are told, including those
    // on ancestors that stay in the tree, so none is left waiting for a lift that will not come.
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        auto touchView = it->second.touch.view.lock();
        if (touchView && touchView->isDescendantOf(view)) {
            Touch cancelled = it->second.touch;
            cancelled.phase = TouchPhase::cancelled;
            for (auto& weak : it->second.recognizers) {
                if (auto recognizer = weak.lock())
                    recognizer->handleTouch(cancelled);
            }
            if (it->second.deliveredToView)
                touchView->touchesCancelled({ cancelled });
            // Erasing invalidates the iterator, so the loop goes on from the one `erase` returns.
            it = m_touches.erase(it);
        } else {
            ++it;
        }
    }
}

bool Window::textInput(const std::string& text)
{
    // The local shared pointer keeps the responder alive while it handles the text, even if that
    // removes it from the tree.
    auto responder = firstResponder();
    return responder && responder->handleTextInput(text);
}

bool Window::keyInput(std::string_view keyName)
{
    auto responder = firstResponder();
    return responder && responder->handleKeyInput(keyName);
}

bool Window::markedTextInput(const std::string& text)
{
    auto responder = firstResponder();
    return responder && responder->handleMarkedText(text);
}

bool Window::isTextInputActive() const
{
    auto responder = firstResponder();
    return responder && responder->acceptsTextInput();
}

bool Window::makeFirstResponder(View& view)
{
    auto current = m_firstResponder.lock();
    if (current.get() == &view)
        return true;
    // The current responder gives up focus before the new one is recorded, so its callback never
    // finds the newcomer already in place.
    if (current && !resignFirstResponder(*current))
        return false;
    m_firstResponder = view.weak_from_this();
    view.didBecomeFirstResponder();
    return true;
}

bool Window::resignFirstResponder(View& view)
{
    // Resigning a view that does not hold the focus succeeds and changes nothing, so callers need
    // not check first.
    if (m_firstResponder.lock().get() != &view)
        return true;
    // Cleared before the callback, so `firstResponder()` is already null when the view learns that
    // it lost the focus.
    m_firstResponder.reset();
    view.didResignFirstResponder();
    return true;
}

}
