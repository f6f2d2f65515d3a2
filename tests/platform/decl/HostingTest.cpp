/*
 * Exercises how declarative descriptions become live views in a hosting view or controller:
 * presentation, wrapped views, scrolling, lazy grids, image loading and offscreen rendering. Most
 * tests show a description, change a state, a binding or a scroll offset, then call turn() and
 * look at the resulting views. Closures write counters, states and proxies into variables of the
 * test, which is how it reaches inside a body. Lazy grid tests rely on fixed row heights, so
 * offsets can be worked out by hand.
 */
#include "platform/decl/AsyncImage.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Grid.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/ImageRenderer.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"

#include "tests/platform/decl/DeclFixture.h"
#include "tests/support/TempHome.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using decl::AnyView;
using decl::Context;

using HostingTest = test::DeclFixture;

TEST_F(HostingTest, ControllerRendersOnStateAndSizeChanges)
{
    // The reader's closure writes this during layout, so it tells which width the body was last
    // given.
    int widthSeen = 0;
    auto controller = decl::HostingController::create(decl::GeometryReader([&](const decl::GeometryProxy& proxy) {
        widthSeen = int(proxy.size.width);
        return decl::ColorView(gfx::Color::pureGreen());
    }));
    host->window()->setRootViewController(controller);
    host->window()->layoutPass();
    EXPECT_EQ(widthSeen, int(host->profile().screenSize.width));
    host->window()->setBounds(gfx::Rect(0, 0, 500, 400));
    host->window()->layoutPass();
    EXPECT_EQ(widthSeen, 500) << "a new size lays the body out again";
}

// A screen with a button that opens a sheet; the sheet's own button closes it through its dismiss action.
struct SheetScreen {
    // Points to a counter in the test, which has to live as long as the screen can be rendered.
    int* sheetBodies;
    AnyView body(Context& context) const
    {
        auto open = context.state(false);
        // The nested closures run after this body has returned, so they take a copy of the pointer
        // and not the screen itself.
        auto* bodies = sheetBodies;
        return decl::Button(decl::Text("Open").frame(200, 60), [open] {
            open.set(true);
        }).sheet(open.binding(), [bodies] {
            // The sheet's content is a body of its own so that it gets its own context: the
            // dismiss action is read from the environment inside the sheet, not from that of the
            // screen below.
            return decl::Body([bodies](Context& inner) {
                ++*bodies;
                auto dismiss = inner.environment<decl::DismissKey>();
                return decl::Button(decl::Text("Close").frame(120, 60), [dismiss] { dismiss(); });
            });
        });
    }
};

TEST_F(HostingTest, SheetOpensAndClosesWithItsBinding)
{
    int bodies = 0;
    auto controller = decl::HostingController::create(SheetScreen { &bodies });
    host->window()->setRootViewController(controller);
    turn();
    gfx::Point centre = host->window()->bounds().center();
    host->tap(centre);
    // The tap sets the state, and the presentation follows from the updates. The turns run those,
    // and the full second after them leaves time for the animation.
    turn();
    turn();
    host->advance(1);
    auto presented = controller->presentedViewController();
    ASSERT_NE(presented, nullptr) << "the binding opened a sheet";
    EXPECT_EQ(presented->modalPresentationStyle(), ui::ModalPresentationStyle::formSheet);
    // The exact number of runs is left open, since the sheet's body may be rendered more than
    // once.
    EXPECT_GT(bodies, 0);

    // The sheet's button is in the middle of the card, which is in the middle of the window (above the home
    // indicator's safe area, which the card does not reach).
    host->window()->layoutPass();
    host->tap(centre);
    turn();
    turn();
    host->advance(1);
    turn();
    EXPECT_EQ(controller->presentedViewController(), nullptr) << "dismiss set the binding false and closed it";
}

