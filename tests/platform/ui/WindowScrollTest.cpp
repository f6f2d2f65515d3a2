// A scrolled view's pixels are moved rather than drawn again: what the window shows must match, pixel for pixel, a
// window drawn whole at the same offset, and only what the scroll brings into view is drawn.

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A grid of labelled cells in a scroll view over a plain backdrop and the foot of a bar, with a translucent badge
// over its corner or not.
struct Grid {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> root, backdrop, badge;
    std::shared_ptr<ui::ScrollView> scroll;
    std::vector<std::shared_ptr<ui::View>> cells;
    std::vector<std::shared_ptr<ui::Label>> labels;

    Grid(double scale, bool tracksDamage, bool withBadge)
    {
        window = ui::Window::create({ 200, 160 }, scale);
        window->setTracksDamage(tracksDamage);
        window->setBackgroundColor(gfx::Color::fromHex(0x202020));
        root = ui::View::create();
        window->setRootView(root);
        backdrop = ui::View::create({ 0, 0, 200, 160 });
        backdrop->setBackgroundColor(gfx::Color::fromHex(0xf2efe8));
        root->addSubview(backdrop);
        // A bar with a title, drawn before the scroll view and under its top rows.
        auto bar = ui::View::create({ 0, 0, 200, 23.5 });
        bar->setBackgroundColor(gfx::Color::fromHex(0x101830));
        auto title = ui::Label::create({ 60, 2, 80, 20 });
        title->setText("Scene 1");
        title->setTextColor(gfx::Color::white());
        bar->addSubview(title);
        root->addSubview(bar);
        scroll = ui::ScrollView::create({ 10, 20, 180, 120 });
        scroll->setContentSize({ 360, 1220 });
        root->addSubview(scroll);
        for (int i = 0; i < 180; ++i) {
            int row = i / 6, column = i % 6;
            auto cell = ui::View::create({ 5.0 + column * 58, 5.0 + row * 40, 53, 35 });
            cell->setBackgroundColor(gfx::Color::fromHex(0x303030 + 0x0b0705 * unsigned(i % 11)));
            cell->setCornerRadius(4);
            auto label = ui::Label::create({ 4, 4, 45, 16 });
            label->setText("Shot " + std::to_string(i));
            label->setTextColor(gfx::Color::white());
            cell->addSubview(label);
            scroll->addSubview(cell);
            cells.push_back(cell);
            labels.push_back(label);
        }
        badge = ui::View::create({ 150, 100, 45, 50 });
        badge->setHidden(!withBadge);
        badge->setBackgroundColor(gfx::Color::fromHex(0x2e7dff).withAlpha(0.6));
        badge->setCornerRadius(8);
        root->addSubview(badge);
    }
};

// The first pixel that differs, described; empty when none does.
std::string firstDifference(const gfx::Image& a, const gfx::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return "sizes differ";
    auto pa = a.rgbaBytes(), pb = b.rgbaBytes();
    for (size_t i = 0; i < pa.size(); ++i) {
        if (pa[i] != pb[i]) {
            int x = int(i / 4) % a.pixelWidth(), y = int(i / 4) / a.pixelWidth();
            return "pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(i % 4) + ": "
                + std::to_string(pa[i]) + " against " + std::to_string(pb[i]);
        }
    }
    return {};
}

struct Step {
    const char* what;
    gfx::Point offset;
    std::function<void(Grid&)> besides; // A change made with the scroll, in both windows.
    bool mayDrawAll { false }; // What changes besides reaches so far the window may be drawn whole instead.
};

