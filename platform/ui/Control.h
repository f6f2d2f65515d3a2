#pragma once
// Control: a view that tracks a touch and sends events to the actions registered for them.

#include "platform/ui/ControlEvents.h"
#include "platform/ui/View.h"

#include <functional>
#include <string>

namespace ui {

/// Identifies a target-action pair: the same pair added twice for an event is registered once.
struct ActionKey {
    const void* target { nullptr };
    std::string name;

    bool isEmpty() const { return !target && name.empty(); }
    bool operator==(const ActionKey&) const = default;
};

/// Flags (enabled, highlighted, selected, tracking), touch tracking with the hooks subclasses override, and
/// actions by event. A touch lifted within `touchSlop` points of the bounds counts as inside. Values set from code
/// send no events. A control's own touch beats a tap recognizer on one of its ancestors. Main thread only.
class Control : public View {
public:
    static constexpr double touchSlop = 70;
    using Action = std::function<void(Control&, ControlEvent)>;

    static std::shared_ptr<Control> create(gfx::Rect frame = {});

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool);
    bool isSelected() const { return m_selected; }
    void setSelected(bool);
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }
    unsigned state() const;

    /// Registers an action for every single event of the mask and returns a token that removes all of them.
    /// Without a key, an action added twice runs twice; with a key, a pair already registered for an event is
    /// not added again for that event.
    int addAction(unsigned events, Action, ActionKey key = {});
    /// Removes every entry added under the token.
    void removeAction(int token);
    /// Removes, per single event of the mask, the latest entry registered under the key.
    void removeAction(const ActionKey&, unsigned events);
    /// Whether any action is registered for one of the events.
    bool hasActions(unsigned events) const;
    /// Runs the actions of each single event of the mask, in the order they were added, over a copy of the list so
    /// that changes made by an action take effect from the next event.
    void sendActions(unsigned events);

    bool takesTapsFromAncestorRecognizers() const override { return true; }

protected:
    explicit Control(gfx::Rect frame);

    // Tracking hooks, with the touch; locations in the control's space, also outside its bounds.
    virtual bool beginTracking(const Touch&) { return true; }
    virtual bool continueTracking(const Touch&) { return true; }
    virtual void endTracking(const Touch*) { }
    virtual void cancelTracking() { }
    /// Called after enabled, highlighted or selected changed.
    virtual void stateDidChange() { }

    void touchesBegan(const std::vector<Touch>&) override;
    void touchesMoved(const std::vector<Touch>&) override;
    void touchesEnded(const std::vector<Touch>&) override;
    void touchesCancelled(const std::vector<Touch>&) override;

    bool isInsideWithSlop(gfx::Point) const;

private:
    struct Entry {
        int token;
        ControlEvent event;
        ActionKey key;
        Action run;
    };
    std::vector<Entry> m_entries;
    int m_nextToken { 1 };
    bool m_enabled { true };
    bool m_highlighted { false };
    bool m_selected { false };
    bool m_tracking { false };
    bool m_touchInside { false };
    int m_trackedTouch { -1 };
};

}
