/*
 * Exercises the free layout functions on bare views and windows, and the view base class that
 * reacts to device rotation. The layout tests compare whole frames before and after a parent
 * changes size, or after one helper follows another on the same view. The rotation test posts to
 * the process-wide notification centre, so it also depends on views dropping out of it when they
 * die.
 */
#include "app/ui/LayoutHelpers.h"

#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

// Counts calls of the resize hook instead of laying anything out, so a test can tell exactly how
// many notifications arrived.
class CountingResizeView : public orv::ResizeView {
public:
    static std::shared_ptr<CountingResizeView> create()
    {
        // The constructor is protected, which rules out make_shared. Observation starts after
        // construction, when the override of resizeEverything is in place and a shared_ptr owns
        // the view.
        auto view = std::shared_ptr<CountingResizeView>(new CountingResizeView());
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
    auto second = ui::View::create({ 0, 0, 0, 0 });
    auto full = ui::View::create({ 5, 5, 1, 1 });
    orv::svFixed(*parent, { fixed, second });
    orv::svFull(*parent, { full });
    ASSERT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(parent->subviews()[0], fixed) << "added in the order given";
    // svFull replaces the view's own frame of (5, 5, 1, 1) at once, before any layout pass.
    EXPECT_EQ(full->frame(), gfx::Rect(0, 0, 300, 200));

    parent->setFrame({ 0, 0, 400, 250 });
    // Subviews are checked after layout has run, since that is when they must match the parent's
    // new size.
    parent->layoutIfNeeded();
    EXPECT_EQ(fixed->frame().size, (gfx::Size { 120, 40 })) << "keeps exactly its size";
    EXPECT_EQ(second->frame().size, (gfx::Size { 0, 0 }));
    EXPECT_EQ(full->frame(), gfx::Rect(0, 0, 400, 250));

    auto loose = ui::View::create({ 0, 0, 5, 5 });
    orv::fillWithinParent(*loose);
    EXPECT_EQ(loose->frame(), gfx::Rect(0, 0, 5, 5)) << "nothing without a superview";
}

// The insets read top 10, left 40, bottom 20, right 30. The safe width is 400 - 40 - 30 = 330 and
// the safe height 300 - 10 - 20 = 270. The horizontal fill keeps y and height, and
// fixHeightAutoWidth ignores the insets, going back to x 0 and the full 400.
TEST(LayoutHelpersTest, SafeAreasAndHorizontalFills)
{
    auto window = ui::Window::create({ 400, 300 }, 1, { 10, 40, 20, 30 });
    auto view = ui::View::create({ 0, 50, 10, 24 });
    window->addSubview(view);
    orv::fillWithinSafeAreasHorizontally(*view);
    EXPECT_EQ(view->frame(), gfx::Rect(40, 50, 330, 24));
    orv::fixHeightAutoWidth(*view);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 50, 400, 24));
    orv::fillWithinSafeAreas(*view);
    EXPECT_EQ(view->frame(), gfx::Rect(40, 10, 330, 270));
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
    // A view comes before its own children and those before its next sibling; the root itself is
    // left out.
    EXPECT_EQ(orv::getAllSubviews(*root), (std::vector<std::shared_ptr<ui::View>> { a, a1, b }));
}

TEST(LayoutHelpersTest, ResizeViewsHearOrientationChangesWhileTheyLive)
{
    auto view = CountingResizeView::create();
    pf::NotificationCenter::defaultCenter().post(orv::deviceOrientationDidChangeNotification);
    EXPECT_EQ(view->resizes, 1);
    std::weak_ptr<CountingResizeView> weak = view;
    view.reset();
    // Expiry shows that observing holds no strong reference to the view, which would otherwise
    // keep it alive for good.
    EXPECT_TRUE(weak.expired());
    pf::NotificationCenter::defaultCenter().post(orv::deviceOrientationDidChangeNotification); // Nobody left to call.
}
