/*
 * Draws a row of equal text segments over a highlight that is sized by measurement. Each segment's
 * button is wrapped in SizeAwareViewModifier, which reports its laid-out size through
 * SizePreferenceKey into one shared state value. The body reads that value to size and place the
 * highlight, so a new size leads to another update. Taps go the other way, through the selection
 * binding to the owner.
 */
#include "app/controls/SegmentedPicker.h"

#include "app/viewkit/AppFonts.h"

#include "app/shell/TextFaces.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Preferences.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

constexpr double segmentCornerRadius = 15;
constexpr double segmentYPadding = 10;
constexpr double segmentXPadding = 0;
constexpr double pickerPadding = 0;
constexpr double animationDuration = 0.2;

}

decl::AnyView SizeAwareViewModifier::body(const decl::AnyView& content) const
{
    // The closure below holds its own copy of the binding, so it does not depend on this
    // short-lived modifier.
    auto binding = viewSize;
    return content
        .background(decl::GeometryReader([](const decl::GeometryProxy& proxy) {
            // A background is offered exactly the size of the content it lies behind, so an
            // invisible colour there can measure the content without changing its layout.
            return decl::ColorView(gfx::Color::clear()).preference<SizePreferenceKey>(proxy.size);
        }))
        .onPreferenceChange<SizePreferenceKey>([binding](const gfx::Size& size) {
            gfx::Size held = binding.get();
            // Writing an equal size again could set off update after update, as the written state
            // feeds the body that is being measured.
            if (size.width != held.width || size.height != held.height)
                binding.set(size);
        });
}

decl::AnyView SegmentedPicker::body(decl::Context& context) const
{
    auto active = context.state(activeSegmentColor);
    auto background = context.state(backGroundColor.value_or(gfx::Color::gray().withAlpha(0.09)));
    auto typewriter = context.state(courier);
    auto segmentSize = context.state(gfx::Size {});

    int count = int(items.size());
    int selected = selection.get();
    // These copies let the tap closure outlive this struct, since it captures them by value and
    // not through `this`.
    auto items = this->items;
    auto selection = this->selection;
    auto customChange = this->customChange;
    auto onItemTap = [items, selection, customChange](int index) {
        if (index >= int(items.size()))
            return;
        // The selection is written first, so `customChange` already finds the new index in it.
        selection.set(index);
        if (customChange)
            customChange();
    };

    gfx::Font font = *typewriter ? uiFont(shell::courier(14)) : uiFont(shell::defaultFont(12));
    decl::AnyView segments = decl::ForEach(0, count, [&](int i) -> decl::AnyView {
        bool isSelected = selected == i;
        decl::AnyView label = decl::Text(items[i])
                                  .foregroundColor(isSelected ? gfx::Color::black() : *active)
                                  .lineLimit(1)
                                  .font(font)
                                  .padding(decl::edgesVertical, segmentYPadding)
                                  .frame(decl::FrameBounds { .minWidth = 10, .maxWidth = decl::infinity });
        decl::AnyView button = decl::Button(label, [onItemTap, i] { onItemTap(i); });
        // All segments write to the same state. One size can stand for all because they share the
        // width equally.
        return SizeAwareViewModifier { segmentSize.binding() }.body(button);
    });

    decl::AnyView highlight;
    gfx::Size size = *segmentSize;
    // Before the first measurement the size is zero and the highlight stays an empty view.
    if (size.width != 0 || size.height != 0) {
        // With segments 100 wide, selection 2 gives an offset of 200. This counts from the left
        // only because the stack below aligns its layers to the leading edge.
        double offset = double(selected) * (size.width + segmentXPadding / 2);
        highlight = decl::RoundedRectangle(segmentCornerRadius)
                        .fill(*active)
                        .shadow(gfx::Color::black().withAlpha(0.2), 0)
                        .frame(size.width, size.height)
                        .offset(offset, 0)
                        .animation(decl::Animation::linear(animationDuration), selected);
    }
    return decl::ZStack(
        decl::Alignment::leading, { highlight, decl::HStack(decl::VerticalAlignment::center, 0, { segments }) })
        .padding(pickerPadding)
        .background(*background)
        .clipShape(decl::RoundedRectangle(segmentCornerRadius));
}

}
