/*
 * Checks the layout of declarative views as numbers: how large a view becomes for a proposal and
 * where its leaves land. In the table tests a view and its proposal go through layOut, which
 * builds an element tree, measures it, places it and reads the leaf frames back from the UI views.
 * check then compares size and frames with the expected ones. Tests that can't name exact numbers,
 * such as those on text, call layOut or the element steps themselves and compare results with each
 * other.
 */
#include "platform/decl/ColorView.h"
#include "platform/decl/Element.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Grid.h"
#include "platform/decl/Image.h"
#include "platform/decl/ProgressView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/ui/View.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using decl::AnyView;
using decl::ColorView;
using decl::ProposedSize;

// The frame's child is the colour, which fills it, so the one leaf reported has the box's own
// rectangle.
AnyView box(double width, double height)
{
    return ColorView(gfx::Color::black()).frame(width, height);
}

// Has no size of its own: it takes what it is proposed, or 10 points along an axis where nothing
// is proposed. That makes it the probe for how a container divides its room.
AnyView fill()
{
    return ColorView(gfx::Color::black());
}

// Lays the view out for a proposal and gives the root's size and its leaves' frames in root space, depth first.
struct Laid {
    gfx::Size size;
    std::vector<gfx::Rect> leaves;
};

// A leaf is an element without children, not a particular kind of view, so an empty stack reports
// itself as one zero rectangle. Children are visited in order, which fixes the order of the
// expected frames in every table.
void collectLeaves(decl::Element& element, const ui::View& root, std::vector<gfx::Rect>& out)
{
    if (element.children().empty()) {
        auto& view = *element.uiView();
        out.push_back(view.convertRectTo(view.bounds(), &root));
        return;
    }
    for (auto& child : element.children())
        collectLeaves(*child, root, out);
}

Laid layOut(const AnyView& view, ProposedSize proposal)
{
    // The element tree lives only for this call. The result holds plain sizes and rectangles, so
    // it stays valid after the tree is gone.
    auto root = decl::Element::createRoot(view);
    decl::Element::beginLayoutPass();
    Laid laid;
    laid.size = root->sizeThatFits(proposal);
    // The root is placed at the size it chose, not at the proposal, so a 58 by 40 row proposed 200
    // by 100 is laid out in 58 by 40. Frames can be read only after this step.
    root->place(gfx::Rect({ 0, 0 }, laid.size));
    collectLeaves(*root, *root->uiView(), laid.leaves);
    return laid;
}

// One table row: what to lay out, the size expected for the root, and the leaf frames in
// depth-first order. The last field is the message shown when the row fails.
struct Case {
    AnyView view;
    ProposedSize proposal;
    gfx::Size size;
    std::vector<gfx::Rect> leaves;
    const char* why;
};

void check(const std::vector<Case>& cases)
{
    // The expectations don't stop the test, so one run reports each failing row, named by its
    // trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto laid = layOut(c.view, c.proposal);
        EXPECT_EQ(laid.size, c.size);
        EXPECT_EQ(laid.leaves, c.leaves);
    }
}

const ProposedSize wide { 200, 100 };