TEST_F(HostingTest, ACoverClosedByItsBindingTakesTheScreenItPresentsWithIt)
{
    // Filled by the body below, so the test can close the cover from outside. The closure holds it
    // by reference and the state is there once the body has run.
    std::optional<decl::State<bool>> cover;
    auto controller = decl::HostingController::create(decl::Body([&cover](Context& context) {
        auto shown = context.state(true);
        cover = shown;
        return decl::ColorView(gfx::Color::black()).fullScreenCover(shown.binding(), [] {
            return decl::Body([](Context& inner) {
                // Starts out true, so the sheet comes up from within the cover without a tap. That
                // makes two presentations in a row, one on top of the other, which is why the loop
                // below runs several rounds.
                auto sheetShown = inner.state(true);
                return decl::Text("Cover").sheet(sheetShown.binding(), [] { return decl::Text("Sheet"); });
            });
        });
    }));
    host->window()->setRootViewController(controller);
    for (int i = 0; i < 4; ++i) {
        turn();
        host->advance(1);
    }
    auto coverScreen = controller->presentedViewController();
    ASSERT_NE(coverScreen, nullptr) << "the cover is up";
    // The closing step means something only with both screens up, so the test stops here if the
    // sheet is missing.
    ASSERT_NE(coverScreen->presentedViewController(), nullptr) << "and presents its sheet";
    ASSERT_TRUE(cover);

    cover->set(false);
    for (int i = 0; i < 4; ++i) {
        turn();
        host->advance(1);
    }
    EXPECT_EQ(controller->presentedViewController(), nullptr) << "the cover went, not only its sheet";
}

TEST_F(HostingTest, APresentedControllersDismissActionDismissesIt)
{
    auto root = ui::ViewController::create();
    host->window()->setRootViewController(root);
    // The action is captured when the presented body runs. The layout pass after present() gives
    // it the chance to do so, and the assertion guards the call that follows.
    std::optional<decl::DismissAction> dismiss;
    auto presented = decl::HostingController::create(decl::Body([&](Context& context) {
        dismiss = context.environment<decl::DismissKey>();
        return decl::Text("Picker");
    }));
    ASSERT_TRUE(root->present(presented, false));
    host->window()->layoutPass();
    ASSERT_TRUE(dismiss);
    (*dismiss)();
    host->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(HostingTest, RefusedPresentationSetsTheBindingBack)
{
    // Plain shared storage stands in for view state here, so a write to it is visible to the test
    // but starts no update by itself.
    auto open = std::make_shared<bool>(true);
    decl::Binding<bool> binding([open] { return *open; }, [open](bool v) { *open = v; });
    // A hosting view in no controller and a window without a root screen: nothing to present from.
    show(decl::ColorView(gfx::Color::black()).sheet(binding, [] { return decl::Text("never"); }));
    turn();
    turn();
    EXPECT_FALSE(*open);
}

TEST_F(HostingTest, RepresentableViewsAreMadeOnceAndUpdated)
{
    int made = 0;
    double value = 0.25;
    // Builds a fresh description on each call, with closures that refer to the same counter and
    // value. Showing the second one therefore looks like a parent's body that ran again with new
    // data.
    auto make = [&] {
        return decl::VStack({ decl::ViewRepresentable::of<ui::Slider>(
            [&] {
                ++made;
                return ui::Slider::create(gfx::Rect(0, 0, 120, 30));
            },
            [&](ui::Slider& slider, const decl::EnvironmentValues&) { slider.setValue(float(value)); }) });
    };
    show(make());
    auto slider = std::dynamic_pointer_cast<ui::Slider>(at({ 0 }).uiView());
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    value = 0.75;
    // The new description has the same shape, so the existing slider has to be kept: made stays 1,
    // the view pointer is unchanged and the update closure alone carries 0.75 into it.
    hosting->setRootView(make());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(at({ 0 }).uiView(), slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(HostingTest, AViewMeasuredByItsOwnCodeIsMeasuredAgainInEachLayout)
{
    // A label made and changed by code of its own, whose size the description does not say, in a stack.
    std::shared_ptr<ui::Label> label;
    show(decl::VStack(decl::HorizontalAlignment::leading, 0,
        { decl::ViewRepresentable::of<ui::Label>(
              [&] {
                  label = ui::Label::create();
                  label->setText("A");
                  return label;
              },
              [](ui::Label&, const decl::EnvironmentValues&) {}),
            decl::ColorView(gfx::Color::black()).frame(20, 20) }));
    ASSERT_TRUE(label);
    const double narrow = label->bounds().width();
    label->setText("A much longer text than before");
    // The text was changed behind the description's back, so the hosting view is asked for a
    // layout explicitly. The update closure above is empty and plays no part in it.
    hosting->setNeedsLayout();
    host->window()->layoutPass();
    // The margin of 20 points rules out a rounding difference as the reason for the growth.
    EXPECT_GT(label->bounds().width(), narrow + 20) << "the stack took the label's new size";
}

TEST_F(HostingTest, ScrollViewReaderScrollsToAViewById)
{
    // Holds the proxy beyond the reader's closure, so the test can scroll after the view is laid
    // out.
    std::optional<decl::ScrollViewProxy> proxy;
    show(decl::ScrollViewReader([&](decl::ScrollViewProxy reader) {
        proxy = reader;
        return decl::ScrollView(decl::VStack(decl::HorizontalAlignment::center, 0,
            { decl::ForEach(0, 50, [](int) { return decl::ColorView(gfx::Color::gray()).frame(100, 40); }) }));
    }),
        { 200, 300 });
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(at({ 0 }).uiView());
    ASSERT_NE(scroll, nullptr);
    // The 50 rows of 40 points are stacked without spacing, which gives 2000. The width is the 200
    // of the view, although the rows are 100 wide.
    EXPECT_EQ(scroll->contentSize(), (gfx::Size { 200, 2000 }));
    ASSERT_TRUE(proxy);
    proxy->scrollTo(10);
    // Row 10 starts at 10 * 40 = 400, and without an anchor it is brought to the top.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 400 }));
    proxy->scrollTo(49, decl::ScrollAnchor::bottom);
    // Row 49 ends at 2000; with its lower edge at the bottom of the 300-point view, the offset is
    // 2000 - 300 = 1700.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 1700 }));
    proxy->scrollTo(1000);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 1700 })) << "an unknown id changes nothing";
}

