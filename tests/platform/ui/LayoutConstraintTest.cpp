/*
 * Turns constraints between the edges, centres and sizes of views into frames and compares them
 * with rectangles worked out by hand. Most tests build a Family, activate constraints on its
 * views, lay out the parent and then read the child's frame. Activation has to come before the
 * layout call, and a frame shows a constraint's effect only after that call. The window tests go
 * through the window's layout pass instead, which adds frame scheduling and safe-area insets. The
 * last test asks for a fitting size and needs no layout pass.
 */
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using A = ui::LayoutAttribute;
using Anchor = ui::LayoutAnchor;
using ConstraintList = std::vector<std::shared_ptr<ui::LayoutConstraint>>;

// The starting frames matter as much as the constraints: an axis that nothing constrains keeps its
// starting position and size, so 10, 10, 50 and 20 turn up in many expected results.
struct Family {
    std::shared_ptr<ui::View> parent = ui::View::create({ 0, 0, 200, 100 });
    std::shared_ptr<ui::View> sibling = ui::View::create({ 20, 30, 40, 10 });
    std::shared_ptr<ui::View> child = ui::View::create({ 10, 10, 50, 20 });

    Family()
    {
        // The sibling goes in before the child, and a later test depends on that order, because
        // the earlier subview is placed first.
        parent->addSubview(sibling);
        parent->addSubview(child);
        // Only the child is handed over to constraints. The sibling stays placed by its frame, so
        // other views can be pinned to it while it stands still.
        child->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    Anchor c(A attribute) const { return ui::anchor(child, attribute); }
    Anchor p(A attribute) const { return ui::anchor(parent, attribute); }
    Anchor s(A attribute) const { return ui::anchor(sibling, attribute); }
};

}

