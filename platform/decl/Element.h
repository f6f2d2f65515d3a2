#pragma once
// Element: a mounted view description, keeping its ui view, its children, its state and its environment.

#include "platform/decl/AnyView.h"
#include "platform/decl/Environment.h"
#include "platform/decl/Layout.h"

#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace ui {
class View;
}

namespace decl {

/// The retained side of a description. Children are matched to the new descriptions by explicit id, else by
/// position, and kept when the kind stays: their ui views, state, running animations and first responders survive
/// an update. State changes mark an element; the marked elements update once in the next turn of the main run
/// loop (see Updates.h). A child's ui view is a subview of its parent's. Main thread only.
class Element : public std::enable_shared_from_this<Element> {
public:
    /// Mounts a root: makes the tree of elements and ui views for the description.
    static std::shared_ptr<Element> createRoot(const AnyView&, const EnvironmentValues& = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const AnyView& view() const { return m_view; }
    const ViewNode& node() const;
    const std::shared_ptr<ui::View>& uiView() const { return m_uiView; }
    const EnvironmentValues& environment() const { return m_environment; }
    Element* parent() const { return m_parent; }
    const std::vector<std::shared_ptr<Element>>& children() const { return m_children; }
    size_t depth() const { return m_depth; }

    /// Takes a new description of the same kind (and the environment from above) and updates the subtree.
    void update(const AnyView&, const EnvironmentValues&);
    /// Updates the subtree again from the current description (after its state changed); the caller lays it out.
    void rebuild();
    /// The element, itself or an ancestor, from which a change of this one's subtree may be laid out without the
    /// rest of the tree: the nearest that bounds its content's layout (a scroll view), placed already, with nothing
    /// above it reading its subtree in layout. Null when the whole tree is to be laid out again.
    Element* layoutBoundary();
    /// In a layout pass of its own, lays out the subtree again in the element's current bounds when the element
    /// answers its parent as before (so nothing outside it moves); false, having placed nothing, when it does not.
    bool layoutInPlace();
    /// The number of the running (or last) layout pass, for nodes that note what they were asked in one.
    static unsigned layoutPassNumber();
    /// Marks the element for an update in the next turn of the run loop.
    void setNeedsUpdate();
    bool needsUpdate() const { return m_needsUpdate; }
    /// How many times the element's description was applied (mount included): for tests and counters.
    size_t updateCount() const { return m_updateCount; }
    /// Within the node's update: whether it applies a description given anew (mount or update) rather than the one
    /// it had, again after its state changed (rebuild).
    bool isNewDescription() const { return m_newDescription; }

    // For nodes: the children, matched to the old ones by key and kind. A container whose children are a list
    // (a stack) has groups flattened in place; a single child that is a group stays one element.
    enum class Groups { flatten, keep };
    /// `keepsMatched`, when given, says of the child at a place in the list whether, matched to its description, it
    /// is kept as it is rather than updated with it (for a node that knows the description is the one the child has,
    /// as a lazy container moving its window over the same items).
    void setChildren(const std::vector<AnyView>&, const EnvironmentValues&, Groups = Groups::flatten,
        const std::function<bool(size_t)>& keepsMatched = {});
    void setChild(const AnyView&, const EnvironmentValues&);
    void removeAllChildren();
    /// Scratch space of the node kind, made on first use and kept while the element lives.
    template <class T> T& storage()
    {
        if (!m_storage)
            m_storage = std::make_shared<T>();
        return *static_cast<T*>(m_storage.get());
    }

    // Hooks, in call order within the node's update (state, observed objects).
    struct Hook {
        std::type_index type { typeid(void) };
        std::shared_ptr<void> value;
    };
    void beginHooks() { m_hookIndex = 0; }
    /// The hook at the next position; made with `make` when new. A hook of another type at that position is a
    /// programmer error (hooks must be asked for in the same order on every update).
    std::shared_ptr<void> nextHook(std::type_index, const std::function<std::shared_ptr<void>()>& make);

    // Layout.
    /// The size for a proposal. Answers are kept until the description of the element or of one inside it is applied
    /// again (or `dropSizes` says they changed); those that read a ui view's own measure, only within a layout pass.
    gfx::Size sizeThatFits(ProposedSize);
    /// Drops the kept answers of the element and of those around it, whose answers may follow from its own: its
    /// size changed without a new description (a node whose kept measures changed).
    void dropSizes();
    /// How many times the node was asked a size the element had not kept: for tests and counters.
    size_t measureCount() const { return m_measureCount; }
    /// Gives the ui view a frame (in the parent ui view's bounds space) and places the children.
    void place(gfx::Rect frame);
    double layoutPriority() const;
    /// Asks the hosting view for a layout pass.
    void invalidateLayout();
    /// Starts a new layout pass: answers kept from before are dropped.
    static void beginLayoutPass();

    // The tree's host: the view that lays the root out and shows it (null for an offscreen render).
    void setHostView(const std::shared_ptr<ui::View>&);
    std::shared_ptr<ui::View> hostView() const;
    Element& root();

    // Appearance: a tree appears while its host is in a window.
    bool isLive() const;
    void setLive(bool);
    bool hasAppeared() const { return m_appeared; }

    /// The element in the subtree whose description has the explicit id, depth first; null when none has.
    Element* findDescendant(const ViewId&);

private:
    Element(const AnyView&, Element* parent);
    static std::shared_ptr<Element> mount(const AnyView&, const EnvironmentValues&, Element* parent);
    void apply(bool newDescription);
    void appearSubtree();
    void disappearSubtree();
    void unmount();
    /// Leaves the tree; the view goes at once, or when the node's removal animation ends.
    void unmountAnimated();

    AnyView m_view;
    std::shared_ptr<ui::View> m_uiView;
    EnvironmentValues m_environment;
    Element* m_parent { nullptr };
    size_t m_depth { 0 };
    std::vector<std::shared_ptr<Element>> m_children;
    std::vector<std::string> m_childKeys;
    std::shared_ptr<void> m_storage;
    std::vector<Hook> m_hooks;
    size_t m_hookIndex { 0 };
    bool m_needsUpdate { false };
    bool m_newDescription { true };
    size_t m_updateCount { 0 };
    bool m_appeared { false };
    bool m_placed { false };
    bool m_live { false }; // Root only.
    std::weak_ptr<ui::View> m_host; // Root only.

    struct CachedSize {
        ProposedSize proposal;
        gfx::Size size;
        bool varies; // Read a ui view's own measure: kept within `pass` only.
        unsigned pass;
    };
    std::vector<CachedSize> m_sizes;
    bool m_sizesGiven { false }; // Since the answers were last dropped (some may have been let go since).
    size_t m_measureCount { 0 };
};

}
