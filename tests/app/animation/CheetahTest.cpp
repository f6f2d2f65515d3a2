/*
 * Drives animation chains with a hand-stepped clock and compares view values at exact times. A
 * chain is built through `cheetah(view)`, where calls such as duration and delay act on the
 * property added just before them, and `run` hands it to the shared CheetahManager. The manager
 * advances its chains on each window tick through one display link, which it drops when nothing is
 * left to run. That manager and the animation engine are shared by the whole process, so the
 * fixture resets both around each test. Two tests also drive a property object directly, without a
 * chain.
 */
#include "app/animation/Cheetah.h"
#include "app/animation/CheetahGroup.h"
#include "app/animation/CheetahManager.h"
#include "app/animation/CheetahViewProperties.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orv::cheetah;

// Steps the window clock frame by frame; frame n is at n / 60 s, never accumulated.
struct CheetahFixture : ::testing::Test {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 400, 300 }, 1);
    std::shared_ptr<ui::View> view = ui::View::create({ 0, 0, 40, 20 });
    int frame = 0;

    void SetUp() override { restart(); }
    /// A fresh window, view and clock, for table cases that each need a start at time 0.
    void restart()
    {
        window = ui::Window::create({ 400, 300 }, 1);
        view = ui::View::create({ 0, 0, 40, 20 });
        frame = 0;
        // The engine and the manager outlive each test. Without these resets a chain or clock
        // value from an earlier case would carry over into this one.
        ui::AnimationEngine::shared().reset(0);
        orv::CheetahManager::sharedInstance().reset();
        // The tick at 0 gives the clock a known start before any chain exists, so the first frame
        // afterwards measures exactly 1/60 s.
        window->tick(0);
        window->addSubview(view);
    }
    void TearDown() override { orv::CheetahManager::sharedInstance().reset(); }

    double now() const { return frame / 60.0; }
    void advanceTo(double seconds)
    {
        // The small margin keeps rounding from adding a frame: 0.5 stops at frame 30, not 31. Time
        // only moves forward, so a moment already passed ticks nothing.
        while (now() < seconds - 1e-9) {
            ++frame;
            window->tick(now());
        }
    }
};

}

