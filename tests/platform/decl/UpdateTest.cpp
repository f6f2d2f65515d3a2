/*
 * Checks how a mounted tree is updated: when bodies run again, which ui views are kept, and how
 * state, observed objects, environment values, animations and transitions behave across updates.
 * State changes only mark the tree; turn() runs the waiting update, while hosting->setRootView()
 * applies a new description directly. Small views count their body runs or hand a setter out to
 * the test, so it can compare counts and view pointers before and after. Animated cases compare
 * the model values, which change at once, with the presented ones, which follow as the host's
 * clock advances.
 */
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using decl::AnyView;
using decl::Context;

// A counter with a title that never changes and a label showing the count; taps on the button add one.
struct Counter {
    int* bodyRuns;
    AnyView body(Context& context) const
    {
        ++*bodyRuns;
        // The button's closure reads the count through get() when it is tapped, so three taps
        // before an update add up to 3 instead of each storing 1.
        auto count = context.state(0);
        return decl::VStack({
            decl::Text("Title"),
            decl::Text("Count " + std::to_string(*count)),
            decl::Button("Add", [count] { count.set(count.get() + 1); }).frame(100, 40),
        });
    }
};

// The cast is unchecked: the element's ui view must be a Label.
std::string labelText(decl::Element& element)
{
    return static_cast<ui::Label&>(*element.uiView()).text();
}

using UpdateTest = test::DeclFixture;

TEST_F(UpdateTest, StateChangesCoalesceIntoOneUpdateAndKeepTheViews)
{
    int runs = 0;
    show(Counter { &runs });
    EXPECT_EQ(runs, 1);
    // The path lists child indices from the root element. The root here is Counter's own element
    // and its child 0 is the stack its body returned.
    auto& stack = at({ 0 });
    auto title = stack.children()[0]->uiView();
    auto countLabel = stack.children()[1]->uiView();
    EXPECT_EQ(labelText(*stack.children()[1]), "Count 0");

    // Three taps between two turns of the run loop: one update with the last value.
    gfx::Rect button = frameOf(*stack.children()[2]);
    gfx::Point middle { button.midX(), button.midY() };
    // Compared as a difference, because updates made before this point count too.
    size_t passes = decl::updatePassCount();
    host->tap(middle);
    host->tap(middle);
    host->tap(middle);
    EXPECT_EQ(runs, 1) << "updates wait for the run loop";
    EXPECT_TRUE(decl::hasPendingUpdates());
    turn();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(decl::updatePassCount(), passes + 1);
    EXPECT_FALSE(decl::hasPendingUpdates());
    EXPECT_EQ(labelText(*at({ 0 }).children()[1]), "Count 3");
    EXPECT_EQ(at({ 0 }).children()[0]->uiView(), title) << "an unchanged node keeps its ui view";
    EXPECT_EQ(at({ 0 }).children()[1]->uiView(), countLabel) << "a changed text keeps its label";

    // Runs the loop with nothing waiting, to show that an update does not schedule another one.
    turn();
    EXPECT_EQ(runs, 2) << "nothing marked, nothing runs";
}

// A box whose height is its state, set from outside.
struct GrowingBox {
    // Filled in by the body with a setter for the current state. The pointer is shared with the
    // test, which creates it empty and may call it only after the box has been built.
    std::shared_ptr<std::function<void(double)>> grow;
    AnyView body(Context& context) const
    {
        auto height = context.state(40.0);
        *grow = [height](double value) { height.set(value); };
        return decl::ColorView(gfx::Color::gray()).frame(100, *height);
    }
};