TEST(WindowScrollTest, AScrolledViewShowsWhatAWholeRedrawAtTheSameOffsetShows)
{
    const std::vector<Step> steps {
        { "a wheel step down", { 0, 20 }, {} },
        { "another", { 0, 40 }, {} },
        { "half a point", { 0, 40.5 }, {} },
        { "back up", { 0, 10.5 }, {} },
        { "a step with a shot's title changed in view", { 0, 30.5 },
            [](Grid& g) { g.labels[7]->setText("Retitled"); } },
        { "a step with a shot's colour changed in view", { 0, 50.5 },
            [](Grid& g) { g.cells[13]->setBackgroundColor(gfx::Color::fromHex(0xaa2222)); }, true },
        { "a step with the badge over it moved", { 0, 70.5 },
            [](Grid& g) {
                g.badge->setFrame({ 140, 95, 45, 50 });
            } },
        { "a step with a cell moved inside the content", { 0, 90.5 },
            [](Grid& g) {
                g.cells[20]->setFrame({ 30, 205, 53, 35 });
            },
            true },
        { "sideways", { 25, 90.5 }, {} },
        { "both ways at once", { 5, 100.5 }, {} },
        { "a jump past what is shown", { 5, 600.5 }, {} },
        { "to the end", { 180, 1100 }, {} },
        { "a step up from the end", { 180, 1080 }, {} },
        { "a quarter point", { 180, 1079.75 }, {} },
    };
    // A badge drawn over the scroll view is drawn again where it lies and where its pixels were moved to; with it
    // the repaint may grow past what is worth moving pixels for.
    for (auto [scale, withBadge] : std::vector<std::pair<double, bool>> {
             { 1.0, false }, { 2.0, false }, { 1.5, false }, { 1.0, true }, { 2.0, true } }) {
        Grid moved(scale, true, withBadge), drawn(scale, false, withBadge);
        moved.window->render();
        drawn.window->render();
        gfx::Point last;
        for (const auto& step : steps) {
            SCOPED_TRACE(
                std::string(step.what) + " at scale " + std::to_string(scale) + (withBadge ? " under a badge" : ""));
            // Pixels are moved for a move along one axis, by whole pixels, less than the view's size.
            gfx::Point by = step.offset - last;
            last = step.offset;
            auto whole = [&](double points) { return std::fabs(points * scale - std::round(points * scale)) < 1e-9; };
            // (Sideways, the bar under its top rows keeps the pixels from moving.)
            bool moves = by.x == 0 && by.y != 0 && whole(by.y) && std::fabs(by.y) < 120;
            for (Grid* grid : { &moved, &drawn }) {
                grid->scroll->setContentOffset(step.offset);
                if (step.besides)
                    step.besides(*grid);
            }
            auto shown = moved.window->render();
            auto expected = drawn.window->render();
            if (!withBadge && !step.mayDrawAll) {
                EXPECT_EQ(moved.window->lastMovedArea().isNull(), !moves);
            }
            EXPECT_EQ(firstDifference(shown, expected), "");
        }
    }
}

