/*
 * Checks views in small windows: their geometry, subview tree, hit testing, layout, drawing,
 * touches and gestures. Windows are driven by explicit calls for layout, rendering, time and
 * input, so a test decides when each happens. Small subclasses count layouts, record touch phases
 * or paint a known pattern, which makes visible what the base class does with them. Drawing is
 * judged by reading pixels back and comparing them with named colours, with coverage worked out
 * from the frame, or with a second painting of the same shape.
 */
#include "platform/ui/View.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Records what reaches it: how often it was laid out, and the touch phases in order. Moves are not
// recorded, so a finger that wanders and lifts leaves just began and ended.
class CountingView : public ui::View {
public:
    static std::shared_ptr<CountingView> create(gfx::Rect frame)
    {
        return std::shared_ptr<CountingView>(new CountingView(frame));
    }
    int layouts = 0;
    std::function<void()> onLayout; // Run from each layout.
    std::vector<ui::TouchPhase> phases;

    void touchesBegan(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::began); }
    void touchesEnded(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::ended); }
    void touchesCancelled(const std::vector<ui::Touch>&) override { phases.push_back(ui::TouchPhase::cancelled); }

protected:
    using View::View;
    void layoutSubviews() override
    {
        // The layout is counted before the callback runs, so a callback that asks for more layout
        // cannot hide this one. The check is needed because calling an empty std::function throws.
        ++layouts;
        if (onLayout)
            onLayout();
    }
};

// A view whose drawing is a checkerboard of the window's pixels, black and white, filling its bounds exactly: the
// last column and row cover only the part of a pixel the bounds reach into.
class CheckerView : public ui::View {
public:
    static std::shared_ptr<CheckerView> create(gfx::Rect frame)
    {
        return std::shared_ptr<CheckerView>(new CheckerView(frame));
    }

protected:
    using View::View;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect area) override
    {
        // Each square drawn once, none over another, so a part-covered one is its colour at that coverage.
        double pixel = 1 / context.baseScale();
        // The squares are sorted by whether i + j is even or odd. The even ones are painted white,
        // so the top left square is white, which the test's expected pattern relies on.
        gfx::BezierPath squares[2];
        for (int j = 0; j * pixel < area.height(); ++j) {
            for (int i = 0; i * pixel < area.width(); ++i) {
                double x = i * pixel, y = j * pixel;
                // The minimum cuts the last column and row to the area. At scale 2 a pixel is 0.5
                // points, so an area 20.3 wide gets 41 columns, and the last starts at 20 and is
                // 0.3 wide.
                squares[(i + j) % 2].append(gfx::BezierPath::rect(
                    { x, y, std::min(pixel, area.width() - x), std::min(pixel, area.height() - y) }));
            }
        }
        context.setFillColor(gfx::Color::white());
        context.fillPath(squares[0]);
        context.setFillColor(gfx::Color::black());
        context.fillPath(squares[1]);
    }
};

}

