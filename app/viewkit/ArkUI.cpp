/*
 * Connects controls and gesture recognizers to closures through tables keyed weakly by the object.
 * For a control, the free addListener first installs one action per single event and then stores
 * the closure; the action calls handleEvent, which finds the sender's list and runs it. A
 * recognizer made by gestureRecognizer calls handleGesture, which picks the table of its kind.
 * Closures are shared pointers compared by identity. The control table is cleaned of dead objects
 * on add, remove and dispatch, the gesture tables on add and remove.
 */
#include "app/viewkit/ArkUI.h"

#include "platform/core/Assert.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

namespace orv {

namespace {

// Searched by auiControlEventFromRawValue; a new event must be listed here too, or its value finds
// no case and masks drop it silently.
constexpr AUIControlEvent allCases[] = {
    AUIControlEvent::touchDown,
    AUIControlEvent::touchDownRepeat,
    AUIControlEvent::touchDragInside,
    AUIControlEvent::touchDragOutside,
    AUIControlEvent::touchDragEnter,
    AUIControlEvent::touchDragExit,
    AUIControlEvent::touchUpInside,
    AUIControlEvent::touchUpOutside,
    AUIControlEvent::touchCancel,
    AUIControlEvent::valueChanged,
    AUIControlEvent::editingDidBegin,
    AUIControlEvent::editingChanged,
    AUIControlEvent::editingDidEnd,
    AUIControlEvent::editingDidEndOnExit,
    AUIControlEvent::allTouchEvents,
    AUIControlEvent::allEditingEvents,
    AUIControlEvent::applicationReserved,
    AUIControlEvent::systemReserved,
    AUIControlEvent::allEvents,
};

// The registry's identity as a control target: one target-action per control and event.
const char registryTarget = 0;

// Searches from the back and erases one match at most: removing a from [a, b, a] leaves [a, b]. A
// listener that isn't there leaves the list as it is.
template <typename L> void removeLast(std::vector<L>& list, const L& listener)
{
    auto it = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base lies one past its element, so stepping on once before base() gives
    // the forward iterator to the element itself.
    if (it != list.rend())
        list.erase(std::next(it).base());
}

// Returns whether the recognizer is of kind T, not whether a listener ran: true with no list stops
// handleGesture from trying further tables.
template <typename T> bool dispatchTo(ui::GestureRecognizer& recognizer)
{
    auto* typed = dynamic_cast<T*>(&recognizer);
    if (!typed)
        return false;
    auto& table = ArkUI::gestureTable<T>();
    auto self = std::static_pointer_cast<T>(typed->shared_from_this());
    const auto* list = WeakCollections::valueForWeakKey(self, table);
    if (!list)
        return true;
    // A listener may add or remove listeners and so change the stored vector; the copy keeps the
    // iteration valid, and its shared pointers keep each closure alive until the loop ends.
    auto copy = *list;
    for (auto& listener : copy)
        (*listener)(*typed);
    return true;
}

}

// Exact match only: 0x40 gives touchUpInside, while 0x41, two events at once, gives nothing.
std::optional<AUIControlEvent> auiControlEventFromRawValue(unsigned value)
{
    for (auto event : allCases) {
        if (rawValue(event) == value)
            return event;
    }
    return std::nullopt;
}

std::vector<AUIControlEvent> auiEventsFromUI(unsigned mask)
{
    std::vector<AUIControlEvent> events;
    // Bits 0 to 19 cover the single events, so the reserved ranges higher up are ignored. Bits
    // without a case are skipped: 0xFFF yields the nine touch events, its top three bits nothing.
    for (unsigned bit = 0; bit < 20; ++bit) {
        unsigned single = 1u << bit;
        if (!(mask & single))
            continue;
        if (auto event = auiControlEventFromRawValue(single))
            events.push_back(*event);
    }
    return events;
}

WeakKeyedTable<ui::View, ArkUI::EventTable>& ArkUI::listeners()
{
    static WeakKeyedTable<ui::View, EventTable> table;
    return table;
}

// Each T gets its own static table, so a recognizer is found only under the type it was registered
// with. A tap recognizer added as a plain GestureRecognizer isn't seen by the tap dispatch; pass
// the pointer with its concrete type.
template <typename T> WeakKeyedTable<T, std::vector<Listener<T>>>& ArkUI::gestureTable()
{
    static WeakKeyedTable<T, std::vector<Listener<T>>> table;
    return table;
}

std::string ArkUI::selector(AUIControlEvent event)
{
    switch (event) {
    case AUIControlEvent::touchDown:
        return "touchDown:";
    case AUIControlEvent::touchDownRepeat:
        return "touchDownRepeat:";
    case AUIControlEvent::touchDragInside:
        return "touchDragInside:";
    case AUIControlEvent::touchDragOutside:
        return "touchDragOutside:";
    case AUIControlEvent::touchDragEnter:
        return "touchDragEnter:";
    case AUIControlEvent::touchDragExit:
        return "touchDragExit:";
    case AUIControlEvent::touchUpInside:
        return "touchUpInside:";
    case AUIControlEvent::touchUpOutside:
        return "touchUpOutside:";
    case AUIControlEvent::touchCancel:
        return "touchCancel:";
    case AUIControlEvent::valueChanged:
        return "valueChanged:";
    case AUIControlEvent::editingDidBegin:
        return "editingDidBegin:";
    case AUIControlEvent::editingChanged:
        return "editingChanged:";
    case AUIControlEvent::editingDidEnd:
        return "editingDidEnd:";
    case AUIControlEvent::editingDidEndOnExit:
        return "editingDidEndOnExit:";
    case AUIControlEvent::allTouchEvents:
        return "allTouchEvents:";
    case AUIControlEvent::allEditingEvents:
        return "allEditingEvents:";
    case AUIControlEvent::applicationReserved:
        return "applicationReserved:";
    case AUIControlEvent::systemReserved:
        return "systemReserved:";
    case AUIControlEvent::allEvents:
        return "allEvents:";
    }
    ORV_UNREACHABLE("an event outside the enumeration");
}

// Must run before ArkUI::addListener for the same events: an existing list is taken as a sign that
// the action is installed, so storing the closure first would leave the control without one.
void ArkUI::addTargetIfNeeded(const std::shared_ptr<ui::Control>& control, unsigned mask)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = listeners();
    WeakCollections::clean(table);
    std::shared_ptr<ui::View> view = control;
    for (auto event : auiEventsFromUI(mask)) {
        const EventTable* events = WeakCollections::valueForWeakKey(view, table);
        if (events && events->count(event))
            continue;
        // The action captures the event alone and gets the control as sender, so the control
        // doesn't hold a reference to itself.
        control->addAction(rawValue(event),
            [event](ui::Control& sender, ui::ControlEvent) { handleEvent(event, sender); },
            { &registryTarget, selector(event) });
    }
}

