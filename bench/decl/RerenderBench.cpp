// How long a declarative screen of about 300 views takes to update and lay out again after one state change.

#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/Updates.h"

#include "platform/core/Assert.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

// Sixty rows of five views each (row, dot, name, spacer, value), about 300 nodes, one of which shows the state.
struct Screen {
    std::function<void()>* bump;
    decl::AnyView body(decl::Context& context) const
    {
        using namespace decl;
        auto counter = context.state(0);
        *bump = [counter] { counter.set(*counter + 1); };
        return VStack(HorizontalAlignment::leading, 2,
            { Text("Count " + std::to_string(*counter)), ForEach(0, 60, [](int i) {
                 return HStack({ Circle().fill(gfx::Color::gray()).frame(8, 8), Text("Row " + std::to_string(i)),
                     Spacer(), ColorView(gfx::Color::black()).frame(20, 10) });
             }) });
    }
};

void rerenderAfterOneChange(benchmark::State& state)
{
    pf::markMainThread();
    std::function<void()> bump;
    auto hosting = decl::HostingView::create(Screen { &bump });
    hosting->setFrame(gfx::Rect(0, 0, 400, 2000));
    hosting->layoutIfNeeded();
    for (auto _ : state) {
        bump();
        decl::flushUpdates();
        hosting->layoutIfNeeded();
    }
}
BENCHMARK(rerenderAfterOneChange)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
