/*
 * Checks helpers that pin views by constraints, list and remove those constraints, walk a view
 * tree, and resize a view when the device turns. Most tests build a small tree, apply a helper,
 * change a frame or the insets and run a layout pass, so that the constraints and not the first
 * frames decide the result. Finding and removing differ in reach: some helpers stay with the view,
 * others include its superview or its descendants. The tests tell these apart by counting.
 */
#include "app/viewkit/LayoutHelpers.h"

#include "platform/ui/Window.h"

#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls that an orientation change makes to the overridden method.
class CountingResizeView : public orv::ResizeView {
public:
    static std::shared_ptr<CountingResizeView> create()
    {
        auto view = std::shared_ptr<CountingResizeView>(new CountingResizeView());
        // Observing starts once the object is complete. During the base constructor a virtual call
        // would not yet reach the override, so nothing would be counted.
        view->observeOrientation();
        return view;
    }
    int resizes = 0;

protected:
    CountingResizeView()
        : ResizeView({ 0, 0, 10, 10 })
    {
    }
    void resizeEverything() override { ++resizes; }
};

}

TEST(LayoutHelpersTest, FixedAndFullSubviewsFollowTheirParentAsTheySay)
{
    auto parent = ui::View::create({ 0, 0, 300, 200 });
    auto fixed = ui::View::create({ 10, 10, 120, 40 });
    // An empty frame is a size like any other here: the view is held at 0 by 0 and does not grow
    // with its parent.
    auto second = ui::View::create({ 0, 0, 0, 0 });
    auto full = ui::View::create({ 5, 5, 1, 1 });
    orv::svFixed(*parent, { fixed, second });
    orv::svFull(*parent, { full });
    ASSERT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(parent->subviews()[0], fixed) << "added in the order given";
    EXPECT_EQ(full->frame(), gfx::Rect(0, 0, 300, 200));

    // The new parent size shows who follows: the full view becomes 400 by 250, while the fixed one
    // stays 120 by 40.
    parent->setFrame({ 0, 0, 400, 250 });
    parent->layoutIfNeeded();
    EXPECT_EQ(fixed->frame().size, (gfx::Size { 120, 40 })) << "keeps exactly its size";
    EXPECT_EQ(second->frame().size, (gfx::Size { 0, 0 }));
    EXPECT_EQ(full->frame(), gfx::Rect(0, 0, 400, 250));

    auto loose = ui::View::create({ 0, 0, 5, 5 });
    // With no superview there is nothing to pin to, so the call leaves the frame as it is and adds
    // no constraints.
    orv::fillWithinParent(*loose);
    EXPECT_EQ(loose->frame(), gfx::Rect(0, 0, 5, 5)) << "nothing without a superview";
}

TEST(LayoutHelpersTest, SafeAreasAndHorizontalFills)
{
    struct Case {
        void (*pin)(ui::View&);
        gfx::Rect expected;
        gfx::Rect afterInsetsChange;
        const char* why;
    };
    // The insets are top 10, left 40, bottom 20 and right 30, so the safe area is 400 - 70 = 330
    // wide and 300 - 30 = 270 high. The two horizontal helpers keep the view's own y of 50 and
    // height of 24.
    const Case cases[] = {
        { orv::fillWithinSafeAreasHorizontally, { 40, 50, 330, 24 }, { 0, 50, 400, 24 }, "the safe sides" },
        { orv::fixHeightAutoWidth, { 0, 50, 400, 24 }, { 0, 50, 400, 24 }, "the full width, its own height" },
        { orv::fillWithinSafeAreas, { 40, 10, 330, 270 }, { 0, 0, 400, 300 }, "the whole safe area" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto window = ui::Window::create({ 400, 300 }, 1, { 10, 40, 20, 30 });
        auto view = ui::View::create({ 0, 50, 10, 24 });
        window->addSubview(view);
        // The view is already in the window, because the helper needs a superview to measure
        // against. It sets the frame right away, before any layout pass.
        c.pin(*view);
        EXPECT_EQ(view->frame(), c.expected) << "framed at once";
        // Removing the insets separates the helpers: those tied to the safe area widen to 400,
        // while the full-width one does not change.
        window->setSafeAreaInsets({});
        window->layoutPass();
        EXPECT_EQ(view->frame(), c.afterInsetsChange) << "and kept by its constraints";
    }
}

TEST(LayoutHelpersTest, FixedSubviewsGetTwoConstantConstraints)
{
    auto parent = ui::View::create({ 0, 0, 300, 200 });
    auto view = ui::View::create({ 10, 10, 120, 40 });
    auto empty = ui::View::create();
    orv::svFixed(*parent, { view, empty });
    EXPECT_EQ(parent->subviews().back(), empty);
    // Turned off so that the constraints decide the size; with it on, the old frame would be
    // turned into constraints of its own.
    EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints());
    ASSERT_EQ(view->constraints().size(), 2u);
    EXPECT_EQ(view->constraints()[0]->firstAttribute(), ui::LayoutAttribute::width);
    EXPECT_EQ(view->constraints()[0]->constant(), 120);
    EXPECT_EQ(view->constraints()[1]->firstAttribute(), ui::LayoutAttribute::height);
    EXPECT_EQ(view->constraints()[1]->constant(), 40);
    ASSERT_EQ(empty->constraints().size(), 2u);
    EXPECT_EQ(empty->constraints()[0]->constant(), 0);
    EXPECT_EQ(empty->constraints()[1]->constant(), 0);

    // No constraint fixes the position, so the origin (70, 80) is kept while the size 10 by 10
    // goes back to 120 by 40.
    view->setFrame({ 70, 80, 10, 10 });
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
    EXPECT_EQ(view->frame(), (gfx::Rect { 70, 80, 120, 40 })) << "the frame moves it, the constraints size it";

    auto loose = ui::View::create({ 0, 0, 5, 5 });
    orv::fillWithinParent(*loose);
    EXPECT_TRUE(loose->constraints().empty());
}