TEST(LayoutTest, StacksShareTheirRoomAndLineUpAcross)
{
    using namespace decl;
    // The default spacing is 8, so the first row is 20 + 8 + 30 = 58 wide and its shorter box
    // stands at (40 - 10) / 2 = 15. The spacer gets 200 - 20 - 30 - 2 * 8 = 134, and two fills
    // beside a fixed 50 get (200 - 50) / 2 = 75 each. In the priority pair the order of modifiers
    // decides: outermost, the priority gives that child its 120 first and leaves 80; inside the
    // frame it has no effect and both get 100. The empty view adds no second gap: 10 + 8 + 10 =
    // 28.
    check({
        { HStack({ box(20, 10), box(30, 40) }), wide, { 58, 40 }, { { 0, 15, 20, 10 }, { 28, 0, 30, 40 } },
            "a row is as tall as its tallest child, centred across, 8 apart" },
        { HStack(VerticalAlignment::top, 0, { box(20, 10), box(30, 40) }), wide, { 50, 40 },
            { { 0, 0, 20, 10 }, { 20, 0, 30, 40 } }, "top alignment without spacing" },
        { VStack(HorizontalAlignment::trailing, 4, { box(20, 10), box(30, 40) }), wide, { 30, 54 },
            { { 10, 0, 20, 10 }, { 0, 14, 30, 40 } }, "a column lines up trailing" },
        { HStack({ box(20, 10), Spacer(), box(30, 10) }), wide, { 200, 10 },
            { { 0, 0, 20, 10 }, { 28, 5, 134, 0 }, { 170, 0, 30, 10 } }, "a spacer takes what the others leave" },
        { HStack(VerticalAlignment::center, 0, { fill(), box(50, 10), fill() }), wide, { 200, 100 },
            { { 0, 0, 75, 100 }, { 75, 45, 50, 10 }, { 125, 0, 75, 100 } },
            "flexible children share equally what the fixed one leaves" },
        { HStack(VerticalAlignment::center, 0, { fill(), fill().layoutPriority(1).frame({ .maxWidth = 120 }) }), wide,
            { 200, 100 }, { { 0, 0, 100, 100 }, { 100, 0, 100, 100 } },
            "a priority on a wrapped view is not seen through the frame" },
        { HStack(VerticalAlignment::center, 0, { fill(), fill().frame({ .maxWidth = 120 }).layoutPriority(1) }), wide,
            { 200, 100 }, { { 0, 0, 80, 100 }, { 80, 0, 120, 100 } }, "the higher priority takes its room first" },
        { ZStack(Alignment::bottomTrailing, { box(50, 50), box(10, 20) }), wide, { 50, 50 },
            { { 0, 0, 50, 50 }, { 40, 30, 10, 20 } }, "a ZStack is its largest child, the rest aligned in it" },
        { VStack({}), wide, { 0, 0 }, { { 0, 0, 0, 0 } }, "an empty stack takes no room" },
        { VStack(HorizontalAlignment::leading, 0, { box(infinity, 10), box(-5, 10) }), wide, { infinity, 20 },
            { { 0, 0, 0, 10 }, { 0, 10, 0, 10 } }, "infinite and negative lengths give their views empty frames" },
        { HStack({ box(10, 10), EmptyView(), box(10, 10) }), wide, { 28, 10 }, { { 0, 0, 10, 10 }, { 18, 0, 10, 10 } },
            "an empty view among a stack's children takes neither room nor spacing" },
    });
}

