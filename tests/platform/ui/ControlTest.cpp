/*
 * Sends touches through a window to controls and buttons, and checks which events, tracking hooks
 * and looks come of them. The fixture puts one TrackingControl in a window and records every event
 * it sends, while the control records its own hook calls, so a test can compare both orders. The
 * ControlActions tests work mostly on the registry itself: tokens, keys, masks and changes made
 * during a dispatch. Button tests cover the fallback between states, dimming and the placing of
 * image and title.
 */
#include "platform/ui/Control.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

// Logs each tracking hook in call order. Beginning and continuing both answer true, so the control
// goes on tracking until the lift or a cancel.
class TrackingControl : public ui::Control {
public:
    static std::shared_ptr<TrackingControl> create(gfx::Rect frame)
    {
        return std::shared_ptr<TrackingControl>(new TrackingControl(frame));
    }
    std::vector<std::string> hooks;
    bool highlightedAtTouchDown = false;

protected:
    using Control::Control;
    bool beginTracking(const ui::Touch&) override
    {
        hooks.push_back("begin");
        return true;
    }
    bool continueTracking(const ui::Touch& touch) override
    {
        // Taken relative to this control, whose left edge is at 100 in the fixture: a window x of
        // 300 is logged as 200.
        auto p = touch.location(this);
        hooks.push_back("continue " + std::to_string(int(p.x)));
        return true;
    }
    void endTracking(const ui::Touch*) override { hooks.push_back("end"); }
    void cancelTracking() override { hooks.push_back("cancel"); }
};

// The control covers 100 to 150 across and 100 to 140 down, which the touch points in the tests
// rely on. GoogleTest builds a new fixture for each test, so no events or hooks carry over.
struct Fixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 300 }, 2);
    std::shared_ptr<TrackingControl> control = TrackingControl::create({ 100, 100, 50, 40 });
    std::vector<unsigned> events;

    void SetUp() override
    {
        window->addSubview(control);
        // Registered for all events before the test body adds its own actions, so the list holds
        // everything the control sends, in order.
        control->addAction(ui::allEvents, [this](ui::Control&, ui::ControlEvent e) { events.push_back(e); });
    }
};

}

TEST_F(Fixture, TouchSequenceSendsEventsAndHooksInOrder)
{
    bool highlightedAtDown = false;
    // Samples the flag while the action runs; reading it after touchDown returns would not show
    // which came first.
    control->addAction(ui::touchDown, [&](ui::Control& c, ui::ControlEvent) { highlightedAtDown = c.isHighlighted(); });
    window->touchDown(1, { 110, 110 });
    EXPECT_TRUE(highlightedAtDown) << "highlighted is set before the touch-down actions run";
    window->touchMove(1, { 300, 110 }); // 150 points right of the control: outside the slop.
    window->touchMove(1, { 120, 110 });
    window->touchUp(1, { 120, 110 });
    // Each move that crosses the edge sends two events, the crossing and then the drag on its new
    // side, so two moves give four.
    std::vector<unsigned> expected { ui::touchDown, ui::touchDragExit, ui::touchDragOutside, ui::touchDragEnter,
        ui::touchDragInside, ui::touchUpInside };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(control->hooks, (std::vector<std::string> { "begin", "continue 200", "continue 20", "end" }))
        << "locations are in control space, also outside the bounds";
}