// Hands the scroll position out in both directions: each run of the body copies the current
// position to the test and renews the function that sets it. What the test reads is thus as fresh
// as the last run of the body.
struct Rows {
    std::shared_ptr<std::optional<decl::ViewId>> reported;
    std::shared_ptr<std::function<void(int)>> jump;
    AnyView body(Context& context) const
    {
        auto position = context.state(std::optional<decl::ViewId> {});
        *reported = *position;
        *jump = [position](int row) { position.set(decl::ViewId(row)); };
        return decl::ScrollView(
            decl::VStack(decl::HorizontalAlignment::center, 0,
                { decl::ForEach(0, 50, [](int) { return decl::ColorView(gfx::Color::gray()).frame(100, 40); }) }))
            .scrollPosition(position.binding());
    }
};

TEST_F(HostingTest, ABoundScrollPositionFollowsTheUserAndScrollsWhenSet)
{
    auto reported = std::make_shared<std::optional<decl::ViewId>>();
    auto jump = std::make_shared<std::function<void(int)>>();
    show(Rows { reported, jump }, { 200, 300 });
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(at({ 0, 0 }).uiView());
    ASSERT_NE(scroll, nullptr);
    // Row 10 covers 400 to 440, so at 410 it is cut by the top edge and still counts as the
    // topmost row.
    scroll->setContentOffset({ 0, 410 });
    turn();
    EXPECT_EQ(*reported, decl::ViewId(10)) << "row 10 shows at the top";
    (*jump)(20);
    turn();
    // Row 20 starts at 20 * 40 = 800, so a position set from code puts the row's own start at the
    // top.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 800 }));
    EXPECT_EQ(*reported, decl::ViewId(20));
}

