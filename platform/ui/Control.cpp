/*
 * Turns raw touches into control events and runs the actions registered for them. One touch is
 * followed at a time: the touch handlers update the highlight and the tracking hooks first, then
 * call `sendActions()`, which splits the event mask into single bits and runs the matching
 * entries. Registration splits masks the same way, so each entry stands for exactly one event. The
 * enabled, highlighted and selected flags combine into the state that subclasses react to through
 * `stateDidChange()`.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Touch.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <bit>

namespace ui {

namespace {

// The single events a mask can name; other bits (the reserved ranges) are ignored.
constexpr unsigned singleEvents = 0x1ff | valueChanged | allEditingEvents;

// Visits the set bits from lowest to highest. `mask & (~mask + 1)` isolates the lowest one: 0b110
// gives 0b010, and clearing it leaves 0b100 for the next round.
template <typename F> void forEachEvent(unsigned mask, F&& f)
{
    mask &= singleEvents;
    while (mask) {
        unsigned bit = mask & (~mask + 1);
        f(ControlEvent(bit));
        mask &= ~bit;
    }
}

}

std::shared_ptr<Control> Control::create(gfx::Rect frame)
{
    return std::shared_ptr<Control>(new Control(frame));
}

Control::Control(gfx::Rect frame)
    : View(frame)
{
}

void Control::setEnabled(bool enabled)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // A disabled control never stays highlighted. The flag is cleared directly rather than through
    // `setHighlighted()`, so `stateDidChange()` runs once for both changes.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
    setNeedsDisplay();
}

void Control::setSelected(bool selected)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
    setNeedsDisplay();
}

unsigned Control::state() const
{
    unsigned state = controlStateNormal;
    if (m_highlighted)
        state |= controlStateHighlighted;
    if (!m_enabled)
        state |= controlStateDisabled;
    if (m_selected)
        state |= controlStateSelected;
    return state;
}

// Adds one entry per event in the mask, all under the returned token, so removing by token drops
// them together. With a non-empty key, an event that already has that key keeps its old action and
// the new one is skipped for it. Actions with an empty key are added each time.
int Control::addAction(unsigned events, Action action, ActionKey key)
{
    ORV_ASSERT_MAIN_THREAD();
    int token = m_nextToken++;
    forEachEvent(events, [&](ControlEvent event) {
        if (!key.isEmpty()) {
            bool known = std::any_of(
                m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.event == event && e.key == key; });
            if (known)
                return;
        }
        m_entries.push_back({ token, event, key, action });
    });
    return token;
}

void Control::removeAction(int token)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.token == token; });
}

void Control::removeAction(const ActionKey& key, unsigned events)
{
    forEachEvent(events, [&](ControlEvent event) {
        // Searches from the back, so the latest match goes and at most one per event.
        auto it = std::find_if(
            m_entries.rbegin(), m_entries.rend(), [&](const Entry& e) { return e.event == event && e.key == key; });
        // A reverse iterator's `base()` lies one element further on, so it is advanced first: for
        // a match at index 2, `it.base()` points at index 3 and `std::next(it).base()` at 2.
        if (it != m_entries.rend())
            m_entries.erase(std::next(it).base());
    });
}

bool Control::hasActions(unsigned events) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return (e.event & events) != 0; });
}

void Control::sendActions(unsigned events)
{
    ORV_ASSERT_MAIN_THREAD();
    // An action may release the last outside reference to the control; this one keeps it alive
    // until the loop ends.
    auto keep = std::static_pointer_cast<Control>(shared_from_this());
    forEachEvent(events, [&](ControlEvent event) {
        // Actions may add or remove entries while they run, which would invalidate iteration over
        // `m_entries`. The copy is made afresh for each event, so such a change counts from the
        // next event on, and an action removed midway through this one still runs.
        auto entries = m_entries;
        for (auto& entry : entries) {
            if (entry.event == event && entry.run)
                entry.run(*this, event);
        }
    });
}

// Negative insets grow the bounds by `touchSlop` on every side, so a finger that drifts slightly
// past the edge still counts as inside.
bool Control::isInsideWithSlop(gfx::Point point) const
{
    gfx::Rect area = bounds().insetBy(-touchSlop, -touchSlop);
    return point.x >= area.minX() && point.x <= area.maxX() && point.y >= area.minY() && point.y <= area.maxY();
}

void Control::touchesBegan(const std::vector<Touch>& touches)
{
    // A tracked identifier of -1 means no touch is being followed. Further touches are ignored
    // until that one ends or is cancelled.
    if (touches.empty() || !m_enabled || m_trackedTouch >= 0)
        return;
    const Touch& touch = touches.front();
    m_trackedTouch = touch.identifier;
    m_touchInside = true;
    setHighlighted(true);
    // The result decides only whether the later tracking hooks are called; the touch goes on
    // sending its events either way.
    m_tracking = beginTracking(touch);
    sendActions(touch.tapCount > 1 ? (touchDown | touchDownRepeat) : touchDown);
}

void Control::touchesMoved(const std::vector<Touch>& touches)
{
    for (const Touch& touch : touches) {
        if (touch.identifier != m_trackedTouch)
            continue;
        bool inside = isInsideWithSlop(touch.location(this));
        bool wasInside = m_touchInside;
        m_touchInside = inside;
        setHighlighted(inside);
        if (m_tracking)
            m_tracking = continueTracking(touch);
        // A crossing is reported before the drag itself: a finger moving out sends
        // `touchDragExit`, then `touchDragOutside`.
        if (inside != wasInside)
            sendActions(inside ? touchDragEnter : touchDragExit);
        sendActions(inside ? touchDragInside : touchDragOutside);
    }
}

void Control::touchesEnded(const std::vector<Touch>& touches)
{
    for (const Touch& touch : touches) {
        if (touch.identifier != m_trackedTouch)
            continue;
        // The touch is released and the highlight and tracking are settled before the actions run,
        // so they see a control at rest that can take a new touch.
        m_trackedTouch = -1;
        bool inside = isInsideWithSlop(touch.location(this));
        m_touchInside = inside;
        setHighlighted(false);
        if (m_tracking)
            endTracking(&touch);
        m_tracking = false;
        sendActions(inside ? touchUpInside : touchUpOutside);
    }
}

// Ends the touch without an up event, so actions waiting for `touchUpInside` do not run.
void Control::touchesCancelled(const std::vector<Touch>& touches)
{
    for (const Touch& touch : touches) {
        if (touch.identifier != m_trackedTouch)
            continue;
        m_trackedTouch = -1;
        m_touchInside = false;
        setHighlighted(false);
        if (m_tracking)
            cancelTracking();
        m_tracking = false;
        sendActions(touchCancel);
    }
}

}