void ArkUI::addListener(
    const std::shared_ptr<ui::Control>& control, const std::vector<AUIControlEvent>& events, ControlListener listener)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = listeners();
    WeakCollections::clean(table);
    std::shared_ptr<ui::View> view = control;
    auto key = WeakCollections::weakKeyOrNew(view, table);
    auto& eventTable = table[key];
    // The same listener goes into one list per event, and a repeated registration adds it again,
    // to be run once for each entry.
    for (auto event : events)
        eventTable[event].push_back(listener);
}

void ArkUI::removeListener(const std::shared_ptr<ui::Control>& control, const std::vector<AUIControlEvent>& events,
    const ControlListener& listener)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = listeners();
    WeakCollections::clean(table);
    std::shared_ptr<ui::View> view = control;
    auto key = WeakCollections::weakKey(view, table);
    if (!key)
        return;
    auto it = table.find(*key);
    if (it == table.end())
        return;
    for (auto event : events) {
        auto list = it->second.find(event);
        // The list stays in the map even when it becomes empty, which tells addTargetIfNeeded that
        // the action is still on the control.
        if (list != it->second.end())
            removeLast(list->second, listener);
    }
}

void ArkUI::handleEvent(AUIControlEvent event, ui::Control& sender)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = listeners();
    // Cleaning comes before the lookup, as the pointer taken below leads into the table.
    WeakCollections::clean(table);
    auto view = sender.shared_from_this();
    const EventTable* events = WeakCollections::valueForWeakKey(view, table);
    if (!events)
        return;
    auto list = events->find(event);
    if (list == events->end())
        return;
    // Copied for the same reason as in dispatchTo: a listener may change this very list.
    auto copy = list->second;
    for (auto& listener : copy)
        (*listener)(sender);
}

