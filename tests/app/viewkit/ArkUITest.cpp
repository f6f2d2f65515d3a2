/*
 * Exercises a registry that lets closures listen to control events and gesture recognizers,
 * together with the weak keys it is built on. A control is the key and its listeners are the
 * value; the table does not keep the control alive, and entries of released controls are cleared
 * at a later registration. Event masks are split into single events before targets are added. The
 * registry is shared by the whole process, so entries made in one test can still be there in the
 * next.
 */
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/WeakKey.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Thing {
    int id;
};

}

// A key has to stay usable for housekeeping after its object has died. The hash is taken once and
// kept, since a hashed table could not find the entry again if it changed. Equality fails on
// purpose, so a dead key can never match a lookup.
TEST(WeakKeyTest, ReleasedKeysKeepTheirHashAndEqualNothing)
{
    auto thing = std::make_shared<Thing>(Thing { 1 });
    orv::WeakKey<Thing> key(thing);
    orv::WeakKey<Thing> same(thing);
    std::size_t hash = key.hashValue();
    EXPECT_TRUE(key == same);
    thing.reset();
    EXPECT_FALSE(key.value());
    EXPECT_EQ(key.hashValue(), hash);
    EXPECT_FALSE(key == key) << "a dead key equals nothing, itself included";
    // Both keys were made from the same object, yet once it is released they no longer count as
    // identical.
    EXPECT_FALSE(key.isIdentical(same));
}

TEST(WeakKeyTest, TablesFindCleanAndMakeKeys)
{
    orv::WeakKeyedTable<Thing, int> table;
    auto alive = std::make_shared<Thing>(Thing { 1 });
    auto doomed = std::make_shared<Thing>(Thing { 2 });
    // The lookup returns a pointer to the stored value, or null when there is no entry, so the
    // result needs a check before it is followed.
    EXPECT_EQ(orv::WeakCollections::valueForWeakKey(alive, table), nullptr) << "empty table";
    auto fresh = orv::WeakCollections::weakKeyOrNew(alive, table);
    EXPECT_EQ(table.count(fresh), 0u) << "a new key is not stored by making it";
    table[fresh] = 10;
    table[orv::WeakKey<Thing>(doomed)] = 20;
    EXPECT_EQ(*orv::WeakCollections::valueForWeakKey(alive, table), 10);
    orv::WeakCollections::clean(table);
    EXPECT_EQ(table.size(), 2u) << "nothing to clean while all live";
    doomed.reset();
    // Goes by whether the key's object still lives: the table shrinks from 2 to 1 when one is
    // released, and to 0 after the other.
    orv::WeakCollections::clean(table);
    EXPECT_EQ(table.size(), 1u);
    alive.reset();
    orv::WeakCollections::clean(table);
    EXPECT_TRUE(table.empty());
}

TEST(ArkUITest, MasksSplitIntoSingleEvents)
{
    // Twelve bits are set but nine events come back, so three of these bits name no event. With
    // the full mask five more are added, which makes 14, in rising order from touch-down.
    EXPECT_EQ(orv::auiEventsFromUI(0xFFF).size(), 9u);
    auto all = orv::auiEventsFromUI(0xFFFFFFFF);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front(), orv::AUIControlEvent::touchDown);
    EXPECT_EQ(all.back(), orv::AUIControlEvent::editingDidEndOnExit);
    EXPECT_TRUE(orv::auiEventsFromUI(0x2000).empty());
    // A combined mask converts when it has a value of its own in the enumeration. The mask 0x3
    // merely joins two bits, has no such value, and gives nothing.
    EXPECT_EQ(orv::auiControlEventFromRawValue(0xF0000), orv::AUIControlEvent::allEditingEvents);
    EXPECT_FALSE(orv::auiControlEventFromRawValue(0x3));
    EXPECT_EQ(orv::ArkUI::selector(orv::AUIControlEvent::valueChanged), "valueChanged:");
}