TEST(LayoutHelpersTest, FindingAndRemovingConstraints)
{
    auto parent = ui::View::create({ 0, 0, 300, 200 });
    auto view = ui::View::create({ 0, 0, 50, 50 });
    auto sibling = ui::View::create({ 0, 0, 50, 50 });
    auto inner = ui::View::create({ 0, 0, 10, 10 });
    orv::svFixed(*parent, { view, sibling });
    orv::svFixed(*view, { inner });
    using A = ui::LayoutAttribute;
    // The two constraints link the same pair of views in opposite directions: the view is the
    // first item of one and the second item of the other. The helpers below treat these
    // differently.
    auto toSibling = ui::anchor(view, A::left).constraintEqualTo(ui::anchor(sibling, A::right), 8);
    auto fromSibling = ui::anchor(sibling, A::top).constraintEqualTo(ui::anchor(view, A::bottom));
    ASSERT_TRUE(ui::LayoutConstraint::activate({ toSibling, fromSibling }));

    auto all = orv::getAllConstraints(*view);
    // Two from the inner view, one from the superview and two of its own make five. The constraint
    // that starts at the sibling is left out, as its first item is not the view.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], inner->constraints()[0]) << "the descendants' first";
    EXPECT_EQ(all[2], toSibling) << "then the superview's whose first item is the view, once";
    EXPECT_EQ(all[3], view->constraints()[0]) << "then its own";

    auto encapsulated = ui::anchor(view, A::width).constraintEqualToConstant(50);
    // This is the kind of name UIKit gives to constraints the system adds, and the helpers tell
    // such constraints from the user's by it.
    encapsulated->setIdentifier("UIView-Encapsulated-Layout-Width");
    ASSERT_TRUE(encapsulated->activate());
    view->constraints()[0]->setIdentifier("mine");
    // Looks at the view's own constraints and not at the superview's: its width and height count,
    // the link to the sibling does not.
    EXPECT_EQ(orv::userAddedConstraints(*view).size(), 2u) << "named and unnamed ones, not the encapsulated";
    {
        test::ConsoleCapture console;
        orv::removeUserAddedConstraints(*view);
        // Each removed constraint is written to the console as one line, with its identifier in
        // brackets if it has one.
        EXPECT_EQ(console.lines().size(), 2u);
        EXPECT_TRUE(console.contains(".width == 50 (mine)"));
    }
    ASSERT_EQ(view->constraints().size(), 1u);
    EXPECT_EQ(view->constraints()[0], encapsulated);

    // Reaches further than the listing: it also clears the superview's constraints that have the
    // view as second item, so both links to the sibling go.
    orv::removeAllConstraints(*view);
    for (auto& constraint : parent->constraints())
        EXPECT_FALSE(constraint->firstItem() == view || constraint->secondItem() == view);
    EXPECT_TRUE(view->constraints().empty());
    // Switched back on, so that a view without constraints is placed by its frame again, as the
    // next steps show.
    EXPECT_TRUE(view->translatesAutoresizingMaskIntoConstraints());
    view->setFrame({ 5, 6, 7, 8 });
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
    EXPECT_EQ(view->frame(), (gfx::Rect { 5, 6, 7, 8 }));
    EXPECT_EQ(inner->constraints().size(), 2u) << "a descendant keeps its own";
    // Unlike the removal above, this one goes down into the descendants as well.
    orv::deactivateAllConstraints(*view);
    EXPECT_TRUE(inner->constraints().empty());
}

TEST(LayoutHelpersTest, AllSubviewsInPreOrder)
{
    auto root = ui::View::create();
    auto a = ui::View::create();
    auto a1 = ui::View::create();
    auto b = ui::View::create();
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    // Each view comes before its own children, and a branch is finished before the next one
    // starts, so a1 precedes b although it lies deeper. The root itself is not listed.
    EXPECT_EQ(orv::getAllSubviews(*root), (std::vector<std::shared_ptr<ui::View>> { a, a1, b }));
}

TEST(LayoutHelpersTest, ResizeViewsHearOrientationChangesWhileTheyLive)
{
    auto view = CountingResizeView::create();
    pf::NotificationCenter::defaultCenter().post(orv::deviceOrientationDidChangeNotification);
    EXPECT_EQ(view->resizes, 1);
    std::weak_ptr<CountingResizeView> weak = view;
    view.reset();
    // The registration with the notification centre must not own the view. If it did, the view
    // would survive the reset and keep being resized.
    EXPECT_TRUE(weak.expired());
    pf::NotificationCenter::defaultCenter().post(orv::deviceOrientationDidChangeNotification); // Nobody left to call.
}