TEST(LayoutTest, TextsThatFitSideBySideAreNeverBroken)
{
    using namespace decl;
    struct Row {
        AnyView view;
        const char* why;
    };
    std::vector<Row> rows {
        { HStack({ Text("My Project"), Text("Add Slug") }), "two texts of their own widths" },
        { HStack({ VStack(HorizontalAlignment::leading, 0, { Text("My Project"), Text("Sc. 1") }), Text("Add") }),
            "a column of texts beside a short one" },
        { HStack({ Text("A"), Text("Outlined"), Text("Filled in full") }), "three of very different widths" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Placed at its own chosen width, as a stack in a wider bar is, every text keeps one line.
        auto root = decl::Element::createRoot(row.view);
        decl::Element::beginLayoutPass();
        // With neither axis proposed, the row answers with its ideal size. Placing it at exactly
        // that size leaves no slack, so a child given even slightly less than its ideal width
        // would wrap.
        auto size = root->sizeThatFits({ std::nullopt, std::nullopt });
        root->place(gfx::Rect({ 0, 0 }, size));
        std::vector<gfx::Rect> leaves;
        collectLeaves(*root, *root->uiView(), leaves);
        // The last leaf's height serves as the measure of one line, so no font size is written
        // here. If it is 16 points, the limit is 25, which passes small differences but not a
        // second line at 32.
        for (const auto& leaf : leaves)
            EXPECT_LT(leaf.height(), 1.5 * leaves.back().height() + 1) << "no text wraps onto a second line";
        // Leaves of zero height would pass the loop above, so this makes sure that something was
        // measured.
        EXPECT_GT(size.width, 0);
    }
}

TEST(LayoutTest, FramesPaddingAndFixedSize)
{
    using namespace decl;
    // Frames centre their child unless told otherwise: in the infinite width it stands at (200 -
    // 20) / 2 = 90, in the 60 by 30 minimum at (20, 10). The ratio of 4 gives 200 / 4 = 50 in
    // height, since filling the height of 100 would need a width of 400. The ratio of 1 in fill
    // mode takes the larger side, 200, and so exceeds the proposed height. Padding of -2 widens
    // the background to 20 + 4 by 10 + 4 from (-2, -2), while the view's own size stays 20 by 10.
    // Backgrounds come before the view among the leaves, overlays after it.
    check({
        { box(20, 10).padding(5), wide, { 30, 20 }, { { 5, 5, 20, 10 } }, "padding on every edge" },
        { box(20, 10).padding(edgeLeading | edgeTop, 3), wide, { 23, 13 }, { { 3, 3, 20, 10 } },
            "padding on chosen edges" },
        { fill().padding(10), wide, { 200, 100 }, { { 10, 10, 180, 80 } }, "padding shrinks the proposal" },
        { box(20, 10).frame(100, 50, Alignment::topLeading), wide, { 100, 50 }, { { 0, 0, 20, 10 } },
            "a fixed frame places its child by the alignment" },
        { box(20, 10).frame(std::nullopt, 50), wide, { 20, 50 }, { { 0, 20, 20, 10 } },
            "a frame fixed on one axis follows the child on the other" },
        { box(20, 10).frame({ .maxWidth = infinity }), wide, { 200, 10 }, { { 90, 0, 20, 10 } },
            "an infinite maximum takes the whole proposal" },
        { box(20, 10).frame({ .maxWidth = infinity }, Alignment::leading), wide, { 200, 10 }, { { 0, 0, 20, 10 } },
            "and places by the alignment" },
        { box(20, 10).frame({ .minWidth = 60, .minHeight = 30 }), wide, { 60, 30 }, { { 20, 10, 20, 10 } },
            "a minimum larger than the child" },
        { fill().frame({ .maxWidth = 50, .maxHeight = 40 }), wide, { 50, 40 }, { { 0, 0, 50, 40 } },
            "a maximum clamps a flexible child" },
        { fill().frame({ .minWidth = 300 }), wide, { 300, 100 }, { { 0, 0, 300, 100 } },
            "a minimum beyond the proposal wins" },
        { fill().fixedSize(), wide, { 10, 10 }, { { 0, 0, 10, 10 } }, "fixed size asks for the ideal size" },
        { fill().fixedSize(axisVertical), wide, { 200, 10 }, { { 0, 0, 200, 10 } }, "on one axis only" },
        { fill(), ProposedSize::unspecified(), { 10, 10 }, { { 0, 0, 10, 10 } },
            "a colour proposed nothing takes its ideal 10 points" },
        { fill().aspectRatio(2), wide, { 200, 100 }, { { 0, 0, 200, 100 } }, "an aspect ratio that just fits" },
        { fill().aspectRatio(4), wide, { 200, 50 }, { { 0, 0, 200, 50 } }, "a wide ratio is bound by the width" },
        { fill().aspectRatio(1, ContentMode::fill), wide, { 200, 200 }, { { 0, 0, 200, 200 } },
            "fill covers the proposal" },
        { box(20, 10).background(fill().padding(-2)), wide, { 20, 10 }, { { -2, -2, 24, 14 }, { 0, 0, 20, 10 } },
            "a background is proposed the view's size and may reach out of it" },
        { box(20, 10).overlay(box(4, 4), Alignment::topTrailing), wide, { 20, 10 },
            { { 0, 0, 20, 10 }, { 16, 0, 4, 4 } }, "an overlay placed by its alignment" },
    });
}

TEST(LayoutTest, GroupsAndForEachJoinTheirStack)
{
    using namespace decl;
    // The numbers serve both as ids and as box widths, so they are kept distinct.
    std::vector<int> widths { 10, 20, 30 };
    // With no spacing the row's boxes start at 0, 5, 5 + 10 = 15 and 15 + 20 = 35, and end at 65.
    // The column's start at 0, 5 and 5 + 6 = 11, and end at 18. A container that nested its
    // children as a single view would give other frames.
    check({
        { HStack(VerticalAlignment::top, 0,
              { box(5, 5),
                  ForEach(
                      widths, [](int w) { return w; }, [](int w) { return box(w, 5); }) }),
            wide, { 65, 5 }, { { 0, 0, 5, 5 }, { 5, 0, 10, 5 }, { 15, 0, 20, 5 }, { 35, 0, 30, 5 } },
            "a ForEach's views are the stack's children" },
        { VStack(HorizontalAlignment::leading, 0, { Group({ box(5, 5), box(6, 6) }), box(7, 7) }), wide, { 7, 18 },
            { { 0, 0, 5, 5 }, { 0, 5, 6, 6 }, { 0, 11, 7, 7 } }, "so are a group's" },
    });
}

TEST(LayoutTest, GridsSizeTheirTracksFromTheirItems)
{
    using namespace decl;
    // The second cell is 30 high and the others 20, so a row's height and the centring of shorter
    // cells both show in the numbers. The width is left open and follows the column.
    auto cells = [](int n) {
        std::vector<AnyView> views;
        for (int i = 0; i < n; ++i)
            views.push_back(fill().frame(std::nullopt, i == 1 ? 30 : 20));
        return views;
    };
    // Tracks stand 8 apart by default, while the last argument spaces the lines across them. Two
    // flexible columns get (208 - 8) / 2 = 100 each; rows of 30 and 20 with 4 between make 54. For
    // the adaptive item, three columns of at least 60 need 196 and four would need 264, so there
    // are three of (208 - 16) / 3 = 64. In the horizontal grid the first column is as wide as its
    // widest item, 30, so the 10 wide box stands at x = 10, and at y = (20 - 5) / 2 = 7.5.
    check({
        { LazyVGrid({ GridItem::flexible(), GridItem::flexible() }, cells(3), HorizontalAlignment::center, 4),
            { 208, 500 }, { 208, 54 }, { { 0, 5, 100, 20 }, { 108, 0, 100, 30 }, { 0, 34, 100, 20 } },
            "two flexible columns share the width; rows are as tall as their tallest cell" },
        { LazyVGrid({ GridItem::fixed(50), GridItem::flexible() }, cells(2), HorizontalAlignment::center, 0),
            { 208, 500 }, { 208, 30 }, { { 0, 5, 50, 20 }, { 58, 0, 150, 30 } },
            "a fixed column keeps its width, the flexible one takes the rest" },
        { LazyVGrid({ GridItem::adaptive(60) }, cells(4), HorizontalAlignment::center, 0), { 208, 500 }, { 208, 50 },
            { { 0, 5, 64, 20 }, { 72, 0, 64, 30 }, { 144, 5, 64, 20 }, { 0, 30, 64, 20 } },
            "an adaptive item makes as many columns as fit" },
        { LazyVGrid({ GridItem::flexible(10, 40) }, cells(1), HorizontalAlignment::leading, 0), { 200, 500 },
            { 40, 20 }, { { 0, 0, 40, 20 } }, "a flexible column stops at its maximum" },
        { LazyHGrid({ GridItem::fixed(20), GridItem::fixed(20) }, { box(10, 5), box(30, 5), box(10, 5) },
              VerticalAlignment::top, 0),
            { 500, 500 }, { 40, 48 }, { { 10, 7.5, 10, 5 }, { 0, 35.5, 30, 5 }, { 30, 7.5, 10, 5 } },
            "a horizontal grid fills its rows column by column, centred in their cells" },
    });
}

TEST(LayoutTest, GroupsAndEmptyViewsUnderModifiersStayOneView)
{
    using namespace decl;
    // A group under a modifier behaves like a centred ZStack. Its size is the largest width and
    // height, 20 by 10, plus 1 on each side; the first box stands at 1 + (20 - 10) / 2 = 6, the
    // second at 1 + (10 - 5) / 2 = 3.5 down.
    check({
        { EmptyView().background(fill()).overlay(fill()), wide, { 0, 0 },
            { { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }, "an empty view with a background and an overlay" },
        { Group({ box(10, 10), box(20, 5) }).padding(1), wide, { 22, 12 }, { { 6, 1, 10, 10 }, { 1, 3.5, 20, 5 } },
            "a padded group lies on top of itself" },
        { box(4, 4).background(Group({ fill(), fill() })), wide, { 4, 4 },
            { { 0, 0, 4, 4 }, { 0, 0, 4, 4 }, { 0, 0, 4, 4 } }, "a background made of a group" },
    });
}

TEST(LayoutTest, ProgressBarsFillToTheirFraction)
{
    using namespace decl;
    // A bar has two leaves, the track and then the filled part, whose width is the fraction of the
    // track: 0.25 * 200 = 50. A value of 30 out of 20 is held at 1, so the fill never outgrows the
    // track here.
    check({
        { ProgressView(0.25), wide, { 200, 4 }, { { 0, 0, 200, 4 }, { 0, 0, 50, 4 } }, "a quarter of the width" },
        { ProgressView(30, 20), wide, { 200, 4 }, { { 0, 0, 200, 4 }, { 0, 0, 200, 4 } }, "past the total is full" },
        { ProgressView(), wide, { 20, 20 }, { { 0, 0, 20, 20 } }, "a spinner keeps its own size" },
    });
}

TEST(LayoutTest, FlattenedChildrenStandOnTheirOwn)
{
    using namespace decl;
    std::vector<int> items { 7, 8 };
    // Five views remain: the first box, two from the ForEach, and the boxes of 3 and 4. The empty
    // view is dropped and the nested group opened as well.
    auto list = flattened({ box(1, 1), EmptyView(),
        ForEach(
            items, [](int i) { return i; }, [](int) { return box(2, 2); }),
        Group({ box(3, 3), Group({ box(4, 4) }) }) });
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].explicitId(), ViewId(7));
    EXPECT_EQ(list[2].explicitId(), ViewId(8));
    // Only views from the ForEach carry an id of their own; a box out of a group has none.
    EXPECT_FALSE(list[4].explicitId());
}

