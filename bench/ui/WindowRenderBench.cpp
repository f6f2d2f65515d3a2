// Frames of a full window of about 150 views at 1194 × 834 points, scale 2: a whole redraw, and one small change
// repainted alone (damage tracking) or with the whole window.

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

struct Screen {
    std::shared_ptr<ui::Window> window = ui::Window::create({ 1194, 834 }, 2);
    std::shared_ptr<ui::Label> counter;
    int views = 0;

    Screen()
    {
        window->setBackgroundColor(gfx::Color::fromHex(0x212121));
        auto root = ui::View::create();
        window->setRootView(root);
        // Ten rows of five cells, each cell a panel with a label and a button: 150 views.
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 5; ++column) {
                auto cell = ui::View::create({ 20 + column * 234.0, 20 + row * 80.0, 220, 70 });
                cell->setBackgroundColor(gfx::Color::fromHex(0x2d2d2d));
                cell->setCornerRadius(8);
                auto label = ui::Label::create({ 10, 5, 200, 30 });
                label->setTextColor(gfx::Color::white());
                label->setText("Shot " + std::to_string(row * 5 + column + 1));
                auto button = ui::Button::create({ 10, 38, 120, 26 });
                button->setTitle("Open");
                button->setBackgroundColor(gfx::Color::fromHex(0xffa800));
                cell->addSubview(label);
                cell->addSubview(button);
                root->addSubview(cell);
                if (!counter)
                    counter = label;
                views += 3;
            }
        }
        window->render();
    }
};

void fullRedraw(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state) {
        // The whole window is composited afresh from the views' cached drawings.
        screen.window->setNeedsFrame();
        benchmark::DoNotOptimize(screen.window->render());
    }
    state.counters["views"] = screen.views;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(fullRedraw)->Unit(benchmark::kMillisecond);

// One label's text changes each frame: with damage tracking only around it is repainted; without, all of it.
void smallChange(benchmark::State& state, bool tracksDamage)
{
    Screen screen;
    screen.window->setTracksDamage(tracksDamage);
    screen.window->render();
    int n = 0;
    double repainted = 0;
    for (auto _ : state) {
        screen.counter->setText("Shot " + std::to_string(++n));
        benchmark::DoNotOptimize(screen.window->render());
        gfx::Rect area = screen.window->lastRepaintedArea();
        repainted += area.isNull() ? 0 : area.width() * area.height();
    }
    gfx::Rect whole = screen.window->bounds();
    state.counters["views"] = screen.views;
    state.counters["repainted%"] = 100 * repainted / double(state.iterations()) / (whole.width() * whole.height());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void oneSmallChange(benchmark::State& state)
{
    smallChange(state, true);
}
BENCHMARK(oneSmallChange)->Unit(benchmark::kMillisecond);

void oneSmallChangeRedrawingAll(benchmark::State& state)
{
    smallChange(state, false);
}
BENCHMARK(oneSmallChangeRedrawingAll)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