TEST_F(CheetahFixture, ChainedMoveAndFadeFollowTheirOwnDurations)
{
    // The duration belongs to the fade alone, the property right before it. The move keeps the
    // default of one second, so at 0.25 s it has covered 10 * 0.25 = 2.5.
    cheetah(view)->x(10).alpha(0).duration(0.5).run();
    auto& manager = orv::CheetahManager::sharedInstance();
    ASSERT_TRUE(manager.displayLink());

    struct Case {
        double at;
        double x;
        double alpha;
        bool running;
        const char* why;
    };
    const Case cases[] = {
        { 0.25, 2.5, 0.5, true, "a quarter of the move's second, half of the fade" },
        { 0.5, 5, 0, true, "the fade has ended, the move is half way" },
        { 1.0, 10, 0, false, "the move ends at its second; the step and chain end with it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        advanceTo(c.at);
        EXPECT_NEAR(orv::x(*view), c.x, 1e-9);
        EXPECT_NEAR(view->alpha(), c.alpha, 1e-9);
        EXPECT_EQ(manager.displayLink() != nullptr, c.running);
    }
    EXPECT_TRUE(manager.cheetahs().empty());
    EXPECT_FALSE(ui::AnimationEngine::shared().isActive()) << "the driver's link is gone";
}

TEST_F(CheetahFixture, DurationBeforeAPropertyChangesNothingAndAfterOneSetsTheStepDefault)
{
    // The first duration finds no property to act on. The second shortens the move and also
    // becomes the default for the step, which the fade then inherits, so both are half way at 0.25
    // s.
    cheetah(view)->duration(0.5).x(10).duration(0.5).alpha(0).run();
    advanceTo(0.25);
    EXPECT_NEAR(orv::x(*view), 5, 1e-9) << "the move was given 0.5 s after it was added";
    EXPECT_NEAR(view->alpha(), 0.5, 1e-9) << "the fade took the step's new default";
    advanceTo(0.5);
    EXPECT_TRUE(orv::CheetahManager::sharedInstance().cheetahs().empty());
}

TEST_F(CheetahFixture, StepsRunInSequenceAndStartFromTheValuesTheyFind)
{
    // The timeline is a fade from 0 to 1 s, a wait until 2 s, and a fade back until 3 s.
    cheetah(view)->alpha(0).wait(1).alpha(1).run();
    view->setAlpha(0.8); // Read when the first step starts, which it already has: it keeps its start of 1.
    advanceTo(1.0);
    EXPECT_NEAR(view->alpha(), 0, 1e-9);
    advanceTo(1.5);
    EXPECT_NEAR(view->alpha(), 0, 1e-9) << "the second step is still waiting";
    advanceTo(2.5);
    // The frame at 2.0 s ends the wait and already counts as one frame of movement. By 2.5 s there
    // have been 31 frames, which gives 31/60.
    EXPECT_NEAR(view->alpha(), 0.5 + 1 / 60.0, 1e-6) << "the frame that ends the wait moves the properties too";
    advanceTo(3.0);
    EXPECT_NEAR(view->alpha(), 1, 1e-9);
}

TEST_F(CheetahFixture, RepeatsPrepareAgainSoRelativeMovesAddUp)
{
    // The count is of extra runs, so the step runs three times. Each run starts from where the
    // last one stopped: 3 * 10 = 30, reached after three seconds.
    cheetah(view)->move(10, 0).repeatCount(2).run();
    advanceTo(4);
    EXPECT_NEAR(orv::x(*view), 30, 1e-6);
    EXPECT_TRUE(orv::CheetahManager::sharedInstance().cheetahs().empty());
}

TEST_F(CheetahFixture, CompletionRunsOnceOnTheLastFrameEvenWhenGivenAfterRun)
{
    int completions = 0;
    auto& chain = cheetah(view)->x(100).duration(0.5).run();
    // The chain is already running when the completion is set, and it is still honoured because it
    // is looked up only at the end.
    chain.completion([&] { ++completions; });
    advanceTo(0.45);
    EXPECT_EQ(completions, 0);
    advanceTo(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(CheetahFixture, ZeroDurationSnapsToTheTargetOnItsFirstFrame)
{
    struct Case {
        double delay;
        bool spring;
        const char* why;
    };
    // A zero duration is the case where dividing elapsed time by duration would give no usable
    // number, hence the check for NaN. Each row reaches the value on the first frame after its
    // delay.
    const Case cases[] = {
        { 0, false, "no delay, eased" },
        { 0.5, false, "after a delay, eased" },
        { 0, true, "with a spring" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restart();
        view->setAlpha(1);
        int completions = 0;
        auto& chain = cheetah(view)->alpha(0.25).duration(0).delay(c.delay);
        if (c.spring)
            chain.spring();
        chain.completion([&] { ++completions; }).run();
        advanceTo(c.delay + 1 / 60.0);
        EXPECT_EQ(view->alpha(), 0.25);
        EXPECT_FALSE(std::isnan(view->alpha()));
        // Runs a full second more to show that the completion is not called again on later frames.
        advanceTo(c.delay + 1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CheetahFixture, SpringsSettleOnceAndCompleteExactlyOnce)
{
    struct Case {
        double tension;
        double friction;
        double duration;
        const char* why;
    };
    // For a spring of unit mass, friction of 2 * sqrt(tension) separates swinging from creeping.
    // For a tension of 200 that is about 28, so 30 is overdamped; for 800 it is about 57, so 10
    // swings well past the target.
    const Case cases[] = {
        { 500, 20, 1, "the defaults settle after their nominal second" },
        { 500, 20, 0.5, "a shorter duration runs the same spring faster" },
        { 200, 30, 1, "an overdamped spring" },
        { 800, 10, 1, "a lively spring that overshoots" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restart();
        view->setCenter({ 0, 0 });
        int completions = 0;
        double settledAt = -1;
        cheetah(view)
            ->position(100, 100)
            .duration(c.duration)
            .spring(c.tension, c.friction)
            .completion([&] {
                ++completions;
                settledAt = now();
            })
            .run();
        bool overshot = false;
        // Ten seconds of frames are given to every spring, far beyond its nominal duration, so one
        // that never settles shows up as a missing completion.
        for (int i = 0; i < 600; ++i) {
            advanceTo(now() + 1 / 60.0);
            gfx::Point centre = view->center();
            // Both components travel from 0 to 100 and should stay equal to the last bit.
            // Advancing the spring once per component would give the second one a later value.
            EXPECT_DOUBLE_EQ(centre.x, centre.y) << "one spring step a frame for both components";
            overshot = overshot || centre.x > 100.0001;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(view->center(), (gfx::Point { 100, 100 })) << "a settled spring rests exactly on its target";
        EXPECT_GT(settledAt, 0);
        EXPECT_TRUE(orv::CheetahManager::sharedInstance().cheetahs().empty());
        // Selects the lively row by its friction. The other rows are not checked for overshoot
        // either way.
        if (c.friction == 10) {
            EXPECT_TRUE(overshot);
        }
    }
}

TEST_F(CheetahFixture, DefaultSpringOutlivesItsDurationAndStillCompletes)
{
    int completions = 0;
    cheetah(view)->alpha(0).spring().completion([&] { ++completions; }).run();
    // For a spring the duration sets its speed and not its end. It ends when it has settled, which
    // here falls between one and two seconds.
    advanceTo(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(orv::CheetahManager::sharedInstance().cheetahs().empty()) << "still settling";
    advanceTo(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->alpha(), 0);
}

TEST_F(CheetahFixture, DriverKeepsOneLinkAndHandsOutIdsInOrder)
{
    auto other = ui::View::create({ 0, 0, 10, 10 });
    window->addSubview(other);
    auto& manager = orv::CheetahManager::sharedInstance();
    auto first = cheetah(view);
    first->x(10).run();
    // Kept to show that starting the second chain reuses this link. The chains last one and two
    // seconds, so the link must survive the end of the first.
    auto link = manager.displayLink();
    auto second = cheetah(other);
    second->x(10).duration(2).run();
    EXPECT_EQ(manager.displayLink(), link);
    EXPECT_EQ(second->id(), first->id() + 1);
    EXPECT_EQ(cheetah(view), first) << "the same builder until its chain finishes";

    advanceTo(1.0);
    EXPECT_NE(cheetah(view), first) << "a finished chain's view gets a new builder";
    EXPECT_TRUE(manager.displayLink());
    advanceTo(2.0);
    EXPECT_FALSE(manager.displayLink());

    std::uint32_t id = first->id();
    // The test still holds the finished chain, so it can be run again although the view has since
    // been given another builder.
    first->x(0).run();
    EXPECT_EQ(first->id(), id) << "a chain run again keeps its id";
}

TEST_F(CheetahFixture, PausedTimeIsNotCountedAndStoppedChainsContinue)
{
    auto& manager = orv::CheetahManager::sharedInstance();
    // Sixty points in one second is one point a frame, so each position below is also the number
    // of frames counted.
    cheetah(view)->x(60).run();
    advanceTo(0.5);
    manager.pause();
    advanceTo(3.5);
    EXPECT_NEAR(orv::x(*view), 30, 1e-9);
    manager.resume();
    advanceTo(3.5 + 1 / 60.0);
    EXPECT_NEAR(orv::x(*view), 31, 1e-6) << "one frame's worth after resuming";

    // Stopping keeps the chain registered but no longer advances it. Running another chain starts
    // the driver again, and the old one goes on from 31: its 29 missing frames fit in the half
    // second that follows.
    manager.stop();
    advanceTo(5);
    EXPECT_NEAR(orv::x(*view), 31, 1e-6);
    auto other = ui::View::create({ 0, 0, 10, 10 });
    window->addSubview(other);
    cheetah(other)->alpha(0).run();
    advanceTo(5.5);
    EXPECT_NEAR(orv::x(*view), 60, 1e-6) << "the registered chain ran on to its end";
}

TEST_F(CheetahFixture, ReleasedViewsAndRemovedChainsAreDroppedOnTheNextFrame)
{
    auto& manager = orv::CheetahManager::sharedInstance();
    int completions = 0;
    {
        auto doomed = ui::View::create({ 0, 0, 10, 10 });
        window->addSubview(doomed);
        cheetah(doomed)->x(50).completion([&] { ++completions; }).run();
        advanceTo(0.1);
        // Takes the view out of the window, so that the end of the block releases the last strong
        // reference. This works only because the chain does not keep its view alive.
        doomed->removeFromSuperview();
    }
    advanceTo(0.2);
    EXPECT_TRUE(manager.cheetahs().empty());
    EXPECT_EQ(completions, 0);

    auto chain = cheetah(view);
    chain->x(50).run();
    advanceTo(0.3);
    // Removing clears the running move, and the same builder then takes a new chain. The move had
    // run for 0.1 s of its second, so x rests at 50 * 0.1 = 5.
    chain->remove().alpha(0.5).duration(0.1).run();
    advanceTo(0.45);
    EXPECT_NEAR(view->alpha(), 0.5, 1e-9) << "the new chain starts from the view's current values";
    EXPECT_NEAR(orv::x(*view), 5, 1e-6) << "the old move stopped where it was";
}

TEST_F(CheetahFixture, TransformsAreRebuiltEachFrameFromTheStep)
{
    view->setTransform(gfx::AffineTransform::rotation(0.3));
    cheetah(view)->alpha(0.5).run();
    advanceTo(1 / 60.0);
    EXPECT_TRUE(view->transform().isIdentity()) << "a step without rotation or scale wipes the transform";
    // Lets the one-second fade finish first, since it would go on resetting the transform on each
    // frame.
    advanceTo(1.1);

    view->setTransform(gfx::AffineTransform::rotation(0.3));
    cheetah(view)->rotate(0.2).run();
    advanceTo(2.2);
    auto t = view->transform();
    EXPECT_NEAR(std::atan2(t.b, t.a), 0.5, 1e-9) << "relative rotation adds to the angle found";

    // Turned by 1 radian, the matrix entry `a` is 2 * cos(1), about 1.08, so the scale cannot be
    // read from it alone. The step starts from the true scale of 2 and has no rotation, so the
    // rotation is dropped and `a` becomes 2.
    view->setTransform(gfx::AffineTransform::scaling(2, 2).concatenated(gfx::AffineTransform::rotation(1.0)));
    cheetah(view)->scale(2).run();
    advanceTo(2.2 + 1 / 60.0);
    t = view->transform();
    EXPECT_NEAR(t.a, 2, 1e-9) << "the scale read through the rotation is 2, and stays 2";
}

TEST_F(CheetahFixture, AnchorBottomGrowsUpwardsFromTheBottomEdge)
{
    view->setFrame({ 100, 100, 40, 20 });
    // The bottom edge starts at 100 + 20 = 120 and stays there while the height doubles to 40, so
    // the top rises to 80. The width grows evenly about the middle at 120.
    cheetah(view)->scale(2).anchorBottom().run();
    advanceTo(1.0);
    gfx::Rect frame = view->frame();
    EXPECT_NEAR(frame.maxY(), 120, 1e-9);
    EXPECT_NEAR(frame.height(), 40, 1e-9);
    EXPECT_NEAR(frame.midX(), 120, 1e-9);
}

TEST_F(CheetahFixture, TextColourActsOnLabelsOnly)
{
    auto label = ui::Label::create({ 0, 0, 50, 20 });
    window->addSubview(label);
    label->setTextColor(gfx::Color::rgba(1, 0, 0));
    cheetah(label)->textColor(gfx::Color::rgba(0, 0, 1)).run();
    // A plain view has no text colour. The chain must run on it without effect and without
    // disturbing the label's.
    cheetah(view)->textColor(gfx::Color::rgba(0, 0, 1)).run();
    advanceTo(0.5);
    EXPECT_NEAR(label->textColor().red(), 0.5, 1e-9);
    EXPECT_NEAR(label->textColor().blue(), 0.5, 1e-9);
    EXPECT_NEAR(label->textColor().alpha(), 1, 1e-9);
}

TEST_F(CheetahFixture, SizeWritesBoundsAtTheOriginAndRelativeFramesMove)
{
    view->setBounds({ 5, 5, 40, 20 });
    cheetah(view)->size(80, 40).run();
    advanceTo(0.5);
    EXPECT_EQ(view->bounds().origin, (gfx::Point { 0, 0 }));
    EXPECT_NEAR(view->bounds().width(), 60, 1e-9);
    advanceTo(1.1);

    gfx::Rect before = view->frame();
    // Driven by hand: prepare reads the view's frame and calc works out the target. The last
    // argument makes the rectangle an offset, so 10 is added to x and zero to the rest.
    auto frame = orv::CheetahViewFrameProperty::create(view, { 10, 0, 0, 0 }, true);
    frame->prepare();
    frame->calc();
    EXPECT_EQ(frame->toCalc, gfx::Rect(before.minX() + 10, before.minY(), before.width(), before.height()));
}

TEST_F(CheetahFixture, PropertyWaitsItsDelayAndFinishesExactlyAtTheEnd)
{
    auto alpha = orv::CheetahViewAlphaProperty::create(view, 0);
    alpha->setDelay(0.5);
    int completions = 0;
    alpha->setCompletion([&] { ++completions; });
    view->setAlpha(1);
    alpha->prepare();
    alpha->calc();
    // The delay of 0.5 and the default duration of 1 end at 1.5 s, the sixth step of 0.25. These
    // steps are exact in binary, so no rounding shifts the end. The seventh call reports finished
    // again but must not repeat the completion.
    const bool finishedAfter[] = { false, false, false, false, false, true, true };
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(alpha->proceed(0.25), finishedAfter[step]);
        if (step == 0) {
            EXPECT_EQ(view->alpha(), 1) << "nothing written before the delay";
        }
    }
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(CheetahFixture, APropertyJoiningTheRunningStepStartsFromTheViewNow)
{
    view->setAlpha(1);
    auto chain = cheetah(view);
    chain->x(100).duration(2).run();
    advanceTo(0.5);
    // Joins the step that is already running, with no second call to run. The duration applies to
    // the fade, the property added last, and leaves the move at two seconds.
    chain->alpha(0.5).duration(0.5);
    advanceTo(0.5 + 1 / 60.0);
    // One frame of a half-second fade from 1 to 0.5 leaves about 0.98. Starting from zero would
    // give a value close to 0.
    EXPECT_GT(view->alpha(), 0.9) << "from the view's alpha, not from nothing";
    advanceTo(1.1);
    EXPECT_NEAR(view->alpha(), 0.5, 1e-9);
}

TEST_F(CheetahFixture, AChainAnimatesAConstraintsConstantAndTheNextPassMovesTheView)
{
    // Turned off so that the left constraint alone decides the view's x and the old frame adds no
    // constraints of its own.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto left = ui::anchor(view, ui::LayoutAttribute::left)
                    .constraintEqualTo(ui::anchor(window, ui::LayoutAttribute::left), 10);
    ASSERT_TRUE(left->activate());
    // Never activated, so the local pointer is its only owner and resetting it frees the
    // constraint while the chain is running.
    auto gone = ui::anchor(view, ui::LayoutAttribute::top).constraintEqualToConstant(5);
    cheetah(view)->constraint(left, 110).constraint(gone, 50).constraint(nullptr, 80).duration(1).run();
    std::weak_ptr<ui::LayoutConstraint> weak = gone;
    gone.reset();
    EXPECT_TRUE(weak.expired()) << "the chain holds its constraints weakly; a gone one changes nothing";

    struct Case {
        double at;
        double constant;
        const char* why;
    };
    const Case cases[] = {
        { 0.25, 35, "a quarter of the way, linear" },
        { 0.5, 60, "half way" },
        { 1.0, 110, "the end value" },
        { 1.5, 110, "held after the chain ended" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        advanceTo(c.at);
        EXPECT_NEAR(left->constant(), c.constant, 1e-9);
        // The chain changes only the constant. The frame follows at a layout pass, which is called
        // here so that both can be compared at the same moment.
        window->layoutPass();
        EXPECT_NEAR(view->frame().minX(), c.constant, 1e-9) << "the layout pass follows the constant";
    }
}
