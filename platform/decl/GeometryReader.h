#pragma once
// GeometryReader: a view whose content is made from the size it was given.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Rect.h"

#include <functional>

namespace decl {

/// The room a geometry reader got and where it lies.
struct GeometryProxy {
    gfx::Size size;
    /// The reader's frame in the hosting view's space.
    gfx::Rect frameInHost;
    /// The host window's safe-area insets that reach into the reader.
    EdgeInsets safeAreaInsets;
};

/// Takes the whole proposal (10 points on an axis proposed nothing); its content is made again whenever that
/// room changes, proposed the same room and placed at its top-leading corner.
class GeometryReader : public AnyView {
public:
    explicit GeometryReader(std::function<AnyView(const GeometryProxy&)> content);
};

}