TEST(ArkUITest, ListenersRunInOrderAndRemovalTakesTheLatestRegistration)
{
    auto control = ui::Control::create({ 0, 0, 10, 10 });
    std::vector<std::string> runs;
    auto listener = orv::makeListener<ui::Control>([&](ui::Control&) { runs.push_back("a"); });
    orv::addListener(control, ui::valueChanged, listener);
    // Registering the same listener twice is not merged into one: it gets two entries and runs
    // twice for each event.
    orv::addListener(control, ui::valueChanged, listener);
    orv::onValueChanged(control, [&](ui::Control&) { runs.push_back("b"); });
    control->sendActions(ui::valueChanged);
    EXPECT_EQ(runs, (std::vector<std::string> { "a", "a", "b" }));

    runs.clear();
    orv::removeListener(control, ui::valueChanged, listener);
    control->sendActions(ui::valueChanged);
    EXPECT_EQ(runs, (std::vector<std::string> { "a", "b" })) << "one removal, the later entry";

    // Removal goes by the listener object itself. One that was never added matches nothing, and
    // both remaining entries keep running.
    auto unrelated = orv::makeListener<ui::Control>([](ui::Control&) {});
    orv::removeListener(control, ui::valueChanged, unrelated);
    runs.clear();
    control->sendActions(ui::valueChanged);
    EXPECT_EQ(runs.size(), 2u);

    // This mask splits into no events at all, so the control is given no target for it.
    orv::addListener(control, 0x2000, [](ui::Control&) {});
    EXPECT_FALSE(control->hasActions(0x2000)) << "no single event, no target";
}

TEST(ArkUITest, ListenersAddedDuringAnEventRunFromTheNext)
{
    auto control = ui::Control::create({ 0, 0, 10, 10 });
    int first = 0;
    int second = 0;
    bool added = false;
    orv::onTouchUpInside(control, [&](ui::Control&) {
        ++first;
        // The guard limits the nested registration to one. Without it, each event would add a
        // further listener and the second count would grow with every round.
        if (!added) {
            added = true;
            orv::onTouchUpInside(control, [&](ui::Control&) { ++second; });
        }
    });
    control->sendActions(ui::touchUpInside);
    EXPECT_EQ(first, 1);
    // The listener added in mid-event is left out of the round under way, so changing the
    // registrations from inside a listener does not affect who is called now.
    EXPECT_EQ(second, 0);
    control->sendActions(ui::touchUpInside);
    EXPECT_EQ(second, 1);
}

TEST(ArkUITest, AllEventsOnATappedButtonSeeDownThenUp)
{
    // The animation engine is shared between tests, so its clock is put back to 0 before a new
    // window uses it.
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto button = ui::Button::create({ 10, 10, 80, 40 });
    window->addSubview(button);
    std::vector<unsigned> seen;
    orv::onAllEvents(button, [&](ui::Control& sender) { seen.push_back(sender.isTracking() ? 1u : 0u); });
    int downs = 0;
    int ups = 0;
    orv::onTouchDown(button, [&](ui::Control&) { ++downs; });
    orv::onTouchUpInside(button, [&](ui::Control&) { ++ups; });
    // The point is the button's centre: 10 + 80 / 2 and 10 + 40 / 2.
    window->tap({ 50, 30 });
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(seen.size(), 2u) << "once for touch-down and once for touch-up-inside";
}

// The token stands in for whatever a listener captures: its weak pointer tells when the listener
// itself is destroyed. Leaving the scope releases the control but not the listener, so captured
// objects can outlive their control until some other control registers.
TEST(ArkUITest, ReleasedControlsAreDroppedAtTheNextRegistration)
{
    auto& table = orv::ArkUI::listeners();
    std::weak_ptr<int> captured;
    {
        auto control = ui::Control::create({ 0, 0, 10, 10 });
        auto token = std::make_shared<int>(7);
        captured = token;
        orv::onValueChanged(control, [token](ui::Control&) {});
    }
    EXPECT_FALSE(captured.expired()) << "the dead entry keeps its listener until cleaned";
    auto other = ui::Control::create({ 0, 0, 10, 10 });
    orv::onValueChanged(other, [](ui::Control&) {});
    EXPECT_TRUE(captured.expired());
    // The table is keyed by the base view type, so the control has to be converted before the
    // lookup.
    EXPECT_NE(orv::WeakCollections::valueForWeakKey(std::shared_ptr<ui::View>(other), table), nullptr);
}