template <typename T> void ArkUI::addGesture(const std::shared_ptr<T>& recognizer, Listener<T> listener)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = gestureTable<T>();
    WeakCollections::clean(table);
    auto key = WeakCollections::weakKeyOrNew(recognizer, table);
    table[key].push_back(std::move(listener));
}

template <typename T> void ArkUI::removeGesture(const std::shared_ptr<T>& recognizer, const Listener<T>& listener)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& table = gestureTable<T>();
    WeakCollections::clean(table);
    auto key = WeakCollections::weakKey(recognizer, table);
    if (!key)
        return;
    if (auto it = table.find(*key); it != table.end())
        removeLast(it->second, listener);
}

void ArkUI::handleGesture(ui::GestureRecognizer& recognizer)
{
    ORV_ASSERT_MAIN_THREAD();
    // The most specific kind first, as the registry's tables are typed; anything else is a plain recognizer.
    if (dispatchTo<ui::TapGestureRecognizer>(recognizer) || dispatchTo<ui::PinchGestureRecognizer>(recognizer)
        || dispatchTo<ui::LongPressGestureRecognizer>(recognizer) || dispatchTo<ui::PanGestureRecognizer>(recognizer)
        || dispatchTo<ui::RotationGestureRecognizer>(recognizer) || dispatchTo<ui::SwipeGestureRecognizer>(recognizer))
        return;
    // Reached by kinds not named above; the cast to the base always succeeds. A kind derived from
    // a listed one, by contrast, is served from that one's table.
    dispatchTo<ui::GestureRecognizer>(recognizer);
}

// Installs the action that leads to handleGesture, then registers the closure. The stored listener
// isn't returned, so a closure that has to be removed later should be added with onGesture.
template <typename T> std::shared_ptr<T> gestureRecognizer(std::function<void(T&)> listener)
{
    ORV_ASSERT_MAIN_THREAD();
    std::shared_ptr<T> recognizer = T::create();
    recognizer->addAction([](ui::GestureRecognizer& sender) { ArkUI::handleGesture(sender); });
    onGesture<T>(recognizer, std::move(listener));
    return recognizer;
}

// These templates are defined here and only declared in the header, so other sources can link only
// against the kinds instantiated below. A new kind needs its lines here and a place in
// handleGesture.
template std::shared_ptr<ui::TapGestureRecognizer> gestureRecognizer(std::function<void(ui::TapGestureRecognizer&)>);
template std::shared_ptr<ui::LongPressGestureRecognizer> gestureRecognizer(
    std::function<void(ui::LongPressGestureRecognizer&)>);
template std::shared_ptr<ui::PanGestureRecognizer> gestureRecognizer(std::function<void(ui::PanGestureRecognizer&)>);
template std::shared_ptr<ui::PinchGestureRecognizer> gestureRecognizer(
    std::function<void(ui::PinchGestureRecognizer&)>);
template void ArkUI::addGesture(
    const std::shared_ptr<ui::PinchGestureRecognizer>&, Listener<ui::PinchGestureRecognizer>);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::PinchGestureRecognizer>&, const Listener<ui::PinchGestureRecognizer>&);
template std::shared_ptr<ui::RotationGestureRecognizer> gestureRecognizer(
    std::function<void(ui::RotationGestureRecognizer&)>);
template void ArkUI::addGesture(
    const std::shared_ptr<ui::RotationGestureRecognizer>&, Listener<ui::RotationGestureRecognizer>);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::RotationGestureRecognizer>&, const Listener<ui::RotationGestureRecognizer>&);
template std::shared_ptr<ui::SwipeGestureRecognizer> gestureRecognizer(
    std::function<void(ui::SwipeGestureRecognizer&)>);
template void ArkUI::addGesture(
    const std::shared_ptr<ui::SwipeGestureRecognizer>&, Listener<ui::SwipeGestureRecognizer>);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::SwipeGestureRecognizer>&, const Listener<ui::SwipeGestureRecognizer>&);