TEST(ViewTest, AViewsCachedDrawingLandsOnTheWindowsPixelsUnresampled)
{
    // Wherever the view lies, its drawing shows pixel for pixel from the nearest whole pixel: no checker square is
    // blended with its neighbour, the partly covered last column and row show the window through as much as they
    // leave, and nothing lies beyond.
    struct Case {
        double scale;
        gfx::Rect frame;
        const char* why;
    };
    const Case cases[] = {
        { 2, { 10, 5, 20.3, 10.7 }, "on whole pixels, a size of no whole pixels" },
        { 2, { 10.2, 5.3, 20.3, 10.7 }, "between pixels" },
        { 2, { 10.4, 5.15, 20, 10 }, "between pixels, a size of whole pixels" },
        { 1554.0 / 1180, { 7.1, 3.9, 15.2, 8.45 }, "a scale that is no whole number" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto window = ui::Window::create({ 40, 20 }, c.scale);
        window->setBackgroundColor(gfx::Color::pureRed());
        window->setRootView(ui::View::create());
        window->rootView()->addSubview(CheckerView::create(c.frame));
        auto image = window->render();

        const double s = c.scale;
        // The drawing is expected from the nearest whole pixel: a frame at 10.2, 5.3 at scale 2
        // lies at 20.4, 10.6 in pixels, so left is 20 and top is 11.
        const int left = int(std::lround(c.frame.minX() * s)), top = int(std::lround(c.frame.minY() * s));
        // The count includes a partly covered last pixel: 20.3 points at scale 2 are 40.6 pixels,
        // so there are 41 columns and lastColumn is 0.6. Taking off 1e-9 keeps a product that
        // lands a hair above a whole number from adding an empty column.
        const int columns = int(std::ceil(c.frame.width() * s - 1e-9)),
                  rows = int(std::ceil(c.frame.height() * s - 1e-9));
        const double lastColumn = c.frame.width() * s - (columns - 1), lastRow = c.frame.height() * s - (rows - 1);
        int wrong = 0;
        // The window's own last column and row may be part-covered pixels too: left out.
        for (int y = 0; y < int(20 * s); ++y) {
            for (int x = 0; x < int(40 * s); ++x) {
                int i = x - left, j = y - top;
                double expected = 0, covered = 0; // The checker's grey and how much of the pixel it covers.
                if (i >= 0 && i < columns && j >= 0 && j < rows) {
                    expected = (i + j) % 2 == 0 ? 1 : 0;
                    // The corner pixel is cut both ways, so its two shares are multiplied.
                    covered = (i == columns - 1 ? lastColumn : 1) * (j == rows - 1 ? lastRow : 1);
                }
                gfx::Color pixel = image.pixelColor(x, y);
                // The window behind is red, so what the checker leaves uncovered adds to red
                // alone. A black square over 0.6 of a pixel must give red 0.4 and green 0; a white
                // one gives red 1 and green 0.6.
                bool right = std::fabs(pixel.red() - (covered * expected + 1 - covered)) < 3.0 / 255
                    && std::fabs(pixel.green() - covered * expected) < 3.0 / 255;
                // Only the first three wrong pixels are described, but the count goes on for the
                // rest, since wrong++ runs whenever the pixel is not right.
                if (!right && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << pixel.red() << " " << pixel.green()
                                  << ", the checker's " << expected << " over " << covered << " of it";
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ViewTest, FrameFollowsCenterBoundsAndTransform)
{
    auto view = ui::View::create({ 10, 20, 100, 50 });
    EXPECT_EQ(view->center(), (gfx::Point { 60, 45 }));
    EXPECT_EQ(view->bounds(), (gfx::Rect { 0, 0, 100, 50 }));
    view->setTransform(gfx::AffineTransform::scaling(2, 2));
    // The transform works about the centre, which stays at 60, 45. The doubled size of 200 by 100
    // therefore starts at 60 - 100 = -40 and 45 - 50 = -5, while the bounds keep the size before
    // scaling.
    EXPECT_EQ(view->frame(), (gfx::Rect { -40, -5, 200, 100 }));
    EXPECT_EQ(view->bounds().size, (gfx::Size { 100, 50 }));
}

TEST(ViewTest, ReAddingMovesToFrontAndRemovalDetaches)
{
    auto parent = ui::View::create({ 0, 0, 100, 100 });
    auto a = ui::View::create();
    auto b = ui::View::create();
    parent->addSubview(a);
    parent->addSubview(b);
    // A view that is already a child must be moved and not listed twice: the size stays 2 and the
    // view goes to the end of the list, which is the front.
    parent->addSubview(a);
    ASSERT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(parent->subviews().back(), a);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(parent->subviews().size(), 1u);
}

namespace {

// A view that makes its own subview as it is made, before anything owns it (a map with its credits line, say).
class MadeWithASubview : public ui::View {
public:
    static std::shared_ptr<MadeWithASubview> create()
    {
        return std::shared_ptr<MadeWithASubview>(new MadeWithASubview);
    }
    // Members are initialised before the constructor's body runs, so the body can already colour
    // this view and add it.
    std::shared_ptr<ui::View> inner = ui::View::create({ 10, 10, 30, 20 });

private:
    MadeWithASubview()
        : View({ 100, 50, 80, 60 })
    {
        inner->setBackgroundColor(gfx::Color::white());
        // No shared pointer owns this object until create() wraps it, so shared_from_this cannot
        // work at this point. The link from the subview to its parent must still hold afterwards,
        // which the test reads through superview().
        addSubview(inner);
    }
};

}

TEST(ViewTest, ASubviewAddedAsItsParentIsMadeKnowsItsParentAndIsRedrawnWhenItChanges)
{
    auto window = ui::Window::create({ 320, 240 }, 1);
    window->setTracksDamage(true);
    auto root = ui::View::create();
    window->setRootView(root);
    auto made = MadeWithASubview::create();
    root->addSubview(made);
    EXPECT_EQ(made->inner->superview(), made);
    // With a null target the result is in the window's coordinates: 100 + 10 across and 50 + 10
    // down. The same rectangle is expected in the repainted area below.
    EXPECT_EQ(made->inner->convertRectTo(made->inner->bounds(), nullptr), (gfx::Rect { 110, 60, 30, 20 }));
    (void)window->render(); // discard: the first frame, drawn whole
    made->inner->setBackgroundColor(gfx::Color::rgba(1, 0, 0));
    ASSERT_TRUE(window->needsFrame()) << "the change asks the window for a frame";
    auto frame = window->render();
    EXPECT_TRUE(window->lastRepaintedArea().contains({ 110, 60, 30, 20 })) << window->lastRepaintedArea();
    auto shown = frame.pixelColor(120, 70);
    EXPECT_GT(shown.red(), 0.9);
    EXPECT_LT(shown.green(), 0.1) << "the window shows the subview's new colour";
}

TEST(ViewTest, HitTestSkipsHiddenTransparentAndNonInteractiveSubviews)
{
    auto window = ui::Window::create({ 200, 200 }, 2);
    auto root = ui::View::create({ 0, 0, 200, 200 });
    window->setRootView(root);
    auto back = ui::View::create({ 0, 0, 100, 100 });
    auto front = ui::View::create({ 0, 0, 100, 100 });
    root->addSubview(back);
    root->addSubview(front);
    auto child = ui::View::create({ 90, 90, 50, 50 }); // Sticks out of its parent.
    back->addSubview(child);

    EXPECT_EQ(window->hitTest({ 10, 10 }), front);
    front->setHidden(true);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    front->setHidden(false);
    // Hit testing already passes over a view that is nearly transparent: 0.005 is above zero, yet
    // the view behind it gets the hit.
    front->setAlpha(0.005);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    front->setAlpha(1);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest({ 10, 10 }), back);
    // The front view is still non-interactive here, so the search reaches the back view and its
    // child. The child spans 90 to 140, but only the part up to 100 lies inside its parent: 95
    // hits the child, and 120 falls through to the root.
    EXPECT_EQ(window->hitTest({ 95, 95 }), child);
    EXPECT_EQ(window->hitTest({ 120, 120 }), root) << "a child outside its parent's bounds is not hittable";
}

TEST(ViewTest, LayoutRunsOnlyOnItsTriggers)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = CountingView::create({ 0, 0, 100, 100 });
    window->addSubview(view);
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "first attachment";
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "nothing changed";
    view->setCenter({ 80, 80 });
    window->layoutPass();
    EXPECT_EQ(view->layouts, 1) << "moving is no trigger";
    // This call changes both the place and the size. As the move before it caused no layout, the
    // one counted here comes from the width going from 100 to 120.
    view->setFrame({ 0, 0, 120, 100 });
    window->layoutPass();
    EXPECT_EQ(view->layouts, 2) << "a new bounds size";
    view->setNeedsLayout();
    view->setNeedsLayout();
    window->layoutPass();
    EXPECT_EQ(view->layouts, 3) << "requests coalesce";
}

TEST(ViewTest, TheWindowsPassLaysOutEveryViewThatAsksWhereverItIs)
{
    // Three levels under the window, with a sibling beside each; the pass skips what asked for nothing, so each
    // way of asking must reach it.
    struct Case {
        const char* name;
        std::function<void(CountingView& top, CountingView& middle, CountingView& deep, ui::Window&)> ask;
        // These are the layouts each view must gain in the pass after ask has run, not totals, as
        // the first attachment has already laid them all out.
        int top, middle, deep;
    };
    const Case cases[] = {
        { "a deep view asks",
            [](CountingView&, CountingView&, CountingView& deep, ui::Window&) { deep.setNeedsLayout(); }, 0, 0, 1 },
        { "a deep view is taken out, asks, and is put back",
            [](CountingView&, CountingView& middle, CountingView& deep, ui::Window&) {
                // The callback gets a plain reference, while addSubview takes a shared pointer, so
                // one is made from the view itself. It also keeps the view alive while it has no
                // parent.
                auto keep = deep.shared_from_this();
                deep.removeFromSuperview();
                deep.setNeedsLayout();
                middle.addSubview(keep);
            },
            0, 0, 1 },
        { "a deep view's layout asks for its top's",
            [](CountingView& top, CountingView&, CountingView& deep, ui::Window&) {
                deep.setNeedsLayout();
                // The request comes from inside the pass, for a view above the one being laid out.
                // The same pass must go back up for it, as the test runs no other before it
                // counts.
                deep.onLayout = [&top] { top.setNeedsLayout(); };
            },
            1, 0, 1 },
        { "the top's layout asks for the deep view's",
            [](CountingView& top, CountingView&, CountingView& deep, ui::Window&) {
                top.setNeedsLayout();
                // The opposite direction: the deep view has asked for nothing when the pass
                // starts, and only its top's layout makes it due. The middle view between them
                // must be passed through without being laid out itself.
                top.onLayout = [&deep] { deep.setNeedsLayout(); };
            },
            1, 0, 1 },
        { "the top's layout adds a view under the middle one",
            [](CountingView& top, CountingView& middle, CountingView&, ui::Window&) {
                top.setNeedsLayout();
                top.onLayout = [&middle] { middle.addSubview(CountingView::create({ 0, 0, 5, 5 })); };
            },
            1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ui::Window::create({ 300, 300 }, 1);
        auto top = CountingView::create({ 0, 0, 200, 200 });
        auto middle = CountingView::create({ 0, 0, 100, 100 });
        auto deep = CountingView::create({ 0, 0, 50, 50 });
        std::vector<std::shared_ptr<CountingView>> besides;
        // The siblings go in before the chain of three is joined up, so each parent holds its
        // sibling first. They must end with the one layout of their first attachment, which shows
        // that a request does not spread sideways.
        for (auto* parent : { static_cast<ui::View*>(window.get()), static_cast<ui::View*>(top.get()),
                 static_cast<ui::View*>(middle.get()) }) {
            besides.push_back(CountingView::create({ 0, 0, 10, 10 }));
            parent->addSubview(besides.back());
        }
        window->addSubview(top);
        top->addSubview(middle);
        middle->addSubview(deep);
        window->layoutPass();
        ASSERT_EQ(deep->layouts, 1) << "first attachment";
        int before[] = { top->layouts, middle->layouts, deep->layouts };
        c.ask(*top, *middle, *deep, *window);
        window->layoutPass();
        // The callbacks hold plain references to other views of this case. Clearing them means
        // that a later layout cannot call into a view that is already gone.
        top->onLayout = {};
        deep->onLayout = {};
        EXPECT_EQ(top->layouts - before[0], c.top);
        EXPECT_EQ(middle->layouts - before[1], c.middle);
        EXPECT_EQ(deep->layouts - before[2], c.deep);
        // The middle view normally has two children, its sibling and the deep view. A third is
        // there only in the case that adds one, always a CountingView at the end of the list, so
        // the cast holds.
        if (middle->subviews().size() > 2) {
            auto* added = static_cast<CountingView*>(middle->subviews().back().get());
            EXPECT_EQ(added->layouts, 1) << "a view added during the pass is laid out in it";
        }
        for (const auto& beside : besides)
            EXPECT_EQ(beside->layouts, 1) << "a view beside them that asked for nothing";
        // A view that asked during the pass must not be left marked, or the next pass would lay it
        // out again for nothing.
        EXPECT_FALSE(deep->needsLayout());
        EXPECT_FALSE(top->needsLayout());
    }
}

TEST(ViewTest, AutoresizingFollowsTheSuperview)
{
    auto parent = ui::View::create({ 0, 0, 100, 100 });
    auto fill = ui::View::create({ 10, 10, 80, 80 });
    fill->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    auto pinned = ui::View::create({ 80, 0, 20, 20 });
    pinned->setAutoresizingMask(ui::flexibleLeftMargin);
    parent->addSubview(fill);
    parent->addSubview(pinned);
    parent->setFrame({ 0, 0, 200, 150 });
    // The parent grows by 100 across and 50 down. Margins that are not flexible stay as they were,
    // so the fill view takes the growth into its size: 80 + 100 and 80 + 50. The pinned view has
    // only its left margin free, so it keeps its size and moves from 80 to 180.
    EXPECT_EQ(fill->frame(), (gfx::Rect { 10, 10, 180, 130 }));
    EXPECT_EQ(pinned->frame(), (gfx::Rect { 180, 0, 20, 20 }));
}

TEST(ViewTest, RenderDrawsBackgroundsCornersClippingAndBorders)
{
    auto window = ui::Window::create({ 100, 100 }, 2);
    window->setBackgroundColor(gfx::Color::white());
    auto card = ui::View::create({ 10, 10, 60, 60 });
    card->setBackgroundColor(gfx::Color::pureRed());
    card->setCornerRadius(20);
    card->setClipsToBounds(true);
    auto inner = ui::View::create({ 30, 30, 60, 60 });
    inner->setBackgroundColor(gfx::Color::pureBlue());
    card->addSubview(inner);
    auto framed = ui::View::create({ 75, 75, 20, 20 });
    framed->setBorderWidth(2);
    framed->setBorderColor(gfx::Color::black());
    window->addSubview(card);
    window->addSubview(framed);

    auto image = window->render();
    ASSERT_EQ(image.pixelWidth(), 200);
    struct Case {
        int x, y;
        gfx::Color expected;
        const char* why;
    };
    // Places are in pixels, written as 2 times the point. The card's corner arc has its centre at
    // 30, 30 and a radius of 20; the point 12, 12 is about 25.5 away, so the window shows there.
    // The inner view would reach to 100, but the card ends at 70, so 72 must be white. The border
    // covers 75 to 77, which is pixels 150 to 153, and 151 lies within it.
    const Case cases[] = {
        { 5, 5, gfx::Color::white(), "window background" },
        { 2 * 40, 2 * 20, gfx::Color::pureRed(), "card background" },
        { 2 * 12, 2 * 12, gfx::Color::white(), "outside the rounded corner" },
        { 2 * 60, 2 * 60, gfx::Color::pureBlue(), "inner child inside the card" },
        { 2 * 72, 2 * 72, gfx::Color::white(), "inner child clipped by the card" },
        { 2 * 75 + 1, 2 * 85, gfx::Color::black(), "border on the left edge" },
        { 2 * 85, 2 * 85, gfx::Color::white(), "inside the border" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto pixel = image.pixelColor(c.x, c.y);
        EXPECT_NEAR(pixel.red(), c.expected.red(), 0.02);
        EXPECT_NEAR(pixel.green(), c.expected.green(), 0.02);
        EXPECT_NEAR(pixel.blue(), c.expected.blue(), 0.02);
    }
}

// A square border is painted strip by strip over its own pixels: the bytes must be those of the one stroke round the
// whole outline, over any background, at any scale and place, and under a clip of several rectangles.
TEST(ViewTest, ASquareBorderPaintsTheBytesOfOneStroke)
{
    enum class Turn { none, stretched, turned };
    struct Case {
        gfx::Point origin;
        gfx::Size size;
        double width;
        double cornerRadius;
        gfx::Color color;
        Turn turn;
        bool clipped;
        const char* why;
    };
    // Both colours are translucent, so a pixel painted twice, say where two strips meet in a
    // corner, would come out stronger than under a single stroke.
    const auto amber = gfx::Color::rgba(0.95, 0.6, 0.1, 0.55);
    const auto white = gfx::Color::rgba(1, 1, 1, 0.3);
    const Case cases[] = {
        { { 12, 9 }, { 120, 80 }, 1, 0, amber, Turn::none, false, "whole points" },
        { { 12.5, 9.5 }, { 120, 80 }, 1, 0, amber, Turn::none, false, "half points" },
        { { 12.37, 9.71 }, { 119.3, 80.45 }, 1, 0, white, Turn::none, false, "odd fractions" },
        { { 7.25, 11.125 }, { 100.6, 70.3 }, 1.5, 0, amber, Turn::none, true, "a wider line under a clip" },
        { { 3.3, 4.9 }, { 90.1, 60.7 }, 0.5, 0, white, Turn::none, true, "a hairline under a clip" },
        { { 10.1, 10.6 }, { 60.2, 50.9 }, 4, 1.5, amber, Turn::none, false, "a corner the line's half covers" },
        { { 10.3, 8.6 }, { 110, 70.2 }, 2, 0, amber, Turn::stretched, true, "a context stretched unevenly" },
        { { 30.3, 8.6 }, { 80, 60.2 }, 1, 0, white, Turn::turned, false, "a turned context" },
        { { 20.4, 20.2 }, { 3.1, 40 }, 1, 0, amber, Turn::none, false, "narrower than two strips" },
    };
    const double scales[] = { 1, 1.5, 2, 1554.0 / 1180 };
    constexpr int width = 320, height = 240, stride = width * 4;
    std::vector<std::uint8_t> noise(std::size_t(stride) * height);
    // The seed is fixed, so each run blends over the same background and a failure can be
    // repeated. The unsigned arithmetic wraps round by definition.
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < noise.size(); i += 4) {
        seed = seed * 1664525 + 1013904223;
        std::uint8_t alpha = std::uint8_t(seed >> 24);
        // Each colour channel is scaled by the pixel's alpha and so cannot exceed it, as
        // premultiplied pixels require.
        for (int channel = 0; channel < 3; ++channel)
            noise[i + channel] = std::uint8_t(((seed >> (channel * 7)) & 0xff) * alpha / 255);
        noise[i + 3] = alpha;
    }
    for (double scale : scales) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.why << " at scale " << scale);
            // A repaint's clip: rectangles of whole pixels side by side.
            const gfx::Rect clipPixels[] = { { 0, 0, 60, 200 }, { 60, 30, 150, 41 }, { 70, 90, 120, 60 } };
            // Each painting starts from its own copy of the noise, so the two results differ only
            // by what was drawn. The clip is set before the context is moved, stretched or turned,
            // so its rectangles stay on whole pixels; dividing by the scale undoes the scale the
            // context applies.
            auto paint = [&](bool clipped, const std::function<void(gfx::GraphicsContext&)>& draw) {
                std::vector<std::uint8_t> pixels = noise;
                auto context = gfx::GraphicsContext::forPixels(pixels.data(), width, height, stride, scale);
                if (clipped) {
                    gfx::BezierPath clip;
                    for (const auto& r : clipPixels)
                        clip.append(gfx::BezierPath::rect(
                            { r.minX() / scale, r.minY() / scale, r.width() / scale, r.height() / scale }));
                    context->clipToPath(clip);
                }
                context->translate(c.origin.x, c.origin.y);
                if (c.turn == Turn::stretched)
                    context->scale(1.3, 0.8);
                else if (c.turn == Turn::turned)
                    context->rotate(0.3);
                draw(*context);
                return pixels;
            };
            auto view = ui::View::create({ { 0, 0 }, c.size });
            view->setBorderWidth(c.width);
            view->setBorderColor(c.color);
            view->setCornerRadius(c.cornerRadius);
            auto strips
                = paint(c.clipped, [&](gfx::GraphicsContext& context) { view->renderInContext(context, scale); });
            // The single stroke as it paints unclipped, kept within the clip (through a clip of several rectangles
            // it rounds its blending differently, by the clip's shape).
            auto stroke = paint(false, [&](gfx::GraphicsContext& context) {
                // A stroke lies half on each side of its path, so the outline is drawn in by half
                // the width to keep the line inside the view. For 120 by 80 and a width of 1, the
                // path is 119 by 79 and starts at 0.5, 0.5.
                auto outline = gfx::BezierPath::rect(gfx::Rect { { 0, 0 }, c.size }.insetBy(c.width / 2, c.width / 2));
                outline.setLineWidth(c.width);
                context.setStrokeColor(c.color);
                context.strokePath(outline);
            });
            // For clipped cases the background is put back wherever the clip would have stopped
            // the stroke. The clip's rectangles have whole-pixel edges, so testing a pixel's
            // centre settles it for the whole pixel. For the other cases the loop ends at once.
            for (int y = 0; c.clipped && y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    bool inside = std::any_of(std::begin(clipPixels), std::end(clipPixels), [&](const gfx::Rect& r) {
                        return r.contains(gfx::Point { x + 0.5, y + 0.5 });
                    });
                    if (!inside)
                        std::copy_n(noise.begin() + y * stride + x * 4, 4, stroke.begin() + y * stride + x * 4);
                }
            }
            // Without this, two paintings that both drew nothing would equal the noise and each
            // other, and the comparison would pass.
            ASSERT_NE(stroke, noise) << "the stroke painted nothing";
            // The offset of the first difference is turned back into a pixel: with 1280 bytes to a
            // row, byte 1300 is 20 bytes into row 1, which is pixel 5, 1.
            auto differs = std::mismatch(strips.begin(), strips.end(), stroke.begin());
            EXPECT_TRUE(differs.first == strips.end())
                << "first different byte at pixel (" << (differs.first - strips.begin()) % stride / 4 << ", "
                << (differs.first - strips.begin()) / stride << ")";
        }
    }
}