TEST_F(Fixture, LiftWithinTheSlopCountsAsInside)
{
    struct Case {
        gfx::Point lift;
        unsigned expected;
        const char* why;
    };
    // The lifts are measured from the control's right edge at 150 and its top edge at 100, and
    // stay within its span on the other axis, so one side alone decides each case.
    const Case cases[] = {
        { { 150 + ui::Control::touchSlop - 1, 120 }, ui::touchUpInside, "just inside the slop" },
        { { 150 + ui::Control::touchSlop + 1, 120 }, ui::touchUpOutside, "just outside the slop" },
        { { 125, 100 - ui::Control::touchSlop - 1 }, ui::touchUpOutside, "above the slop" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The list grows over the whole test; without clearing, an event of an earlier case could
        // stand in for a missing one.
        events.clear();
        window->touchDown(1, { 110, 110 });
        window->touchUp(1, c.lift);
        ASSERT_FALSE(events.empty());
        // Only the lift's own event is compared, which is the last one sent.
        EXPECT_EQ(events.back(), c.expected);
    }
}

TEST_F(Fixture, QuickSecondTapSendsTouchDownRepeat)
{
    window->tick(1);
    window->tap({ 110, 110 });
    // The second touch comes 0.2 seconds after the first and 2 points aside, close enough to count
    // as a repeat. The third comes at 2, which is 0.8 seconds after the second.
    window->tick(1.2);
    // Drops the events of the first tap, so that the comparison sees the second touch alone.
    events.clear();
    window->touchDown(1, { 112, 111 });
    EXPECT_EQ(events, (std::vector<unsigned> { ui::touchDown, ui::touchDownRepeat }));
    window->touchUp(1, { 112, 111 });
    window->tick(2);
    events.clear();
    window->touchDown(1, { 112, 111 });
    EXPECT_EQ(events, (std::vector<unsigned> { ui::touchDown })) << "too late for a repeat";
    window->touchUp(1, { 112, 111 });
}

TEST_F(Fixture, CancelCallsCancelTrackingAndSendsTouchCancel)
{
    window->touchDown(1, { 110, 110 });
    window->touchCancel(1);
    EXPECT_EQ(control->hooks.back(), "cancel");
    EXPECT_EQ(events.back(), ui::touchCancel);
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTracking());
}

TEST_F(Fixture, DisabledControlSendsNothingAndCodeChangesSendNoEvents)
{
    control->setEnabled(false);
    window->tap({ 110, 110 });
    control->setSelected(true);
    control->setHighlighted(true);
    EXPECT_TRUE(events.empty());
    // The state is a mask, so being disabled does not keep out the other two flags set from code.
    EXPECT_EQ(control->state(), ui::controlStateHighlighted | ui::controlStateDisabled | ui::controlStateSelected);
}

TEST(ControlActions, RegistryRules)
{
    auto control = ui::Control::create({ 0, 0, 10, 10 });
    std::vector<std::string> log;
    // Adds an action that logs its name and the event's number, and returns the token for removing
    // it. The name is kept as a pointer, so it has to outlive the control, as the literals here
    // do.
    auto add = [&](const char* name, unsigned mask, ui::ActionKey key = {}) {
        return control->addAction(
            mask,
            [&log, name](
                ui::Control&, ui::ControlEvent e) { log.push_back(std::string(name) + ":" + std::to_string(e)); },
            key);
    };

    // Without a key a duplicate runs twice; a mask splits into its single events, never a combined one.
    add("a", ui::touchDown);
    add("a", ui::touchDown);
    int both = add("b", ui::touchDown | ui::touchUpInside);
    control->sendActions(ui::touchDown | ui::touchUpInside);
    // touchDown is 1 and touchUpInside 64. Sending both at once runs "b" twice, once with each
    // single event, and not once with 65.
    EXPECT_EQ(log, (std::vector<std::string> { "a:1", "a:1", "b:1", "b:64" }));

    // A token removes every entry it added.
    log.clear();
    control->removeAction(both);
    // Only "b" was registered for this event, so an empty log shows its entry is gone; the two "a"
    // entries answer to touchDown alone.
    control->sendActions(ui::touchUpInside);
    EXPECT_TRUE(log.empty());

    // A keyed pair registers once per event; removal by key drops the latest matching entry.
    int target = 0;
    // The address of a local serves as the target's identity; nothing here reads the number behind
    // it.
    ui::ActionKey key { &target, "didTouchUpInside" };
    add("k", ui::touchUpInside, key);
    // Same key and same event as the line before, so it adds no second entry: the log shows one
    // "k:64".
    add("k", ui::touchUpInside, key);
    log.clear();
    control->sendActions(ui::touchUpInside);
    EXPECT_EQ(log, (std::vector<std::string> { "k:64" }));
    control->removeAction(key, ui::touchUpInside);
    // Holds only if the second keyed add made no entry, since one removal drops one entry.
    EXPECT_FALSE(control->hasActions(ui::touchUpInside));

    // Every event: the fourteen single events and nothing of the reserved bits.
    int all = 0;
    control->addAction(ui::allEvents, [&](ui::Control&, ui::ControlEvent) { ++all; });
    control->sendActions(ui::allEvents);
    EXPECT_EQ(all, 14);
    EXPECT_FALSE(control->hasActions(0x200));
}