TEST_F(HostingTest, AsyncImagesGoFromEmptyToTheirResult)
{
    test::TempHome home;
    auto picture = home.path() / "still.png";
    ASSERT_FALSE(gfx::Image::blank(4, 3).writePng(picture).isError());
    // The loads run on a queue of the test's own. As it is serial, an empty block run with sync()
    // returns after the work queued before it, so the test can wait for a load without sleeping.
    auto queue = pf::DispatchQueue::createSerial("test.images");
    // Turns each phase into a text, so the test can read the phase off a label; a success also
    // carries the image's width.
    auto describe = [](const decl::AsyncImagePhase& phase) -> AnyView {
        switch (phase.kind) {
        case decl::AsyncImagePhase::Kind::success:
            return decl::Text("success " + std::to_string(int(phase.image->size().width)));
        case decl::AsyncImagePhase::Kind::failure:
            return decl::Text("failure");
        default:
            return decl::Text("empty");
        }
    };
    auto shownText = [&] { return static_cast<ui::Label&>(*at({ 0 }).uiView()).text(); };

    show(decl::AsyncImage(picture, describe, 1, queue));
    EXPECT_EQ(shownText(), "empty");
    // Waits for the load itself. The result is then taken over on the run loop, which is why
    // turn() has to follow before the text changes.
    queue->sync([] {});
    turn();
    EXPECT_EQ(shownText(), "success 4");

    // The earlier success must not linger: the text goes back to "empty" before the run loop has
    // turned, and the missing file then ends in a failure.
    hosting->setRootView(decl::AsyncImage(home.path() / "missing.png", describe, 1, queue));
    EXPECT_EQ(shownText(), "empty") << "a new path starts again";
    queue->sync([] {});
    turn();
    EXPECT_EQ(shownText(), "failure");
}

TEST_F(HostingTest, ALazyGridInAScrollViewBuildsOnlyWhatIsNearTheView)
{
    // Four columns make 100 rows of the 400 cells. Rows are 50 high and 8 apart, so row r starts
    // at 58 * r and the content is 5000 + 792 = 5792 points tall.
    std::vector<AnyView> cells;
    for (int i = 0; i < 400; ++i)
        cells.push_back(decl::ColorView(gfx::Color::gray()).frame(std::nullopt, 50).id(i));
    show(decl::ScrollView(decl::LazyVGrid({ decl::GridItem::flexible(), decl::GridItem::flexible(),
                                              decl::GridItem::flexible(), decl::GridItem::flexible() },
             cells)),
        { 400, 300 });
    // The empty path is the root element, which is the scroll view itself here, as no composite
    // view is wrapped around it.
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(at({}).uiView());
    ASSERT_NE(scroll, nullptr);
    auto& grid = at({ 0 });
    turn();
    host->window()->layoutPass();
    EXPECT_EQ(scroll->contentSize().height, 100 * 50 + 99 * 8) << "the grid is as tall as all its rows";
    EXPECT_LT(grid.children().size(), 60u) << "only the rows near the view are built";
    // In 300 points, rows starting at 0, 58 and so on up to 290 show at least in part. That is six
    // rows of four, or 24 cells.
    EXPECT_GE(grid.children().size(), 24u) << "and what shows is";
    // Looks an item up by its id among the built elements and gives null if the grid holds none
    // for it, so the test can ask whether an item exists at all.
    auto itemView = [&](int id) -> std::shared_ptr<ui::View> {
        auto* element = grid.findDescendant(id);
        return element ? element->uiView() : nullptr;
    };
    ASSERT_NE(itemView(20), nullptr);
    auto twenty = itemView(20);

    // Two rows down the view covers 116 to 416. Item 20 is in row 5, which starts at 290, so it is
    // in sight before and after the scroll.
    scroll->setContentOffset({ 0, 58 * 2 });
    turn();
    host->window()->layoutPass();
    EXPECT_EQ(itemView(20), twenty) << "an item still near the view keeps its view";

    scroll->setContentOffset({ 0, 58 * 50 });
    turn();
    host->window()->layoutPass();
    EXPECT_EQ(itemView(20), nullptr) << "far items are let go";
    // Item 201 is the second cell of row 50, the row now at the top edge.
    auto shown = itemView(50 * 4 + 1);
    ASSERT_NE(shown, nullptr) << "the items now in view are built";
    // The scroll view's space moves with its content offset, so the row keeps its content position
    // of 2900 here instead of 0.
    EXPECT_EQ(shown->convertRectTo(shown->bounds(), scroll.get()).minY(), 58 * 50);
    // Three screens of 300 points hold about 16 rows of 58, or some 64 cells, so 80 leaves a
    // little room without letting the grid keep what it has passed.
    EXPECT_LT(grid.children().size(), 80u) << "a screen of rows either side of the view, no more";
}

