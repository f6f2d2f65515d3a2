#pragma once
// SegmentedPicker: a row of text titles of which one is selected, with a rounded highlight that slides behind it.

#include "app/viewkit/GalleryColors.h"

#include "platform/decl/Context.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// Takes the whole width offered and one line of title plus 10 points above and below. Titles share the width, each
/// on one line, in 12-point regular (14-point typewriter with `courier`), black when selected and in the highlight
/// colour otherwise. A tap on a title writes its index into `selection` (also when it holds it already), then calls
/// `customChange`. The highlight takes the size the segments last reported and lies at the selection times that
/// width; it slides there linearly over 0.2 s when the selection changes. Highlight colour, background and face are
/// the view's own state, kept from its first showing. Main thread only.
struct SegmentedPicker {
    gfx::Color activeSegmentColor { galleryAppColor() };
    std::vector<std::string> items;
    decl::Binding<int> selection;
    std::optional<gfx::Color> backGroundColor;
    bool courier { false };
    std::function<void()> customChange;

    decl::AnyView body(decl::Context&) const;
};

/// The size of a view laid behind another, handed up; the last one reported wins.
struct SizePreferenceKey {
    using Value = gfx::Size;
    static Value defaultValue() { return {}; }
    static void reduce(Value& value, Value next) { value = next; }
};

/// Writes the laid-out size of the view into the binding whenever it differs from the binding's. Main thread only.
struct SizeAwareViewModifier {
    decl::Binding<gfx::Size> viewSize;
    decl::AnyView body(const decl::AnyView& content) const;
};

}
