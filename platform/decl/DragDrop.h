#pragma once
// Drag and drop of plain text between views of one window: sources, drop targets and their delegates.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Point.h"

#include <functional>
#include <string>

namespace decl {

/// A drag over a drop target: where the finger is, in the target's space, and the text it carries.
struct DropInfo {
    gfx::Point location;
    std::string text;
};

/// What a drop target does as a drag passes: every step is optional. `validateDrop` (true when absent) decides
/// whether a lift over the target performs the drop; `performDrop` reports whether it took the text.
struct DropDelegate {
    std::function<bool(const DropInfo&)> validateDrop;
    std::function<void(const DropInfo&)> dropEntered;
    std::function<void(const DropInfo&)> dropUpdated;
    std::function<void(const DropInfo&)> dropExited;
    std::function<bool(const DropInfo&)> performDrop;
};

// `AnyView::onDrag(payload)`: a long press on the view (half a second) starts a drag carrying the text `payload`
// gives; the finger then carries it over the drop targets of the same window (the front-most under it takes it)
// until it lifts. `AnyView::onDrop(delegate)` makes the view a drop target.

}