TEST_F(UpdateTest, AChangeInsideAScrollViewMovesWhatFollowsItOnlyWhenTheScrollViewsSizeChanges)
{
    // The same growth is tried twice: once where the scroll view takes its height from the
    // content, and once where a fixed frame stops the change from reaching its siblings.
    struct Case {
        const char* why;
        bool sizedByContent;
    };
    const Case cases[] = {
        { "a scroll view across, as tall as its content, in a stack inside a scroll view down", true },
        { "a scroll view down of a fixed height", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto grow = std::make_shared<std::function<void(double)>>();
        // Scrolling across, the view is as tall as the box, 40 and then 90. In the other case the
        // frame keeps it at 100 whatever the box does.
        AnyView inner = c.sizedByContent ? AnyView(decl::ScrollView(GrowingBox { grow }, decl::axisHorizontal))
                                         : decl::ScrollView(GrowingBox { grow }).frame(200, 100);
        show(decl::ScrollView(decl::VStack(decl::HorizontalAlignment::center, 0,
                 { inner.id(decl::ViewId("inner")),
                     decl::ColorView(gfx::Color::black()).frame(100, 30).id(decl::ViewId("after")) })),
            { 200, 300 });
        // Both pointers are used again after the update, so the test relies on the update keeping
        // these elements.
        auto* after = root().findDescendant(decl::ViewId("after"));
        auto* scroll = root().findDescendant(decl::ViewId("inner"));
        ASSERT_TRUE(after && scroll);
        // Measured before the growth. From 40 to 90 is 50 more, which must show up below the
        // scroll view only when the content sets its size.
        const double top = frameOf(*after).minY();
        (*grow)(90);
        turn();
        EXPECT_EQ(frameOf(*after).minY(), c.sizedByContent ? top + 50 : top) << "what follows the scroll view";
        // The content is laid out anew in either case: the scroll view holds the taller box.
        ui::View* found = scroll->uiView().get();
        // The element with the id may be backed by a wrapper, so this walks down the first
        // subviews until it meets a scroll view, or ends with null at a leaf.
        while (found && !dynamic_cast<ui::ScrollView*>(found))
            found = found->subviews().empty() ? nullptr : found->subviews().front().get();
        ASSERT_TRUE(found);
        EXPECT_EQ(static_cast<ui::ScrollView*>(found)->contentSize().height, 90);
    }
}

TEST_F(UpdateTest, IdentityFollowsIdsAndKinds)
{
    auto items = std::make_shared<std::vector<int>>(std::vector<int> { 1, 2, 3 });
    bool asText = true;
    // Reads items and asText at each call, so calling it again after changing them describes the
    // new tree.
    auto make = [&] {
        return decl::VStack({
            decl::ForEach(
                *items, [](int i) { return i; }, [](int i) { return decl::Text(std::to_string(i)); }),
            asText ? AnyView(decl::Text("tail")) : AnyView(decl::ColorView(gfx::Color::black())),
        });
    };
    show(make());
    // ForEach adds no level here: the stack's children are the three items followed by the tail.
    auto& stack = at({});
    std::vector<std::shared_ptr<ui::View>> before; // Held, so a new view cannot take an old one's address.
    for (auto& child : stack.children())
        before.push_back(child->uiView());

    *items = { 3, 1 };
    asText = false;
    // No turn() is needed, since a new root description is applied at once.
    hosting->setRootView(make());
    auto& after = at({}).children();
    ASSERT_EQ(after.size(), 3u);
    // The views held were for 1, 2, 3 and the tail. With the items now 3 and 1, the first two
    // places must hold the old views 2 and 0, counted from zero.
    EXPECT_EQ(after[0]->uiView(), before[2]) << "item 3 moved with its view";
    EXPECT_EQ(after[1]->uiView(), before[0]) << "item 1 kept its view";
    EXPECT_NE(after[2]->uiView(), before[3]) << "a view of another kind is made anew";
    EXPECT_EQ(before[1]->superview(), nullptr) << "item 2 left the tree";
    EXPECT_EQ(at({}).uiView()->subviews()[0], before[2]) << "subviews follow the new order";

    show(decl::ZStack({ decl::ColorView(gfx::Color::black()).zIndex(1), decl::ColorView(gfx::Color::white()) }));
    auto& layered = at({});
    // The children keep the order they were written in; only the subviews are reordered, so the
    // first child's view ends up last, which is in front.
    EXPECT_EQ(layered.uiView()->subviews().back(), layered.children()[0]->uiView()) << "a higher z-index goes in front";
}

// Each Published member is given the model that owns it, so a write to either one can be announced
// to whoever observes the model.
class Model : public decl::ObservableObject {
public:
    // The constructor is protected, so std::make_shared could not reach it; creating the model
    // here also guarantees that a shared pointer owns it.
    static std::shared_ptr<Model> create() { return std::shared_ptr<Model>(new Model()); }
    decl::Published<int> value { *this, 0 };
    decl::Published<std::string> name { *this, "a" };

protected:
    Model() = default;
};

struct ModelReader {
    std::shared_ptr<Model> model;
    int* runs;
    AnyView body(Context& context) const
    {
        ++*runs;
        // Reading the model's values is not what subscribes here; this call ties the view to the
        // model.
        context.observe(model);
        return decl::Text(std::to_string(*model->value) + *model->name);
    }
};

TEST_F(UpdateTest, ObservedObjectsUpdateTheirObserversOnce)
{
    auto model = Model::create();
    int runs = 0;
    show(ModelReader { model, &runs });
    model->value = 1;
    model->name = "b";
    model->value = 2;
    turn();
    // One run for the first build and one for all three writes together, which also span two
    // different properties.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(labelText(at({ 0 })), "2b");
    model->value = 2;
    turn();
    EXPECT_EQ(runs, 2) << "an equal value announces nothing";

    int sunk = 0;
    {
        // The subscription lives as long as this object, so leaving the block ends it and the
        // write of 6 below is not heard.
        auto subscription = model->value.sink([&](const int& v) { sunk = v; });
        model->value = 5;
        EXPECT_EQ(sunk, 5) << "property observers hear the new value at once";
    }
    model->value = 6;
    EXPECT_EQ(sunk, 5) << "a released observer is not called";

    // The writes of 5 and 6 were never followed by a turn, so the view is removed while a change
    // to its model is still waiting. Neither that change nor the write of 7 may run its body.
    hosting->setRootView(decl::Text("gone"));
    model->value = 7;
    turn();
    EXPECT_EQ(runs, 2) << "a view no longer shown neither updates nor observes";
}

struct AccentKey {
    using Value = std::string;
    // Returned when no ancestor has set the key.
    static Value defaultValue() { return "none"; }
};

struct EnvironmentReader {
    AnyView body(Context& context) const { return decl::Text(context.environment<AccentKey>()); }
};

TEST_F(UpdateTest, EnvironmentFlowsDownAndCanBeOverridden)
{
    show(decl::VStack({
                          EnvironmentReader {},
                          AnyView(EnvironmentReader {}).environment<AccentKey>("inner"),
                          decl::Text("styled"),
                      })
             .environment<AccentKey>("outer")
             .foregroundColor(gfx::Color::pureRed()));
    // Each of the two modifiers around the stack is an element of its own, so the stack is two
    // steps below the root.
    auto& stack = at({ 0, 0 });
    EXPECT_EQ(labelText(*stack.children()[0]->children()[0]), "outer");
    // One step deeper than its sibling, because the inner environment modifier adds an element.
    // The value set nearest to the reader wins over "outer".
    EXPECT_EQ(labelText(*stack.children()[1]->children()[0]->children()[0]), "inner");
    auto& styled = static_cast<ui::Label&>(*stack.children()[2]->uiView());
    EXPECT_EQ(styled.textColor(), gfx::Color::pureRed());

    // Replaces the whole tree, so neither of the values set above reaches this reader.
    show(EnvironmentReader {});
    EXPECT_EQ(labelText(at({ 0 })), "none") << "an unset key reads its default";
}

TEST_F(UpdateTest, EnvironmentObjectsAreFoundAndObserved)
{
    auto model = Model::create();
    struct Reader {
        AnyView body(Context& context) const
        {
            // Looked up by type and null if no ancestor supplies one. The body never calls
            // observe(), so the later change to "4" shows that the lookup subscribes the view as
            // well.
            auto found = context.environmentObject<Model>();
            return decl::Text(found ? std::to_string(*found->value) : "missing");
        }
    };
    show(decl::VStack({ Reader {} }).environmentObject(model));
    EXPECT_EQ(labelText(at({ 0, 0, 0 })), "0");
    model->value = 4;
    turn();
    EXPECT_EQ(labelText(at({ 0, 0, 0 })), "4");
    show(Reader {});
    EXPECT_EQ(labelText(at({ 0 })), "missing");
}

TEST_F(UpdateTest, StateSurvivesParentUpdatesAndResetsWithANewIdentity)
{
    struct Child {
        AnyView body(Context& context) const
        {
            // The count lives with the element's identity and not in the Child value, which make()
            // builds afresh each time.
            auto taps = context.state(0);
            return decl::Button(std::to_string(*taps), [taps] { taps.set(*taps + 1); }).frame(80, 40);
        }
    };
    int generation = 0;
    // The id is the only thing that can change the child's identity: its kind and its place in the
    // stack stay the same.
    auto make = [&](decl::ViewId id) {
        return decl::VStack({ decl::Text(std::to_string(generation)), AnyView(Child {}).id(id) });
    };
    show(make("a"));
    gfx::Rect button = frameOf(at({ 1 }));
    host->tap({ button.midX(), button.midY() });
    turn();
    // Changes the parent's own text as well, so the parent really has something to update while
    // the child is carried over.
    generation = 1;
    hosting->setRootView(make("a"));
    host->window()->layoutPass();
    EXPECT_EQ(labelText(at({ 1, 0, 0, 0 })), "1") << "the child's state survives its parent's update";
    // The position and kind match the old child, but the id differs, so its count starts again at
    // 0.
    hosting->setRootView(make("b"));
    EXPECT_EQ(labelText(at({ 1, 0, 0, 0 })), "0") << "a new id is a new view with fresh state";
}

TEST_F(UpdateTest, ButtonsRunTheirActionOnlyForALiftInside)
{
    int taps = 0;
    show(decl::Button("Go", [&] { ++taps; }).frame(100, 50), { 100, 50 });
    host->tap({ 50, 25 });
    EXPECT_EQ(taps, 1);
    host->touchDown({ 50, 25 });
    EXPECT_LT(at({ 0 }).uiView()->alpha(), 1.0) << "the label dims while pressed";
    // The finger leaves the 100 by 50 button by a wide margin before it is lifted, so the press is
    // cancelled and the dimming has to be undone.
    host->touchMove({ 300, 250 });
    host->touchUp({ 300, 250 });
    EXPECT_EQ(taps, 1) << "a lift far outside runs nothing";
    EXPECT_EQ(at({ 0 }).uiView()->alpha(), 1.0);

    // The count carries over from the first button, so it must still be 1 after this tap.
    show(decl::Button("Go", [&] { ++taps; }).frame(100, 50).disabled(true), { 100, 50 });
    host->tap({ 50, 25 });
    EXPECT_EQ(taps, 1) << "a disabled button ignores taps";
}

TEST_F(UpdateTest, TapGesturesAndAppearanceCallbacks)
{
    int taps = 0, appeared = 0, disappeared = 0;
    auto shown = std::make_shared<bool>(true);
    // A local struct cannot capture the test's variables, so the counters are passed in as
    // pointers.
    struct Screen {
        int* taps;
        int* appeared;
        int* disappeared;
        AnyView body(Context& context) const
        {
            auto visible = context.state(true);
            auto* t = taps;
            AnyView content = decl::ColorView(gfx::Color::pureBlue())
                                  .frame(100, 100)
                                  .onTapGesture([t, visible] {
                                      ++*t;
                                      visible.set(false);
                                  })
                                  .onAppear([a = appeared] { ++*a; })
                                  .onDisappear([d = disappeared] { ++*d; });
            // The content is described on every body run but put in the tree only while visible,
            // so the callbacks must follow presence in the tree and not the making of the
            // description.
            return decl::VStack({ *visible ? content : decl::EmptyView() });
        }
    };
    show(Screen { &taps, &appeared, &disappeared }, { 100, 100 });
    EXPECT_EQ(appeared, 0) << "appearance callbacks wait for the run loop";
    turn();
    // The second turn gives a callback that wrongly repeats the chance to show up in the count.
    turn();
    EXPECT_EQ(appeared, 1) << "once per appearance, not per update";
    host->tap({ 50, 50 });
    // The tap's action runs at once, while the hiding it asks for waits for the next turn.
    EXPECT_EQ(taps, 1);
    turn();
    turn();
    EXPECT_EQ(disappeared, 1);
    EXPECT_EQ(appeared, 1);
}

}