// The base kind gets add and remove but no gestureRecognizer, so a plain recognizer must be given
// its action by its creator.
template void ArkUI::addGesture(const std::shared_ptr<ui::GestureRecognizer>&, Listener<ui::GestureRecognizer>);
template void ArkUI::addGesture(const std::shared_ptr<ui::TapGestureRecognizer>&, Listener<ui::TapGestureRecognizer>);
template void ArkUI::addGesture(
    const std::shared_ptr<ui::LongPressGestureRecognizer>&, Listener<ui::LongPressGestureRecognizer>);
template void ArkUI::addGesture(const std::shared_ptr<ui::PanGestureRecognizer>&, Listener<ui::PanGestureRecognizer>);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::GestureRecognizer>&, const Listener<ui::GestureRecognizer>&);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::TapGestureRecognizer>&, const Listener<ui::TapGestureRecognizer>&);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::LongPressGestureRecognizer>&, const Listener<ui::LongPressGestureRecognizer>&);
template void ArkUI::removeGesture(
    const std::shared_ptr<ui::PanGestureRecognizer>&, const Listener<ui::PanGestureRecognizer>&);

void addListener(const std::shared_ptr<ui::Control>& control, unsigned mask, ControlListener listener)
{
    ArkUI::addTargetIfNeeded(control, mask);
    ArkUI::addListener(control, auiEventsFromUI(mask), std::move(listener));
}

ControlListener addListener(
    const std::shared_ptr<ui::Control>& control, unsigned mask, std::function<void(ui::Control&)> function)
{
    auto listener = makeListener<ui::Control>(std::move(function));
    addListener(control, mask, listener);
    return listener;
}

// Pass the mask used for adding: a listener added with 0x41 sits in two lists, and removing with
// 0x40 leaves the touchDown one.
void removeListener(const std::shared_ptr<ui::Control>& control, unsigned mask, const ControlListener& listener)
{
    ArkUI::removeListener(control, auiEventsFromUI(mask), listener);
}

#define ORV_CONTROL_SHORTHAND(name, mask)                                                                              \
    ControlListener name(const std::shared_ptr<ui::Control>& control, std::function<void(ui::Control&)> listener)      \
    {                                                                                                                  \
        return on(control, mask, std::move(listener));                                                                 \
    }
// The masks must agree with the raw values of AUIControlEvent, because auiEventsFromUI turns them
// back into events. onAllEvents puts its listener into 14 separate lists.
ORV_CONTROL_SHORTHAND(onTouchDown, 0x1)
ORV_CONTROL_SHORTHAND(onTouchDownRepeat, 0x2)
ORV_CONTROL_SHORTHAND(onTouchDragInside, 0x4)
ORV_CONTROL_SHORTHAND(onTouchDragOutside, 0x8)
ORV_CONTROL_SHORTHAND(onTouchDragEnter, 0x10)
ORV_CONTROL_SHORTHAND(onTouchDragExit, 0x20)
ORV_CONTROL_SHORTHAND(onTouchUpInside, 0x40)
ORV_CONTROL_SHORTHAND(onTouchUpOutside, 0x80)
ORV_CONTROL_SHORTHAND(onTouchCancel, 0x100)
ORV_CONTROL_SHORTHAND(onValueChanged, 0x1000)
ORV_CONTROL_SHORTHAND(onEditingDidBegin, 0x10000)
ORV_CONTROL_SHORTHAND(onEditingChanged, 0x20000)
ORV_CONTROL_SHORTHAND(onEditingDidEnd, 0x40000)
ORV_CONTROL_SHORTHAND(onEditingDidEndOnExit, 0x80000)
ORV_CONTROL_SHORTHAND(onAllTouchEvents, 0xFFF)
ORV_CONTROL_SHORTHAND(onAllEditingEvents, 0xF0000)
ORV_CONTROL_SHORTHAND(onAllEvents, 0xFFFFFFFF)
#undef ORV_CONTROL_SHORTHAND

void cancel(ui::GestureRecognizer& recognizer)
{
    // Turning it off ends the gesture in progress and turning it on readies it for the next; a
    // recognizer that was off beforehand ends up on.
    recognizer.setEnabled(false);
    recognizer.setEnabled(true);
}

}
