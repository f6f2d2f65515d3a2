#pragma once
// ScrollView and ScrollViewReader: content larger than its room, scrolled by dragging or to a view by its id.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <functional>
#include <memory>
#include <optional>

namespace decl {

class Element;

/// The id of the view a scroll view shows first: read as the user scrolls, written to scroll there.
using ScrollPosition = Binding<std::optional<ViewId>>;

struct ScrollPositionKey {
    using Value = std::optional<ScrollPosition>;
    static Value defaultValue() { return std::nullopt; }
};

/// Takes the whole proposal; proposes its content nothing along the scrolled axes (so the content takes its ideal
/// length there) and its own width or height across. The content starts at the top-leading corner, centred across
/// a scrolled axis it does not fill. With a scroll position in the environment (`scrollPosition`), it keeps the
/// binding at the id of the first view with an id that shows at its top (leading) edge, and scrolls there when the
/// binding changes (to where a lazy grid places an item it has not built, lined up again once built). Drawn by a ui
/// scroll view. Main thread only.
class ScrollView : public AnyView {
public:
    explicit ScrollView(AnyView content, unsigned axes = axisVertical, bool showsIndicators = true);
};

/// Where a reader scrolls a view to: which point of it lines up with the same point of the scroll view.
enum class ScrollAnchor { top, center, bottom, leading, trailing };

/// Scrolls the nearest scroll view around the view with an id; handed to a reader's content.
class ScrollViewProxy {
public:
    explicit ScrollViewProxy(std::weak_ptr<Element> reader)
        : m_reader(std::move(reader))
    {
    }
    /// Does nothing when no view inside the reader has the id, nor an item a lazy grid has not built, or it sits in
    /// no scroll view.
    void scrollTo(const ViewId&, ScrollAnchor = ScrollAnchor::top, bool animated = false) const;

private:
    std::weak_ptr<Element> m_reader;
};

/// Its content gets a proxy that scrolls the scroll views inside it to their views by id. Main thread only.
class ScrollViewReader : public AnyView {
public:
    explicit ScrollViewReader(std::function<AnyView(ScrollViewProxy)> content);
};

}