TEST(ControlActions, ChangesDuringDispatchTakeEffectNextEvent)
{
    auto control = ui::Control::create({ 0, 0, 10, 10 });
    int late = 0;
    int first = 0;
    control->addAction(ui::valueChanged, [&](ui::Control& c, ui::ControlEvent) {
        ++first;
        // Runs at every dispatch, so each one adds a further action. In the second dispatch the
        // one from the first runs and the one just added waits, which gives 1 and not 2.
        c.addAction(ui::valueChanged, [&](ui::Control&, ui::ControlEvent) { ++late; });
    });
    control->sendActions(ui::valueChanged);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0) << "an action added while dispatching waits for the next event";
    control->sendActions(ui::valueChanged);
    EXPECT_EQ(late, 1);
}

TEST(ControlActions, ControlBeatsAncestorTapRecognizer)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto container = ui::View::create({ 0, 0, 200, 200 });
    auto button = ui::Button::create({ 10, 10, 80, 40 });
    window->addSubview(container);
    container->addSubview(button);
    int taps = 0;
    int ups = 0;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([&](ui::GestureRecognizer&) { ++taps; });
    container->addGestureRecognizer(tap);
    button->addAction(ui::touchUpInside, [&](ui::Control&, ui::ControlEvent) { ++ups; });
    // The point lies in the button and also in the container behind it, so both could claim the
    // tap. The later one at 150, 150 lies in the container alone and shows that the recognizer
    // does work.
    window->tap({ 20, 20 });
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(taps, 0);
    window->tap({ 150, 150 });
    EXPECT_EQ(taps, 1);
}

TEST(ButtonTest, StateLookupFallsBackToNormalAndSystemButtonsDim)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto button = ui::Button::create(ui::ButtonType::system, { 10, 10, 100, 40 });
    window->addSubview(button);
    button->setTitle("Save");
    button->setTitle("Saving", ui::controlStateSelected);
    // No title was set for the highlighted state, so the normal one is given.
    EXPECT_EQ(button->title(ui::controlStateHighlighted), "Save");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Saving");
    button->setSelected(false);

    window->touchDown(1, { 20, 20 });
    // Read with no tick in between: the dimming is there at once on touch-down, and so is the full
    // alpha after the lift.
    EXPECT_DOUBLE_EQ(button->titleLabel()->alpha(), 0.2);
    window->touchUp(1, { 20, 20 });
    EXPECT_DOUBLE_EQ(button->titleLabel()->alpha(), 1);

    auto custom = ui::Button::create({ 0, 0, 10, 10 });
    EXPECT_EQ(custom->currentTitleColor(), gfx::Color::white());
    // Set for the highlighted state alone; the white checked before is the colour this button
    // starts with.
    custom->setTitleColor(gfx::Color::pureRed(), ui::controlStateHighlighted);
    custom->setHighlighted(true);
    EXPECT_EQ(custom->currentTitleColor(), gfx::Color::pureRed());
}

TEST(ButtonTest, LaysOutImageThenTitleCentred)
{
    auto button = ui::Button::create({ 0, 0, 200, 50 });
    button->setImage(gfx::Image::blank(20, 20));
    button->setTitle("OK");
    // The frames are read only after layout has placed the image and the title.
    button->layoutIfNeeded();
    gfx::Rect image = button->imageView()->frame();
    gfx::Rect title = button->titleLabel()->frame();
    // The two touch without a gap, and equal margins left and right in the 200 of width then
    // centre them as a pair.
    EXPECT_DOUBLE_EQ(image.maxX(), title.minX());
    EXPECT_NEAR(image.minX() - 0, 200 - title.maxX(), 0.01) << "the pair is centred";
    EXPECT_DOUBLE_EQ(image.midY(), 25);
}