namespace {

using decl::AnyView;
using decl::Context;
using AnimationTest = test::DeclFixture;

// Switches a box between 100 and 200 wide. Each body run stores a new toggle through the pointer,
// so the test must call the one found there after the build or the latest update.
struct Growing {
    std::shared_ptr<std::function<void()>>* grow;
    std::vector<int>* changes;
    AnyView body(Context& context) const
    {
        auto wide = context.state(false);
        *grow = std::make_shared<std::function<void()>>([wide] { wide.set(!*wide); });
        auto* seen = changes;
        // The spacer takes up the rest of the row, so only the box's own width changes with the
        // state.
        return decl::HStack(decl::VerticalAlignment::top, 0,
            { decl::ColorView(gfx::Color::black()).frame(*wide ? 200 : 100, 50), decl::Spacer() })
            .onChange(*wide ? 1 : 0, std::function<void(const int&)>([seen](const int& v) { seen->push_back(v); }));
    }
};

TEST_F(AnimationTest, ChangesMadeWithAnimationAnimateTheLayout)
{
    std::shared_ptr<std::function<void()>> grow;
    std::vector<int> changes;
    show(Growing { &grow, &changes });
    auto& box = at({ 0, 0, 0 });
    auto view = box.uiView();
    EXPECT_EQ(view->frame().width(), 100);

    // Only the state change happens inside the closure. The layout follows in the next turn and
    // still uses the animation.
    decl::withAnimation(decl::Animation::linear(1), [&] { (*grow)(); });
    turn();
    EXPECT_EQ(view->frame().width(), 200) << "the model takes the new layout at once";
    host->advance(0.5);
    // Half of a linear one-second run from 100 to 200 is about 150; the bounds leave room for how
    // the clock steps.
    double shown = view->presentedFrame().width();
    EXPECT_GT(shown, 120);
    EXPECT_LT(shown, 180);
    // Brings the total to 1.5 s, past the end, so the presented width must rest on the model's.
    host->advance(1);
    EXPECT_EQ(view->presentedFrame().width(), 200);
    // The list holds only 1, so the starting value 0 was not reported when the view was first
    // built.
    EXPECT_EQ(changes, (std::vector<int> { 1 })) << "onChange ran once, with the new value";

    (*grow)();
    turn();
    EXPECT_EQ(view->presentedFrame().width(), 100) << "without an animation the change is immediate";
    turn();
    EXPECT_EQ(changes, (std::vector<int> { 1, 0 }));
}

}