TEST(LayoutTest, TextTakesItsWidthAndWrapsWhenNarrower)
{
    using namespace decl;
    test::ManualRunLoop loop;
    // The unconstrained size is the yardstick for what follows, so the comparisons hold whatever
    // the system font measures.
    auto oneLine = layOut(Text("Frame lines"), ProposedSize::unspecified()).size;
    EXPECT_GT(oneLine.width, 40);
    EXPECT_GT(oneLine.height, 10);
    EXPECT_EQ(layOut(Text("Frame lines"), { 1000, 1000 }).size, oneLine);
    auto wrapped = layOut(Text("Frame lines"), { oneLine.width * 0.7, 1000 }).size;
    EXPECT_LE(wrapped.width, oneLine.width * 0.7);
    EXPECT_GT(wrapped.height, oneLine.height * 1.5);
    auto limited = layOut(Text("Frame lines").lineLimit(1), { oneLine.width * 0.7, 1000 }).size;
    EXPECT_LT(limited.height, oneLine.height * 1.5);
    auto larger = layOut(Text("Frame lines").font(gfx::Font::systemFont(34)), ProposedSize::unspecified()).size;
    EXPECT_GT(larger.height, oneLine.height * 1.5);
    // At 70 percent of the width the line needs a scale of about 0.7, which the minimum of 0.5
    // allows, so it shrinks rather than being cut. Its height stays that of the unscaled line.
    auto shrunk = layOut(Text("Frame lines").lineLimit(1).minimumScaleFactor(0.5), { oneLine.width * 0.7, 1000 }).size;
    EXPECT_EQ(shrunk, (gfx::Size { oneLine.width * 0.7, oneLine.height })) << "a shrinking line takes the width";

    gfx::AttributedString styled("Frame ");
    styled.append("lines", gfx::TextAttributes { .font = gfx::Font::systemFont(34) });
    auto mixed = layOut(Text(styled), ProposedSize::unspecified()).size;
    EXPECT_GT(mixed.height, oneLine.height * 1.5) << "a run's own font is measured";
}