TEST(LayoutConstraintTest, EachAttributePairResolvesToItsFrame)
{
    struct Case {
        // A function rather than a finished list, because the anchors need views that exist only
        // once the loop has built the row's Family.
        std::function<ConstraintList(const Family&)> constraints;
        gfx::Rect expected;
        const char* why;
    };
    // With one position on an axis the view moves and keeps its size. Centre Y gives 100 / 2 - 20
    // / 2 = 40, and a right edge at 200 - 5 = 195 gives a left of 145. With the child as second
    // item, 200 = child's right + 30, so its right is 170 and its left 120. The unmet minimum of
    // 80 widens the child from 50 and leaves its left at 10.
    const Case cases[] = {
        { [](const Family& f) {
             return ConstraintList { f.c(A::width).constraintEqualToConstant(120),
                 f.c(A::height).constraintEqualToConstant(40) };
         },
            { 10, 10, 120, 40 }, "fixed width and height keep the origin" },
        { [](const Family& f) {
             return ConstraintList { f.c(A::left).constraintEqualTo(f.p(A::left)),
                 f.c(A::right).constraintEqualTo(f.p(A::right)), f.c(A::top).constraintEqualTo(f.p(A::top)),
                 f.c(A::bottom).constraintEqualTo(f.p(A::bottom)) };
         },
            { 0, 0, 200, 100 }, "four edges fill the parent" },
        { [](const Family& f) {
             // Left is 0 + 40 and right is 200 - 40 = 160, so the width becomes 120. The negative
             // constant is what moves a trailing edge inwards.
             return ConstraintList { f.c(A::leading).constraintEqualTo(f.p(A::leading), 40),
                 f.c(A::trailing).constraintEqualTo(f.p(A::trailing), -40) };
         },
            { 40, 10, 120, 20 }, "leading and trailing margins set the width, the height stays" },
        { [](const Family& f) { return ConstraintList { f.c(A::centerY).constraintEqualTo(f.p(A::centerY)) }; },
            { 10, 40, 50, 20 }, "centre-Y alone moves the view and keeps its size" },
        { [](const Family& f) {
             // The parent's centre is at 100, and half of the new width is 30, so left is 70.
             // Using the old width of 50 would give 75.
             return ConstraintList { f.c(A::centerX).constraintEqualTo(f.p(A::centerX)),
                 f.c(A::width).constraintEqualToConstant(60) };
         },
            { 70, 10, 60, 20 }, "centre-X with a width" },
        { [](const Family& f) { return ConstraintList { f.c(A::right).constraintEqualTo(f.p(A::right), -5) }; },
            { 145, 10, 50, 20 }, "a right edge alone keeps the width" },
        { [](const Family& f) {
             // The sibling ends at 30 + 10 = 40, so top is 50. Bottom is 100 - 20 = 80, which
             // leaves a height of 30.
             return ConstraintList { f.c(A::top).constraintEqualTo(f.s(A::bottom), 10),
                 f.c(A::bottom).constraintEqualTo(f.p(A::bottom), -20) };
         },
            { 10, 50, 50, 30 }, "top spacing below a sibling and a bottom margin" },
        { [](const Family& f) {
             // The multiplier comes before the constant: 200 * 0.5 + 0 = 100. The second
             // constraint ties an edge to a centre, so left is 100 as well.
             return ConstraintList { f.c(A::width).constraintEqualTo(f.p(A::width), 0.5, 0),
                 f.c(A::left).constraintEqualTo(f.p(A::centerX)) };
         },
            { 100, 10, 100, 20 }, "a width as a share of the parent's" },
        { [](const Family& f) { return ConstraintList { f.p(A::right).constraintEqualTo(f.c(A::right), 30) }; },
            { 120, 10, 50, 20 }, "the view as the second item is solved for" },
        { [](const Family& f) {
             // All three have the same priority, so the list order decides: left 0 and right 200
             // already fix the axis, and the width of 30 has no effect.
             return ConstraintList { f.c(A::left).constraintEqualTo(f.p(A::left)),
                 f.c(A::right).constraintEqualTo(f.p(A::right)), f.c(A::width).constraintEqualToConstant(30) };
         },
            { 0, 10, 200, 20 }, "a third equality on an axis yields to the first two" },
        { [](const Family& f) { return ConstraintList { f.c(A::width).constraintGreaterThanOrEqualToConstant(80) }; },
            { 10, 10, 80, 20 }, "an unmet minimum width grows the view" },
        { [](const Family& f) { return ConstraintList { f.c(A::width).constraintLessThanOrEqualToConstant(80) }; },
            { 10, 10, 50, 20 }, "a met maximum leaves the view alone" },
        { [](const Family& f) {
             // The sibling's right edge is 20 + 40 = 60, so left must be at least 68. The child
             // starts at 10, and because its width is fixed, the gap is met by moving it, not by
             // shrinking it.
             return ConstraintList { f.c(A::width).constraintEqualToConstant(50),
                 f.c(A::left).constraintGreaterThanOrEqualTo(f.s(A::right), 8) };
         },
            { 68, 10, 50, 20 }, "a minimum gap to a sibling moves a view of fixed width" },
        { [](const Family& f) {
             // Left at 50 and right at 20 would make a width of -30. The width stops at 0 and the
             // left edge keeps its place.
             return ConstraintList { f.c(A::left).constraintEqualTo(f.p(A::left), 50),
                 f.c(A::right).constraintEqualTo(f.p(A::left), 20) };
         },
            { 50, 10, 0, 20 }, "crossed edges give an empty width, not a negative one" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.why);
        // Each row needs new views, since layout has changed the frames and the activated
        // constraints stay on the old ones.
        Family family;
        ASSERT_TRUE(ui::LayoutConstraint::activate(testCase.constraints(family)));
        family.parent->layoutIfNeeded();
        EXPECT_EQ(family.child->frame(), testCase.expected);
        EXPECT_EQ(family.sibling->frame(), (gfx::Rect { 20, 30, 40, 10 })) << "a view without constraints stays";
    }
}

TEST(LayoutConstraintTest, PriorityOrdersBeforeActivation)
{
    Family family;
    // The weaker constraint is listed first on purpose. If order alone decided, as it does between
    // equal priorities, the width would be 10.
    auto weak = family.c(A::width).constraintEqualToConstant(10);
    weak->setPriority(250);
    auto strong = family.c(A::width).constraintEqualToConstant(70);
    ASSERT_TRUE(ui::LayoutConstraint::activate({ weak, strong }));
    family.parent->layoutIfNeeded();
    EXPECT_EQ(family.child->frame().width(), 70);
}

