/*
 * Draws the titles in a row and turns taps and drags into scroll calls on the proxy. Layout has to
 * come first: each title's background measures its frame into the shared state, and a drag then
 * finds its title there through titleAt. Scrolling works by identity, so a section must carry its
 * title string as its view identity.
 */
#include "app/pickers/SectionIndexTitles.h"

#include "app/foundation/DeviceFacts.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "platform/core/RunLoop.h"

#include <algorithm>

namespace orv {

int SectionIndexTitles::titleAt(const IndexTitleState& state, gfx::Point point)
{
    // The strip is a row: the finger's place along it picks the title, wherever it strays up or down.
    for (size_t i = 0; i < state.titleFrames.size(); ++i) {
        const auto& frame = state.titleFrames[i];
        // The right edge is excluded, so touching titles never both match: with frames 0 to 20 and
        // 20 to 40, an x of 20 gives index 1.
        if (point.x >= frame.minX() && point.x < frame.maxX())
            return static_cast<int>(i);
    }
    return -1;
}

decl::AnyView SectionIndexTitles::body(decl::Context& context) const
{
    using namespace decl;
    auto state = context.state(indexState ? indexState : std::make_shared<IndexTitleState>()).get();
    auto dragLocation = context.state(gfx::Point {});
    const std::string space = "SectionIndexTitles";
    // Gives each title a slot before measuring starts, and cuts off frames of titles that are
    // gone, so titleAt cannot return them.
    state->titleFrames.resize(titles.size());

    std::vector<AnyView> items;
    for (size_t i = 0; i < titles.size(); ++i) {
        auto title = titles[i];
        auto proxy = this->proxy;
        // Each title's frame along the strip, kept for the drag (measuring changes nothing on screen).
        AnyView measure = GeometryReader([state, i, space](const GeometryProxy& geometry) {
            // The frames are shared and may have been resized for fewer titles since this closure
            // was made.
            if (i < state->titleFrames.size()) {
                state->titleFrames[i] = geometry.frame(CoordinateSpace::named(space));
                // The size only grows: widths of 12 and then 20 leave 20. The drag uses the width
                // just to tell whether the strip has been measured yet.
                state->titleSize.width = std::max(state->titleSize.width, geometry.size.width);
                state->titleSize.height = std::max(state->titleSize.height, geometry.size.height);
            }
            return AnyView();
        });
        items.push_back(titleStyle(Text(title), MyFont::FontSize::small, gfx::Color::white())
                            .padding(isIphone6OrSmaller() ? 2 : 5)
                            .background(measure)
                            .onTapGesture([proxy, title] {
                                withAnimation([&] { proxy.scrollTo(ViewId(title), ScrollAnchor::top, false); });
                            }));
    }
    // Local copies let the drag handler work without a pointer to this view value, which need not
    // live as long as the gesture.
    auto proxy = this->proxy;
    auto titles = this->titles;
    auto scrollTo = [state, proxy, titles](gfx::Point location) {
        if (state->titleSize.width <= 0)
            return;
        int index = titleAt(*state, location);
        // A finger moving within one title reports many locations; only a change of title scrolls.
        // From index 0, the hits 2, 2, 3 scroll twice.
        if (index < 0 || index >= static_cast<int>(titles.size()) || index == state->currentTitleIndex)
            return;
        state->currentTitleIndex = index;
        auto title = titles[static_cast<size_t>(index)];
        // Posted rather than called, so the list scrolls after the drag handler has returned.
        pf::RunLoop::main().post([proxy, title] { proxy.scrollTo(ViewId(title), ScrollAnchor::top, false); });
    };
    DragGesture drag;
    drag.minimumDistance = 2;
    drag.onChanged = [dragLocation, scrollTo](const DragGestureValue& value) {
        dragLocation.set(value.location);
        scrollTo(value.location);
    };
    drag.onEnded = [dragLocation](const DragGestureValue&) { dragLocation.set({}); };
    // The named space is put on the row that also carries the gesture, so the measured frames and
    // the finger's location share one origin.
    return HStack(std::move(items)).coordinateSpace(space).gesture(drag);
}

}
