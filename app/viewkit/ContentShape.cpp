/*
 * Narrows a declarative view's touch area by wrapping it in a node backed by a ui view with its
 * own hit test. The node creates that view once per element, and each update hands it the current
 * path maker and sets the wrapped content as its child.
 */
#include "app/viewkit/ContentShape.h"

#include "platform/decl/Element.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/View.h"

namespace orv {

namespace {

class ShapedHitView : public ui::View {
public:
    static std::shared_ptr<ShapedHitView> create() { return std::shared_ptr<ShapedHitView>(new ShapedHitView()); }
    decl::Shape::PathMaker shape;
    bool pointInside(gfx::Point point) const override
    {
        if (!shape)
            return ui::View::pointInside(point);
        // The path is made anew from the current bounds at each test, so it follows a resize. The
        // bounds check comes first, so a path reaching past them gains no touches.
        return bounds().contains(point) && shape(bounds()).contains(point);
    }

private:
    ShapedHitView()
        : ui::View(gfx::Rect {})
    {
    }
};

class ContentShapeNode : public decl::ViewNode {
public:
    ContentShapeNode(decl::AnyView content, decl::Shape::PathMaker shape)
        : m_content(std::move(content))
        , m_shape(std::move(shape))
    {
    }
    std::shared_ptr<ui::View> makeView(decl::Element&) const override { return ShapedHitView::create(); }
    void update(decl::Element& element) const override
    {
        // The cast relies on `makeView` above, which creates a `ShapedHitView`.
        static_cast<ShapedHitView&>(*element.uiView()).shape = m_shape;
        element.setChild(m_content, element.environment());
    }

private:
    decl::AnyView m_content;
    decl::Shape::PathMaker m_shape;
};

}

decl::AnyView contentShape(const decl::AnyView& view, decl::Shape::PathMaker shape)
{
    return decl::AnyView(std::make_shared<ContentShapeNode>(view, std::move(shape)));
}

}