TEST(LayoutTest, ImagesKeepTheirAspectWhenScaled)
{
    using namespace decl;
    auto picture = gfx::Image::blank(40, 20);
    // The picture's ratio is 40 / 20 = 2. In a 200 square, fit is bound by the width and gives 200
    // by 100, and fill is bound by the height and gives 400 by 200. In the frame of 50 the picture
    // is 25 high and stands at (50 - 25) / 2 = 12.5.
    check({
        { Image(picture), wide, { 40, 20 }, { { 0, 0, 40, 20 } }, "an image takes its own size" },
        { Image(picture).resizable(), wide, { 200, 100 }, { { 0, 0, 200, 100 } }, "resizable takes the proposal" },
        { Image(picture).resizable().scaledToFit(), { 200, 200 }, { 200, 100 }, { { 0, 0, 200, 100 } },
            "fit keeps the proportions inside" },
        { Image(picture).resizable().scaledToFill(), { 200, 200 }, { 400, 200 }, { { 0, 0, 400, 200 } },
            "fill keeps them over the proposal" },
        { Image(picture).resizable().scaledToFit().frame(50, 50), wide, { 50, 50 }, { { 0, 12.5, 50, 25 } },
            "fitted in a frame, centred" },
    });
}

TEST(LayoutTest, GeometryReaderMakesItsContentFromItsSize)
{
    using namespace decl;
    // The closure below writes here by reference, so this must outlive each layout of the view.
    std::vector<gfx::Size> seen;
    auto view = GeometryReader([&](const GeometryProxy& proxy) {
        seen.push_back(proxy.size);
        return box(proxy.size.width / 2, proxy.size.height / 4);
    });
    auto laid = layOut(HStack(VerticalAlignment::top, 0, { view, box(40, 10) }), { 200, 100 });
    EXPECT_EQ(laid.size, (gfx::Size { 200, 100 }));
    ASSERT_FALSE(seen.empty());
    // The content may be built more than once during a layout, so just the last size counts: 200 -
    // 40 = 160 wide and the full height of 100.
    EXPECT_EQ(seen.back(), (gfx::Size { 160, 100 }));
    // The content is 160 / 2 by 100 / 4 and stands in the reader's top leading corner, not in its
    // centre.
    EXPECT_EQ(laid.leaves.front(), (gfx::Rect { 0, 0, 80, 25 }));
}

}