namespace {

// Starts 100 points to the right and moves to 0. The animation is tied to the offset's value, so a
// plain state change animates without withAnimation.
struct Sliding {
    std::shared_ptr<std::function<void()>>* move;
    decl::AnyView body(decl::Context& context) const
    {
        auto offset = context.state(100.0);
        *move = std::make_shared<std::function<void()>>([offset] { offset.set(0); });
        return decl::ColorView(gfx::Color::black())
            .frame(50, 50)
            .offset(*offset, 0)
            .animation(decl::Animation::linear(1), *offset);
    }
};

using AnimationModifierTest = test::DeclFixture;

TEST_F(AnimationModifierTest, AValueChangeAnimatesTheLooksItGoverns)
{
    std::shared_ptr<std::function<void()>> move;
    show(Sliding { &move });
    auto view = at({ 0, 0 }).uiView();
    EXPECT_EQ(view->transform(), gfx::AffineTransform::translation(100, 0));
    (*move)();
    turn();
    EXPECT_EQ(view->transform(), gfx::AffineTransform::identity()) << "the model moves at once";
    host->advance(0.5);
    // Halfway from 100 to 0 is about 50, with slack on both sides.
    double shown = view->presentedTransform().tx;
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 80);
    host->advance(1);
    EXPECT_EQ(view->presentedTransform().tx, 0);
}

}