TEST(LayoutConstraintTest, ActivationInstallsOnTheNearestCommonAncestor)
{
    Family family;
    // The width names only the child, so the child holds it. The edge links two siblings, so it
    // goes to their parent, the closest view above both.
    auto size = family.c(A::width).constraintEqualToConstant(10);
    auto edge = family.c(A::left).constraintEqualTo(family.s(A::left));
    ASSERT_TRUE(ui::LayoutConstraint::activate({ size, edge }));
    EXPECT_EQ(size->holder(), family.child);
    EXPECT_EQ(edge->holder(), family.parent);
    // A count of one also shows that the width constraint was not added to the parent as well.
    EXPECT_EQ(family.parent->constraints().size(), 1u);

    edge->deactivate();
    EXPECT_FALSE(edge->isActive());
    EXPECT_TRUE(family.parent->constraints().empty());

    // This view has no superview, so it shares no ancestor with the child and there is nowhere to
    // install the constraint. Activation reports an error and leaves the constraint inactive.
    auto stranger = ui::View::create({ 0, 0, 5, 5 });
    auto unrelated = family.c(A::left).constraintEqualTo(ui::anchor(stranger, A::left));
    auto result = unrelated->activate();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, pf::ErrorCode::invalidArgument);
    EXPECT_FALSE(unrelated->isActive());
}

TEST(LayoutConstraintTest, ChangingAConstantSchedulesALayoutPass)
{
    auto window = ui::Window::create({ 300, 200 }, 1);
    auto root = ui::View::create({ 0, 0, 300, 200 });
    window->setRootView(root);
    auto child = ui::View::create({ 0, 0, 20, 20 });
    root->addSubview(child);
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto top = ui::anchor(child, A::top).constraintEqualTo(ui::anchor(root, A::top), 10);
    ASSERT_TRUE(top->activate());
    window->layoutPass();
    EXPECT_EQ(child->frame().minY(), 10);

    // Rendering uses up the pending frame request. Without this step the later check could not
    // tell that the changed constant asked for the new frame.
    window->render();
    EXPECT_FALSE(window->needsFrame());
    top->setConstant(60);
    EXPECT_TRUE(window->needsFrame());
    window->layoutPass();
    EXPECT_EQ(child->frame().minY(), 60);

    // The child still opts out of mask translation here, yet with no active constraint left, a
    // frame set by hand must survive the layout pass.
    top->deactivate();
    child->setFrame({ 5, 5, 20, 20 });
    window->layoutPass();
    EXPECT_EQ(child->frame(), (gfx::Rect { 5, 5, 20, 20 })) << "without constraints the frame places it again";
}

TEST(LayoutConstraintTest, ConstrainedViewsFollowTheirParentsSizeAndNotTheirMasks)
{
    Family family;
    // The mask is there to be ignored. If it still applied, the child would widen as the parent
    // grows from 200 to 300. Instead the right edge follows to 300, the width stays 50, and left
    // becomes 250.
    family.child->setAutoresizingMask(ui::flexibleWidth);
    ASSERT_TRUE(ui::LayoutConstraint::activate({ family.c(A::right).constraintEqualTo(family.p(A::right)) }));
    // Laying out once at the old width settles the child at 150, so the second pass has to move it
    // again.
    family.parent->layoutIfNeeded();
    family.parent->setFrame({ 0, 0, 300, 100 });
    family.parent->layoutIfNeeded();
    EXPECT_EQ(family.child->frame(), (gfx::Rect { 250, 10, 50, 20 }));
}