TEST(ImageRendererTest, DrawsKnownColoursAtKnownPixels)
{
    // The renderer is used without a host or the fixture here, so the test provides the run loop
    // itself.
    test::ManualRunLoop loop;
    decl::ImageRenderer renderer(decl::HStack(decl::VerticalAlignment::center, 0,
        { decl::ColorView(gfx::Color::pureRed()).frame(20, 10),
            decl::Circle().fill(gfx::Color::pureBlue()).frame(10, 10).padding(5) }));
    // The circle is 10 wide with 5 of padding around it, so it takes 20 by 20. Beside the red 20
    // by 10 that makes 40 by 20.
    EXPECT_EQ(renderer.size(), (gfx::Size { 40, 20 }));
    renderer.setScale(2);
    auto image = renderer.image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 80);
    EXPECT_EQ(image.pixelHeight(), 40);
    // At scale 2, pixel (10, 20) is point (5, 10). The red bar is centred in the height of 20 and
    // covers 5 to 15, so the point is inside it.
    EXPECT_EQ(image.pixelColor(10, 20), gfx::Color::pureRed());
    // Pixel (60, 20) is point (30, 10): 20 for the bar, 5 of padding and the radius of 5.
    EXPECT_EQ(image.pixelColor(60, 20), gfx::Color::pureBlue()) << "the circle's centre";
    // Pixel (42, 2) is point (21, 1), in the padding around the circle.
    EXPECT_EQ(image.pixelColor(42, 2).alpha(), 0) << "outside everything stays clear";

    // A colour has no size of its own, so the proposed one becomes the size of the image.
    decl::ImageRenderer proposed(decl::ColorView(gfx::Color::pureGreen()));
    proposed.setProposedSize({ 30, 5 });
    EXPECT_EQ(proposed.image().size(), (gfx::Size { 30, 5 }));
    EXPECT_TRUE(decl::ImageRenderer(decl::EmptyView()).image().isNull()) << "no size, no image";
    decl::ImageRenderer endless(decl::ColorView(gfx::Color::pureGreen()));
    endless.setProposedSize(decl::ProposedSize::infinity());
    EXPECT_TRUE(endless.image().isNull()) << "an infinite size gives no image";
}

}

namespace {

// Counts its body's runs and hands its state out, so a test can change it from outside.
struct CountingBody {
    int* bodies;
    std::function<void(decl::State<int>)>* capture;
    AnyView body(Context& context) const
    {
        ++*bodies;
        auto value = context.state(0);
        // An empty function is allowed and means that nobody wants the state; the pointer to it is
        // followed unchecked and must not be null.
        if (*capture)
            (*capture)(value);
        return decl::Text(std::to_string(value.get()));
    }
};

}

TEST(DeclSchedulerTest, AnUpdateDroppedWithItsRunLoopDoesNotHoldBackLaterOnes)
{
    int bodies = 0;
    std::optional<decl::State<int>> state;
    std::function<void(decl::State<int>)> capture = [&](decl::State<int> value) { state = value; };
    // Host and hosting view are declared outside the inner scope so that they outlive the first
    // run loop. The same view then has to update under the second one.
    auto host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    std::shared_ptr<decl::HostingView> hosting;
    {
        test::ManualRunLoop first;
        hosting = decl::HostingView::create(CountingBody { &bodies, &capture });
        hosting->setFrame({ 0, 0, 200, 100 });
        host->setRootView(hosting);
        host->window()->layoutPass();
        ASSERT_TRUE(state);
        state->set(1); // Posts an update pass, which this run loop drops unrun as it goes.
    }
    test::ManualRunLoop second;
    // Taken after the first run loop is gone and before the next change, so a rise in the count
    // can come only from the second loop's pass.
    int before = bodies;
    // The second run loop has to exist by now, so that the pass asked for here has somewhere to
    // run. If the dropped pass still counted as pending, none would be posted and the count would
    // stay the same.
    state->set(2);
    second.runUntilIdle();
    EXPECT_GT(bodies, before) << "a later change runs its pass in the next run loop";
}