namespace {

// Adds or removes a second box. The transition is attached to that box alone, so the first one
// stays put while the other comes and goes.
struct Appearing {
    std::shared_ptr<std::function<void()>>* toggle;
    decl::AnyView body(decl::Context& context) const
    {
        auto shown = context.state(false);
        *toggle = std::make_shared<std::function<void()>>([shown] { shown.set(!*shown); });
        std::vector<decl::AnyView> children { decl::ColorView(gfx::Color::black()).frame(50, 50) };
        if (*shown)
            children.push_back(
                decl::ColorView(gfx::Color::pureRed())
                    .frame(50, 50)
                    .transition(decl::Transition::fade().combined(decl::Transition::moved(decl::edgeTrailing))));
        return decl::HStack(decl::VerticalAlignment::top, 0, children);
    }
};

using TransitionTest = test::DeclFixture;

TEST_F(TransitionTest, AnimatedUpdatesBringViewsInAndTakeThemOut)
{
    std::shared_ptr<std::function<void()>> toggle;
    show(Appearing { &toggle });
    // This reference is read again after later updates, so it relies on the stack's element being
    // kept while its children change.
    auto& stack = at({ 0 });
    decl::withAnimation(decl::Animation::linear(1), [&] { (*toggle)(); });
    turn();
    ASSERT_EQ(stack.children().size(), 2u);
    auto incoming = stack.children()[1]->uiView();
    // The first box is 50 wide and there is no spacing, so the new one belongs at x = 50. The
    // movement comes from the transform and leaves the frame alone.
    EXPECT_EQ(incoming->frame().origin, (gfx::Point { 50, 0 })) << "a new view starts in its place, not at the corner";
    host->advance(0.5);
    // The fade is about half done after 0.5 s of its one second, while the transform still holds
    // part of the shift from the trailing edge.
    EXPECT_GT(incoming->presentedAlpha(), 0.2);
    EXPECT_LT(incoming->presentedAlpha(), 0.8);
    EXPECT_GT(incoming->presentedTransform().tx, 5) << "coming in from the trailing side";
    host->advance(1);
    EXPECT_EQ(incoming->presentedAlpha(), 1);
    EXPECT_EQ(incoming->presentedTransform(), gfx::AffineTransform::identity());

    decl::withAnimation(decl::Animation::linear(1), [&] { (*toggle)(); });
    turn();
    // The element leaves the stack at once, but its ui view stays under its superview until the
    // animation is over. Until then it must take no touches.
    EXPECT_EQ(stack.children().size(), 1u);
    EXPECT_NE(incoming->superview(), nullptr) << "the leaving view stays while it goes";
    EXPECT_FALSE(incoming->isUserInteractionEnabled());
    host->advance(0.5);
    EXPECT_LT(incoming->presentedAlpha(), 0.8);
    host->advance(1);
    turn();
    EXPECT_EQ(incoming->superview(), nullptr) << "and is taken away when its animation ends";

    (*toggle)();
    turn();
    ASSERT_EQ(stack.children().size(), 2u);
    EXPECT_EQ(stack.children()[1]->uiView()->alpha(), 1) << "without an animation a view simply appears";
    (*toggle)();
    // Taken before the turn: the toggle has only marked the change, so the stack still lists the
    // second child. Afterwards there would be no element left to ask.
    auto leaving = stack.children()[1]->uiView();
    turn();
    EXPECT_EQ(leaving->superview(), nullptr) << "and simply goes";
}

}
