#pragma once
// Building blocks of the alert card: a hosted blur, size capture, a change observer, the almost clear colour and a
// rounded border.

#include "platform/decl/Context.h"

#include "platform/ui/BlurView.h"

#include <functional>

namespace orv {

/// Hosts a blur of the style that fills the room it is given (as a background: the size of what it stands behind).
/// The style is taken when the view is first shown and kept. Main thread only.
struct BlurView {
    ui::BlurStyle style;
    decl::AnyView body(decl::Context&) const;
};

/// The size a view is laid out with, handed up; the last one reported wins.
struct IntrinsicContentSizePreferenceKey {
    using Value = gfx::Size;
    static Value defaultValue() { return {}; }
    static void reduce(Value& value, Value next) { value = next; }
};

/// Writes the view's laid-out size into the binding whenever it changes; the view's own layout is unchanged.
decl::AnyView captureSize(const decl::AnyView&, decl::Binding<gfx::Size>);

/// Runs `perform` with the new value after each update in which the value changed (not for the first one).
template <class V>
decl::AnyView onUpdate(const decl::AnyView& view, const V& value, std::function<void(const V&)> perform)
{
    return view.onChange(value, std::move(perform));
}

/// Black at opacity 0.0001: not clear, so it takes touches, yet invisible.
gfx::Color almostClear();

/// The view clipped to rounded corners with a border drawn inside its edge.
decl::AnyView cornerRadiusWithBorder(const decl::AnyView&, double radius, double borderLineWidth = 1,
    gfx::Color borderColor = gfx::Color::gray(), bool antialiased = true);

}