TEST(LayoutConstraintTest, SafeAreaPinningFollowsTheWindowsInsets)
{
    // Going by the expected frames, the third inset value is the bottom (10) and the fourth the
    // right (30).
    auto window = ui::Window::create({ 400, 300 }, 2, { 20, 44, 10, 30 });
    auto root = ui::View::create();
    window->setRootView(root);
    auto container = ui::View::create({ 0, 100, 400, 200 });
    root->addSubview(container);
    auto pinned = ui::View::create({ 0, 0, 50, 50 });
    container->addSubview(pinned);
    pinned->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The extra true takes the edge from the container's safe area instead of its bounds. The
    // pinned view itself uses plain edges.
    ASSERT_TRUE(ui::LayoutConstraint::activate({
        ui::anchor(pinned, A::right).constraintEqualTo(ui::anchor(container, A::right, true), -8),
        ui::anchor(pinned, A::bottom).constraintEqualTo(ui::anchor(container, A::bottom, true)),
        ui::anchor(pinned, A::top).constraintEqualTo(ui::anchor(container, A::top, true)),
    }));
    window->layoutPass();
    // The container reaches the window's bottom, so only the bottom inset covers it; it starts below the top inset.
    EXPECT_EQ(pinned->frame(), (gfx::Rect { 400 - 30 - 8 - 50, 0, 50, 190 }));

    // New insets alone must lead to a new layout. The usable area now ends at 260, giving a height
    // of 160, and with no right inset only the margin of 8 remains.
    window->setSafeAreaInsets({ 0, 0, 40, 0 });
    window->layoutPass();
    EXPECT_EQ(pinned->frame(), (gfx::Rect { 400 - 8 - 50, 0, 50, 160 }));

    // Out of the window, the container is no longer reached by the window's pass, so it is marked
    // and laid out directly.
    container->removeFromSuperview();
    container->setNeedsLayout();
    container->layoutIfNeeded();
    EXPECT_EQ(pinned->frame(), (gfx::Rect { 400 - 8 - 50, 0, 50, 200 })) << "outside a window the guide is the bounds";
}

TEST(LayoutConstraintTest, SiblingsResolveInOrderAndTheDescriptionReadsOut)
{
    Family family;
    // Family leaves the sibling placed by its frame, so it has to opt in here before its own top
    // constraint can place it.
    family.sibling->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The sibling is placed first (it is the earlier subview), so the child sees its new bottom.
    ASSERT_TRUE(ui::LayoutConstraint::activate({
        family.s(A::top).constraintEqualTo(family.p(A::top), 20),
        family.c(A::top).constraintEqualTo(family.s(A::bottom), 10),
    }));
    family.parent->layoutIfNeeded();
    EXPECT_EQ(family.sibling->frame().minY(), 20);
    // The sibling's new bottom is 20 + 10 = 30, so the child lands at 40. The old bottom of 40
    // would have put it at 50.
    EXPECT_EQ(family.child->frame().minY(), 40);

    // This constraint is never activated, so the description has to work without a holder. Only
    // its end is compared.
    auto width = family.c(A::width).constraintEqualToConstant(120);
    width->setIdentifier("card");
    EXPECT_NE(width->description().find(".width == 120 (card)"), std::string::npos) << width->description();
}

TEST(LayoutConstraintTest, AContainerFitsTheContentPinnedToItsEdges)
{
    // A card 300 wide whose title and field stack from its top, the field 20 above its bottom.
    auto card = ui::View::create({ 0, 0, 10, 10 });
    // The title gets no height constraint, so its own height of 18 has to count in the card's
    // size.
    auto title = ui::View::create({ 0, 0, 250, 18 });
    auto field = ui::View::create({ 0, 0, 260, 40 });
    card->addSubview(title);
    card->addSubview(field);
    for (auto& view : { title, field })
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    ASSERT_TRUE(ui::LayoutConstraint::activate({
        ui::anchor(card, A::width).constraintEqualToConstant(300),
        ui::anchor(field, A::height).constraintEqualToConstant(40),
        ui::anchor(title, A::top).constraintEqualTo(ui::anchor(card, A::top), 20),
        ui::anchor(field, A::top).constraintEqualTo(ui::anchor(title, A::bottom), 10),
        ui::anchor(field, A::bottom).constraintEqualTo(ui::anchor(card, A::bottom), -20),
    }));
    // No layout has run, and the card's own frame is still 10 by 10, so the size must come from
    // the constraints: 300 wide and 108 high.
    EXPECT_EQ(ui::fittingSize(*card), (gfx::Size { 300, 20 + 18 + 10 + 40 + 20 }));

    auto loose = ui::View::create({ 0, 0, 70, 30 });
    EXPECT_EQ(ui::fittingSize(*loose), (gfx::Size { 70, 30 })) << "without constraints its own size";
}