TEST(WindowScrollTest, ViewsThatOnlyMovedWithTheScrollAreNotWalkedOneByOne)
{
    Grid grid(2, true, false);
    grid.window->render();
    const gfx::Rect area(10, 20, 180, 120);
    // The cells, each with its label, that a move of the content by `by` from `offset` leaves wholly in view or out
    // of it: those the scan passes by; the others cross the view's edge before or after.
    auto crossing = [&](gfx::Point offset, double by) {
        size_t count = 0;
        for (const auto& cell : grid.cells) {
            gfx::Rect before = cell->frame().offsetBy(area.minX() - offset.x, area.minY() - offset.y);
            for (gfx::Rect at : { before, before.offsetBy(0, -by) }) {
                gfx::Rect reach = at.insetBy(-3, -3); // What a view may draw past its bounds.
                if (reach.intersects(area) && !area.contains(reach)) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    };
    size_t shown = 0;
    for (const auto& cell : grid.cells)
        shown += cell->frame().offsetBy(area.minX(), area.minY()).intersects(area);
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const gfx::Point offset = grid.scroll->contentOffset();
        grid.scroll->setContentOffset(offset + gfx::Point { 0, 20 });
        grid.window->render();
        ASSERT_FALSE(grid.window->lastMovedArea().isNull());
        if (step == 1)
            continue; // The first move walks what the scan had not seen moving yet.
        // The window's own views and the scroll view, and the cells at its edges with their labels.
        EXPECT_LE(grid.window->lastScanVisits(), 6 + 2 * crossing(offset, 20)) << shown << " cells shown";
    }
    // Changed after moving unwalked, a cell and its label are drawn where they are.
    grid.labels[20]->setText("Retitled");
    grid.cells[19]->setBackgroundColor(gfx::Color::fromHex(0xaa2222));
    auto shownPixels = grid.window->render();
    Grid drawn(2, false, false);
    drawn.scroll->setContentOffset(grid.scroll->contentOffset());
    drawn.labels[20]->setText("Retitled");
    drawn.cells[19]->setBackgroundColor(gfx::Color::fromHex(0xaa2222));
    EXPECT_EQ(firstDifference(shownPixels, drawn.window->render()), "");
}

TEST(WindowScrollTest, AScrollDrawsOnlyTheRowsItBringsIntoView)
{
    // A collection view places every cell it shows again on each layout pass, as a scroll runs one.
    struct Source : ui::CollectionViewDataSource {
        int numberOfItems(ui::CollectionView&, int) override { return 300; }
        std::shared_ptr<ui::CollectionViewCell> cellForItem(
            ui::CollectionView& view, const ui::IndexPath& path) override
        {
            auto cell = view.dequeueReusableCell("cell", path);
            cell->setBackgroundColor(gfx::Color::fromHex(0x404040 + 0x070503 * unsigned(path.item % 13)));
            return cell;
        }
    };
    auto window = ui::Window::create({ 200, 160 }, 2);
    auto root = ui::View::create();
    root->setBackgroundColor(gfx::Color::fromHex(0xf2efe8));
    window->setRootView(root);
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->itemSize = { 50, 30 };
    auto grid = ui::CollectionView::create({ 10, 20, 180, 120 }, layout);
    auto source = std::make_shared<Source>();
    grid->registerCell("cell", [] { return ui::CollectionViewCell::create(); });
    grid->dataSource = source;
    root->addSubview(grid);
    window->render();

    struct Case {
        double by;
        gfx::Rect drawn; // The rows it brings into view.
    };
    for (const Case& step : std::vector<Case> {
             { 20, { 10, 120, 180, 20 } }, // Down: the rows coming in at the bottom.
             { 33.5, { 10, 106.5, 180, 33.5 } }, { -12, { 10, 20, 180, 12 } }, // Up: at the top.
         }) {
        SCOPED_TRACE(step.by);
        grid->setContentOffset(grid->contentOffset() + gfx::Point { 0, step.by });
        window->render();
        EXPECT_EQ(window->lastMovedArea(), gfx::Rect(10, 20, 180, 120));
        // The rows coming in, and the few points past their edges a view's drawing may reach (its antialiased rim).
        gfx::Rect repainted = window->lastRepaintedArea();
        EXPECT_TRUE(repainted.contains(step.drawn)) << repainted.minY() << " " << repainted.maxY();
        EXPECT_TRUE(step.drawn.insetBy(0, -3).contains(repainted)) << repainted.minY() << " " << repainted.maxY();
    }
}

TEST(WindowScrollTest, WheelStepsAddUpAndStopAtTheEnds)
{
    auto window = ui::Window::create({ 200, 160 }, 1);
    auto root = ui::View::create();
    window->setRootView(root);
    auto scroll = ui::ScrollView::create({ 0, 0, 200, 100 });
    scroll->setContentSize({ 200, 300 });
    root->addSubview(scroll);
    auto inside = ui::View::create({ 10, 10, 50, 50 });
    scroll->addSubview(inside);
    auto outside = ui::View::create({ 0, 120, 200, 40 });
    root->addSubview(outside);

    struct Turn {
        gfx::Point at, by;
        bool taken;
        double offset; // Where the content stands after it.
    };
    for (const Turn& turn : std::vector<Turn> {
             { { 30, 30 }, { 0, -20 }, true, 20 }, // Down a step, over a subview.
             { { 150, 80 }, { 0, -20 }, true, 40 }, { { 150, 80 }, { 0, -60 }, true, 100 },
             { { 150, 80 }, { 0, 30 }, true, 70 }, // Up.
             { { 150, 80 }, { 0, -500 }, true, 200 }, // Stops at the end.
             { { 150, 80 }, { 0, -20 }, true, 200 }, // At the end it is still the scroll view's.
             { { 150, 80 }, { -20, 0 }, false, 200 }, // Sideways: the content is no wider than the view.
             { { 100, 140 }, { 0, 20 }, false, 200 }, // Outside it.
             { { 150, 80 }, { 0, 1000 }, true, 0 }, // Stops at the top.
         }) {
        EXPECT_EQ(window->scrollWheel(turn.at, turn.by), turn.taken);
        EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, turn.offset }));
    }
    // The steps scroll by just what they say: nothing coasts on after them.
    window->scrollWheel({ 150, 80 }, { 0, -20 });
    window->scrollWheel({ 150, 80 }, { 0, -20 });
    for (double t = 0.1; t < 2; t += 0.1)
        window->tick(t);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 40 }));
    EXPECT_FALSE(scroll->isDecelerating());
}

}
