#pragma once
// ScrollView and ScrollViewReader: content larger than its room, scrolled by dragging or to a view by its id.

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace decl {

class Element;

/// Takes the whole proposal; proposes its content nothing along the scrolled axes (so the content takes its ideal
/// length there) and its own width or height across. The content starts at the top-leading corner, centred across the scrolled axis when it is narrower than the view. Drawn by a ui
/// scroll view.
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
    /// Does nothing when no view inside the reader has the id or it sits in no scroll view.
    void scrollTo(const ViewId&, ScrollAnchor = ScrollAnchor::top, bool animated = false) const;

private:
    std::weak_ptr<Element> m_reader;
};

/// Its content gets a proxy that scrolls the scroll views inside it to their views by id.
class ScrollViewReader : public AnyView {
public:
    explicit ScrollViewReader(std::function<AnyView(ScrollViewProxy)> content);
};

}