namespace {

using LazyGridTest = test::DeclFixture;

TEST_F(LazyGridTest, ACellIsMeasuredOnlyWhenItOrWhatItIsOfferedChanges)
{
    // The grid in a scroll view beside a bar, in a row that asks how far each of them shrinks and grows.
    std::vector<AnyView> cells;
    // The cells get their height from their width through the aspect ratio, so what a cell
    // measures depends on the width it is offered.
    for (int i = 0; i < 400; ++i)
        cells.push_back(decl::ColorView(gfx::Color::gray()).aspectRatio(1.78, decl::ContentMode::fit).id(i));
    std::vector<decl::GridItem> columns(4, decl::GridItem::flexible(10));
    show(decl::HStack(decl::VerticalAlignment::center, 0,
             { decl::ColorView(gfx::Color::black()).frame(40, std::nullopt),
                 decl::ScrollView(decl::LazyVGrid(columns, cells).padding(5)) }),
        { 400, 300 });
    turn();
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(at({ 1 }).uiView());
    ASSERT_NE(scroll, nullptr);
    // Index 1 is the scroll view beside the bar, then come the padding and, inside it, the grid.
    auto& grid = at({ 1, 0, 0 });
    // How often each built cell was measured, and how often its description was applied.
    auto counts = [&] {
        std::map<decl::Element*, std::pair<size_t, size_t>> measured;
        for (const auto& cell : grid.children())
            measured[cell.get()] = { cell->measureCount(), cell->updateCount() };
        return measured;
    };
    auto before = counts();
    // Four full rows at least, so the steps below start from a grid that has really been filled.
    ASSERT_GE(before.size(), 16u);
    // Scrolled a row at a time: the grid builds the rows coming near, updates those coming into view and lays itself
    // out again each time.
    size_t kept = 0, built = 0;
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        scroll->setContentOffset({ 0, 60.0 * step });
        turn();
        host->window()->layoutPass();
        auto now = counts();
        for (const auto& [cell, count] : now) {
            auto was = before.find(cell);
            // A cell missing from the last snapshot was built in this step, so it has no earlier
            // count to compare with.
            if (was == before.end()) {
                ++built;
                continue;
            }
            // A cell coming into view is updated (its picture may have changed meanwhile) and measured again.
            if (count.second != was->second.second)
                continue;
            ++kept;
            EXPECT_EQ(count.first, was->second.first) << "a cell kept as it was is measured again";
        }
        // Each step is compared with the one just before it, so a cell updated in one step can
        // count as kept in the next.
        before = std::move(now);
    }
    // Without these two checks the loop could pass without having compared a single cell, or
    // without any new row coming in.
    EXPECT_GT(built, 0u) << "rows came into the grid's window";
    EXPECT_GT(kept, 0u);
    // Offered another width, the cells are measured for it.
    auto cell = grid.children().front();
    const size_t count = cell->measureCount();
    const double width = cell->uiView()->bounds().width();
    // The bar keeps its 40 points, so the loss of 100 falls on the grid and its columns get
    // narrower.
    hosting->setFrame(gfx::Rect(0, 0, 300, 300));
    host->window()->layoutPass();
    EXPECT_GT(cell->measureCount(), count);
    EXPECT_LT(cell->uiView()->bounds().width(), width);
}

}

