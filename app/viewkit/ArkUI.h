#pragma once
// ArkUI: the registry that runs closures for control events and gesture recognizers, keyed weakly by the object.

#include "app/viewkit/WeakKey.h"
#include "platform/ui/ControlEvents.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Control;
class GestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class TapGestureRecognizer;
class View;
}

namespace orv {

/// The control events, with the ui layer's bit values.
enum class AUIControlEvent : unsigned {
    touchDown = ui::touchDown,
    touchDownRepeat = ui::touchDownRepeat,
    touchDragInside = ui::touchDragInside,
    touchDragOutside = ui::touchDragOutside,
    touchDragEnter = ui::touchDragEnter,
    touchDragExit = ui::touchDragExit,
    touchUpInside = ui::touchUpInside,
    touchUpOutside = ui::touchUpOutside,
    touchCancel = ui::touchCancel,
    valueChanged = ui::valueChanged,
    editingDidBegin = ui::editingDidBegin,
    editingChanged = ui::editingChanged,
    editingDidEnd = ui::editingDidEnd,
    editingDidEndOnExit = ui::editingDidEndOnExit,
    allTouchEvents = ui::allTouchEvents,
    allEditingEvents = ui::allEditingEvents,
    applicationReserved = 0x0F000000,
    systemReserved = 0xF0000000,
    allEvents = ui::allEvents,
};

/// The case whose raw value is exactly the value.
std::optional<AUIControlEvent> auiControlEventFromRawValue(unsigned);
inline unsigned rawValue(AUIControlEvent event)
{
    return static_cast<unsigned>(event);
}
/// The single events of a mask, low bit first; combined cases never result.
std::vector<AUIControlEvent> auiEventsFromUI(unsigned mask);

/// A stored closure; removal matches the very object registered, so keep what registration returns.
template <typename Argument> using Listener = std::shared_ptr<const std::function<void(Argument&)>>;
using ControlListener = Listener<ui::Control>;

template <typename Argument> Listener<Argument> makeListener(std::function<void(Argument&)> function)
{
    return std::make_shared<const std::function<void(Argument&)>>(std::move(function));
}

/// Tables live for the run and own their listeners, never the controls or recognizers; entries whose object has
/// gone are dropped by the next cleaning of their table. Listeners run in registration order over a copy of the
/// list, so changes a listener makes take effect from the next event. Main thread only.
class ArkUI {
public:
    using EventTable = std::map<AUIControlEvent, std::vector<ControlListener>>;

    static void addListener(const std::shared_ptr<ui::Control>&, const std::vector<AUIControlEvent>&, ControlListener);
    static void removeListener(
        const std::shared_ptr<ui::Control>&, const std::vector<AUIControlEvent>&, const ControlListener&);
    /// Makes the registry the control's target for each single event of the mask that has no list yet.
    static void addTargetIfNeeded(const std::shared_ptr<ui::Control>&, unsigned mask);
    /// The name the event's action is published under, such as "touchDown:".
    static std::string selector(AUIControlEvent);
    static void handleEvent(AUIControlEvent, ui::Control& sender);
    /// The action of every closure recognizer.
    static void handleGesture(ui::GestureRecognizer&);

    template <typename T> static WeakKeyedTable<T, std::vector<Listener<T>>>& gestureTable();
    template <typename T> static void addGesture(const std::shared_ptr<T>&, Listener<T>);
    template <typename T> static void removeGesture(const std::shared_ptr<T>&, const Listener<T>&);

    static WeakKeyedTable<ui::View, EventTable>& listeners();

private:
    ArkUI() = delete;
};

// Control side. Each returns the stored listener, for removal.
ControlListener addListener(const std::shared_ptr<ui::Control>&, unsigned mask, std::function<void(ui::Control&)>);
void addListener(const std::shared_ptr<ui::Control>&, unsigned mask, ControlListener);
inline ControlListener on(
    const std::shared_ptr<ui::Control>& control, unsigned mask, std::function<void(ui::Control&)> listener)
{
    return addListener(control, mask, std::move(listener));
}
void removeListener(const std::shared_ptr<ui::Control>&, unsigned mask, const ControlListener&);
ControlListener onTouchDown(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchDownRepeat(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchDragInside(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchDragOutside(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchDragEnter(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchDragExit(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchUpInside(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchUpOutside(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onTouchCancel(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onValueChanged(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onEditingDidBegin(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onEditingChanged(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onEditingDidEnd(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onEditingDidEndOnExit(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onAllTouchEvents(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onAllEditingEvents(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);
ControlListener onAllEvents(const std::shared_ptr<ui::Control>&, std::function<void(ui::Control&)>);

// Gesture side, for the recognizer kinds of the ui layer.
/// A new recognizer whose target is the registry, with the listener registered.
template <typename T> std::shared_ptr<T> gestureRecognizer(std::function<void(T&)> listener);
/// Appends a listener; it runs only when the recognizer's target is the registry.
template <typename T> Listener<T> onGesture(const std::shared_ptr<T>& recognizer, std::function<void(T&)> listener)
{
    auto stored = makeListener<T>(std::move(listener));
    ArkUI::addGesture<T>(recognizer, stored);
    return stored;
}
template <typename T> void removeListener(const std::shared_ptr<T>& recognizer, const Listener<T>& listener)
{
    ArkUI::removeGesture<T>(recognizer, listener);
}
/// Cancels a gesture in progress: off and at once on again.
void cancel(ui::GestureRecognizer&);

}
