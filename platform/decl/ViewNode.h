#pragma once
// ViewNode: the behaviour of one kind of view description: its ui view, its children, its size and their places.

#include "platform/decl/Layout.h"

#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace ui {
class View;
}

namespace decl {

class AnyView;
class Element;
struct Animation;
struct ViewId;

/// Nodes are immutable and shared between descriptions. An element mounted for a node keeps the ui view the node
/// made for as long as later descriptions at its place have the same kind; the node's `update` then brings that
/// view and the element's children in line with the new description. Main thread only.
class ViewNode {
public:
    virtual ~ViewNode() = default;

    /// Descriptions of one kind share a mounted element; the node's dynamic type by default.
    virtual std::type_index kind() const { return std::type_index(typeid(*this)); }
    /// The element's ui view, made once when the element is mounted; a plain transparent view by default.
    virtual std::shared_ptr<ui::View> makeView(Element&) const;
    /// Runs on mount and on every update with this node: sets the ui view's properties and the children.
    virtual void update(Element&) const { }
    /// The size the view takes for a proposal. By default the first child's, else the proposal (none read as 0).
    virtual gfx::Size sizeThatFits(Element&, ProposedSize) const;
    /// Whether the size follows more than the description, its environment and the children's sizes (a ui view's
    /// own measure, which may change without an update): its answers are then kept only within one layout pass, and
    /// so are those of the views around it that follow from them. False by default.
    virtual bool sizeVaries(const Element&) const { return false; }
    /// Places the children inside the element's view, whose bounds have `size`; by default each fills them.
    virtual void placeChildren(Element&, gfx::Size) const;
    /// Where the view's ui view stacks among its siblings' (higher in front; equal ones in order); 0 by default.
    virtual double zIndex(const Element&) const { return 0; }
    /// How much of an enclosing stack's room the view gets before its siblings; 0 by default.
    virtual double layoutPriority(const Element&) const;
    /// Descriptions that stand in this one's place among a stack's children (a group, a ForEach); null for one
    /// view.
    virtual const std::vector<AnyView>* groupChildren() const { return nullptr; }

    /// Asked when an animated update removes the element: true when the node animates its view out and takes it
    /// from its superview itself, false (the default) to have it taken away at once.
    virtual bool removeAnimated(Element&, const Animation&) const { return false; }

    /// Whether a change inside the element may be laid out from it down (a scroll view), as long as it answers what
    /// its parent asked in the last layout pass as it did (see keepsItsSize).
    virtual bool boundsLayout(Element&) const { return false; }
    /// In a new layout pass, whether the element answers each size its parent asked in the last one as it did then.
    virtual bool keepsItsSize(Element&) const { return false; }
    /// Whether the node reads its subtree's results in its own layout pass (a preference observer), so a change
    /// anywhere under it is laid out from it or above.
    virtual bool readsSubtreeInLayout() const { return false; }

    /// The scroll view the element registered with (see observeScrolling) moved its content.
    virtual void enclosingScrollDidScroll(Element&) const { }
    /// Where the item with the id among the element's own lies, in the element's ui view, whether built or not: for
    /// a lazy container, which builds only the items near what its scroll view shows. None by default.
    virtual std::optional<gfx::Rect> placeOfItem(Element&, const ViewId&) const { return std::nullopt; }

    /// The element entered (or left) a window with its tree, or was mounted in (or removed from) a tree in one.
    virtual void didAppear(Element&) const { }
    virtual void didDisappear(Element&) const { }
};

}