namespace {

struct FarPosition {
    // The position is kept in shared storage rather than in view state. A test can thus set it
    // before the view is first shown, and read afterwards whether showing it wrote something else.
    std::shared_ptr<std::optional<decl::ViewId>> position;
    std::shared_ptr<std::optional<decl::ScrollViewProxy>> proxy;
    AnyView body(Context&) const
    {
        std::vector<AnyView> cells;
        for (int i = 0; i < 400; ++i)
            cells.push_back(decl::ColorView(gfx::Color::gray()).frame(std::nullopt, 50).id(i));
        // The reader's closure runs after this body has returned, so it holds copies of both
        // pointers, and of the cells.
        auto position = this->position;
        auto proxy = this->proxy;
        return decl::ScrollViewReader([cells, position, proxy](decl::ScrollViewProxy reader) {
            *proxy = reader;
            return decl::ScrollView(decl::LazyVGrid({ decl::GridItem::flexible(), decl::GridItem::flexible(),
                                                        decl::GridItem::flexible(), decl::GridItem::flexible() },
                                        cells))
                .scrollPosition(decl::Binding<std::optional<decl::ViewId>>(
                    [position] { return *position; }, [position](std::optional<decl::ViewId> id) { *position = id; }));
        });
    }
};

// Searches depth first and includes the view it is given; null means there is no scroll view below
// it. With this the test needs no child path through the reader.
std::shared_ptr<ui::ScrollView> firstScrollView(const std::shared_ptr<ui::View>& view)
{
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view))
        return scroll;
    for (const auto& child : view->subviews())
        if (auto found = firstScrollView(child))
            return found;
    return nullptr;
}

TEST_F(LazyGridTest, AScrollViewOpensAtAnItemItsLazyGridHasNotBuilt)
{
    // Rows of 50 points, 8 apart: row r starts at 58 r; the grid is 100 rows, the view 300 points tall.
    struct Case {
        const char* why;
        int item;
        double offset;
    };
    // Item 242 is in row 60 and can stand at the top, at 58 * 60 = 3480. Item 398 is in row 99,
    // which starts at 5742; the content ends at 5792, so the view stops at 5792 - 300 = 5492 and
    // shows the item near its bottom.
    const Case cases[] = {
        { "an item far down, shown at the top", 4 * 60 + 2, 58 * 60 },
        { "one of the last, where the grid ends", 398, 100 * 50 + 99 * 8 - 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto position = std::make_shared<std::optional<decl::ViewId>>(decl::ViewId(c.item));
        auto proxy = std::make_shared<std::optional<decl::ScrollViewProxy>>();
        show(FarPosition { position, proxy }, { 400, 300 });
        // Reaching an item that is not built yet takes more than one pass, as the grid has to
        // build the rows at the new offset, so a few turns are allowed.
        for (int i = 0; i < 3; ++i)
            turn();
        auto scroll = firstScrollView(hosting);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->contentOffset().y, c.offset);
        auto* shown = root().findDescendant(decl::ViewId(c.item));
        ASSERT_NE(shown, nullptr) << "the item is built";
        EXPECT_TRUE(
            shown->uiView()->convertRectTo(shown->uiView()->bounds(), scroll.get()).intersects(scroll->bounds()))
            << "and shows";
        // Scrolling reports back through the same binding, so the jump could overwrite the
        // position. For item 398 the topmost row is a different one, yet the requested item must
        // stay.
        EXPECT_EQ(*position, decl::ViewId(c.item)) << "the position stays where it was set";
    }
    // A reader scrolls to an item not built either.
    auto position = std::make_shared<std::optional<decl::ViewId>>();
    auto proxy = std::make_shared<std::optional<decl::ScrollViewProxy>>();
    show(FarPosition { position, proxy }, { 400, 300 });
    turn();
    ASSERT_TRUE(*proxy);
    // Confirms the starting point: item 280 is in row 70, far below the view, and has no element
    // that the reader could scroll to.
    ASSERT_EQ(root().findDescendant(decl::ViewId(4 * 70)), nullptr);
    (*proxy)->scrollTo(decl::ViewId(4 * 70));
    turn();
    auto scroll = firstScrollView(hosting);
    ASSERT_NE(scroll, nullptr);
    // Row 70 starts at 58 * 70 = 4060, well above the last possible offset of 5492, so the item
    // can stand right at the top.
    EXPECT_EQ(scroll->contentOffset().y, 58 * 70);
    EXPECT_NE(root().findDescendant(decl::ViewId(4 * 70)), nullptr);
}

}