TEST(ArkUITest, ClosureRecognizersReportTheirStates)
{
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 200, 200 }, 1);
    window->tick(0);
    auto view = ui::View::create({ 0, 0, 200, 200 });
    window->addSubview(view);

    int taps = 0;
    auto tap = orv::gestureRecognizer<ui::TapGestureRecognizer>([&](ui::TapGestureRecognizer& r) {
        EXPECT_EQ(r.state(), ui::GestureState::recognized);
        ++taps;
    });
    view->addGestureRecognizer(tap);
    window->tap({ 100, 100 });
    EXPECT_EQ(taps, 1);
    // Taken off again so that the drag below is heard by the pan recognizer alone.
    view->removeGestureRecognizer(tap);

    std::vector<ui::GestureState> states;
    auto pan = orv::gestureRecognizer<ui::PanGestureRecognizer>(
        [&](ui::PanGestureRecognizer& r) { states.push_back(r.state()); });
    view->addGestureRecognizer(pan);
    // The finger travels 80 points in two moves, with clock ticks between them. That gives the pan
    // a beginning, at least one report on the way, and an end.
    window->touchDown(1, { 20, 20 });
    window->tick(0.1);
    window->touchMove(1, { 60, 20 });
    window->tick(0.2);
    window->touchMove(1, { 100, 20 });
    window->touchUp(1, { 100, 20 });
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), ui::GestureState::began);
    EXPECT_EQ(states.back(), ui::GestureState::ended);

    int strays = 0;
    // Created without a closure, so nothing connects its action to the registry. Storing a
    // listener for it afterwards is not enough to have it called; the factory used above does
    // both.
    auto plain = ui::TapGestureRecognizer::create();
    orv::onGesture<ui::TapGestureRecognizer>(plain, [&](ui::TapGestureRecognizer&) { ++strays; });
    view->addGestureRecognizer(plain);
    window->tap({ 100, 100 });
    EXPECT_EQ(strays, 0) << "stored, but the registry is not its target";
}

TEST(ArkUITest, TwoFingerRecognizersReachTheirOwnListeners)
{
    ui::AnimationEngine::shared().reset(0);
    auto window = ui::Window::create({ 400, 400 }, 1);
    window->tick(0);
    auto view = ui::View::create({ 0, 0, 400, 400 });
    window->addSubview(view);

    double lastScale = 0;
    int rotations = 0;
    auto pinch = orv::gestureRecognizer<ui::PinchGestureRecognizer>(
        [&](ui::PinchGestureRecognizer& r) { lastScale = r.scale(); });
    auto rotation
        = orv::gestureRecognizer<ui::RotationGestureRecognizer>([&](ui::RotationGestureRecognizer&) { ++rotations; });
    // The pinch alone is attached to the view. The rotation's listener could be counted only if
    // the registry handed the pinch's event to the wrong entry.
    view->addGestureRecognizer(pinch);
    window->touchDown(1, { 150, 200 });
    window->touchDown(2, { 250, 200 });
    window->tick(0.1);
    window->touchMove(2, { 350, 200 });
    window->touchUp(2, { 350, 200 });
    window->touchUp(1, { 150, 200 });
    // The fingers start 100 points apart (150 to 250) and end 200 apart (150 to 350), so the scale
    // is 200 / 100 = 2.
    EXPECT_DOUBLE_EQ(lastScale, 2) << "the pinch's listener saw the spread";
    EXPECT_EQ(rotations, 0) << "a rotation listener is not called for a pinch";
}