TEST(ViewTest, TouchGoesToTheViewHitAtTouchDown)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto view = CountingView::create({ 0, 0, 50, 50 });
    window->addSubview(view);
    window->touchDown(1, { 10, 10 });
    window->touchMove(1, { 150, 150 });
    window->touchUp(1, { 150, 150 });
    // The finger lifts at 150, 150, far outside the view's 50 by 50, and the view still gets the
    // end of the touch that began on it.
    EXPECT_EQ(view->phases, (std::vector { ui::TouchPhase::began, ui::TouchPhase::ended }));
}

TEST(GestureRecognizerTest, TapFiresOnceAndCancelsTheViewsTouch)
{
    auto window = ui::Window::create({ 200, 200 }, 1);
    auto view = CountingView::create({ 0, 0, 100, 100 });
    window->addSubview(view);
    auto tap = ui::TapGestureRecognizer::create();
    int taps = 0;
    tap->addAction([&](ui::GestureRecognizer&) { ++taps; });
    view->addGestureRecognizer(tap);
    window->tap({ 20, 20 });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(view->phases, (std::vector { ui::TouchPhase::began, ui::TouchPhase::cancelled }));
    // The finger moves 40 points but stays inside the view, so it is the distance that rules the
    // tap out, not leaving the view.
    window->touchDown(1, { 20, 20 });
    window->touchMove(1, { 60, 20 });
    window->touchUp(1, { 60, 20 });
    EXPECT_EQ(taps, 1) << "a finger that wandered is no tap";
}

