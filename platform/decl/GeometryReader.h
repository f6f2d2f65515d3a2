#pragma once
// GeometryReader: a view whose content is made from the size it was given.

#include "platform/decl/AnyView.h"

#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <string>

namespace decl {

class Element;

/// A space frames are measured in: the view's own, the window's, or that of the nearest enclosing view marked with
/// `coordinateSpace(name)` (the window's when none is).
struct CoordinateSpace {
    enum class Kind { local, global, named };
    Kind kind { Kind::global };
    std::string name;

    static CoordinateSpace local() { return { Kind::local, {} }; }
    static CoordinateSpace global() { return { Kind::global, {} }; }
    static CoordinateSpace named(std::string name) { return { Kind::named, std::move(name) }; }
};

/// The room a geometry reader got and where it lies, as of the layout pass that made its content.
struct GeometryProxy {
    gfx::Size size;
    /// The reader's frame in the hosting view's space.
    gfx::Rect frameInHost;
    /// The host window's safe-area insets that reach into the reader.
    EdgeInsets safeAreaInsets;
    /// The reader, for frames in other spaces.
    std::weak_ptr<Element> reader;

    /// The reader's frame in a space; its own size at the origin when the reader is gone.
    gfx::Rect frame(const CoordinateSpace&) const;
};

/// Takes the whole proposal (10 points on an axis proposed nothing); its content is made again whenever that
/// room changes, proposed the same room and placed at its top-leading corner. Main thread only.
class GeometryReader : public AnyView {
public:
    explicit GeometryReader(std::function<AnyView(const GeometryProxy&)> content);
};

}