TEST(GestureRecognizerTest, LongPressAndPanReportStatesInOrder)
{
    auto window = ui::Window::create({ 300, 300 }, 1);
    auto view = ui::View::create({ 0, 0, 300, 300 });
    window->addSubview(view);
    auto press = ui::LongPressGestureRecognizer::create();
    std::vector<ui::GestureState> pressStates;
    press->addAction([&](ui::GestureRecognizer& r) { pressStates.push_back(r.state()); });
    view->addGestureRecognizer(press);

    window->tick(1.0);
    window->touchDown(1, { 50, 50 });
    // The clock is set to a time, not moved on by one. The press began at 1.0, so this is 0.3 into
    // it and too early, while 1.5 makes it 0.5 and the recogniser reports that it began.
    window->tick(1.3);
    EXPECT_TRUE(pressStates.empty());
    window->tick(1.5);
    // Once the press has begun, even a move of 2 points is reported as a change.
    window->touchMove(1, { 52, 50 });
    window->touchUp(1, { 52, 50 });
    EXPECT_EQ(
        pressStates, (std::vector { ui::GestureState::began, ui::GestureState::changed, ui::GestureState::ended }));

    // The press recogniser goes first, so the second touch is seen by the pan recogniser alone.
    view->removeGestureRecognizer(press);
    auto pan = ui::PanGestureRecognizer::create();
    std::vector<ui::GestureState> panStates;
    gfx::Point last;
    pan->addAction([&](ui::GestureRecognizer& r) {
        panStates.push_back(r.state());
        last = static_cast<ui::PanGestureRecognizer&>(r).translation(view.get());
    });
    view->addGestureRecognizer(pan);
    window->touchDown(2, { 100, 100 });
    window->touchMove(2, { 104, 100 });
    window->touchMove(2, { 120, 100 });
    window->touchMove(2, { 140, 110 });
    window->touchUp(2, { 140, 110 });
    // The first move, 4 points, reports nothing. The second brings the distance to 20 and begins
    // the pan, and the third is the change.
    EXPECT_EQ(panStates, (std::vector { ui::GestureState::began, ui::GestureState::changed, ui::GestureState::ended }));
    // The translation counts from where the finger came down, not from where the pan was
    // recognised: 140 - 100 across and 110 - 100 down.
    EXPECT_EQ(last, (gfx::Point { 40, 10 }));
}
