/*
 * Keeps a tree of elements and ui views in step with view descriptions. A state change marks an
 * element and posts one pass to the main run loop; the pass rebuilds the marked elements,
 * outermost first, then lays out what changed or asks its host to. A rebuild runs the node's
 * update, which hands new descriptions to setChildren, where old children are matched, kept or
 * replaced. Layout asks sizes downwards, keeping the answers, and then gives frames downwards. One
 * scheduler, shared by all trees, holds the marks, the animations and the layout pass number.
 */
#include "platform/decl/Element.h"

#include "platform/decl/Animation.h"
#include "platform/decl/ContainerView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Updates.h"
#include "platform/decl/ViewNode.h"

#include "platform/core/Assert.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace decl {

namespace {

// The elements marked for the next update pass, and the animation it runs under.
struct Scheduler {
    // Weak, so a mark does not keep an element alive until the pass.
    std::vector<std::weak_ptr<Element>> marked;
    // True while a pass waits in the run loop, so that further marks post no second one.
    bool posted { false };
    std::optional<Animation> transaction; // Inside withAnimation.
    std::optional<Animation> pending; // For the next pass, from a change made inside withAnimation.
    std::optional<Animation> requested; // Asked for by an animation modifier during the running pass.
    std::vector<Animation> running; // The blocks runAnimated is inside, innermost last.
    size_t passes { 0 };
    unsigned layoutPass { 1 };
};

Scheduler& scheduler()
{
    // Never torn down: a pass posted to a run loop that goes away may still let go of its task at exit.
    static Scheduler* s_scheduler = new Scheduler;
    return *s_scheduler;
}

// The posted pass. A run loop that drops it unrun (one replaced or torn down, as tests do) lets the next change
// post a pass again instead of waiting for this one for good.
struct PostedPass {
    // The posted task shares ownership of this object, so its destructor runs when the task is let
    // go, run or not.
    bool ran { false };
    ~PostedPass()
    {
        if (!ran)
            scheduler().posted = false;
    }
};

gfx::Size sanitized(gfx::Size size);

}

// The animation stays on the stack while the block runs, which is how unmountAnimated learns
// through currentAnimation that a removal may be animated.
void runAnimated(const Animation& animation, const std::function<void()>& changes)
{
    auto& running = scheduler().running;
    running.push_back(animation);
    ui::View::animate(animation.durationSeconds, animation.delaySeconds, animation.timing, changes);
    running.pop_back();
}

// The pointer leads into the stack's vector: a runAnimated begun or ended after the call may leave
// it dangling, so don't keep it.
const Animation* currentAnimation()
{
    auto& running = scheduler().running;
    return running.empty() ? nullptr : &running.back();
}

namespace {

// Undefined and negative lengths become 0, while infinity passes: { NaN, -3 } gives { 0, 0 }, and
// { infinity, 20 } stays. place deals with infinite lengths later.
gfx::Size sanitized(gfx::Size size)
{
    auto clean = [](double v) { return std::isnan(v) || v < 0 ? 0.0 : v; };
    return { clean(size.width), clean(size.height) };
}

}

// For callbacks that may outlive the element: a mark on one already gone does nothing.
void markForUpdate(const std::weak_ptr<Element>& element)
{
    if (auto strong = element.lock())
        strong->setNeedsUpdate();
}

// The animation reaches a pass only through setNeedsUpdate calls made while the changes run. The
// previous one is put back afterwards, so blocks can nest.
void withAnimation(Animation animation, const std::function<void()>& changes)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& s = scheduler();
    auto previous = std::exchange(s.transaction, animation);
    changes();
    s.transaction = previous;
}

// The first request of a pass wins, and a pass that already runs under a withAnimation animation
// does not use it.
void requestAnimationForCurrentUpdate(const Animation& animation)
{
    auto& s = scheduler();
    if (!s.requested)
        s.requested = animation;
}

// Returns how many elements were rebuilt directly; those updated as part of an outer one are not
// counted.
size_t flushUpdates()
{
    ORV_ASSERT_MAIN_THREAD();
    auto& s = scheduler();
    // Taking the list out first leaves marks made during this pass for the next one.
    auto marked = std::exchange(s.marked, {});
    // Taken even when no marked element is left to update, so an animation cannot slip over to a
    // later, unrelated pass.
    auto animation = std::exchange(s.pending, std::nullopt);
    std::vector<std::shared_ptr<Element>> elements;
    for (auto& weak : marked) {
        // An element may be gone, unmounted, or already updated by its parent since it was marked;
        // the last two have had their flag cleared.
        if (auto element = weak.lock(); element && element->needsUpdate())
            elements.push_back(std::move(element));
    }
    if (elements.empty())
        return 0;
    ++s.passes;
    // Outer elements first: updating one updates what lies inside it, which then has nothing left to do.
    std::stable_sort(
        elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a->depth() < b->depth(); });
    size_t updated = 0;
    std::vector<std::shared_ptr<ui::View>> hosts;
    // Elements changed under a boundary (a scroll view's content, say) are laid out from it, the rest of their tree
    // left as it is; with no boundary, the whole tree from its host.
    std::vector<std::weak_ptr<Element>> boundaries;
    std::vector<std::shared_ptr<ui::View>> boundaryHosts;
    auto rebuild = [&] {
        for (auto& element : elements) {
            // With a parent at depth 1 and its descendant at depth 3 both marked, rebuilding the
            // parent normally updates the descendant and clears its flag, so it is skipped here
            // and the count is 1. A descendant that a container kept without updating is still
            // marked and gets its own turn.
            if (!element->needsUpdate())
                continue;
            element->rebuild();
            ++updated;
            auto host = element->root().hostView();
            // A tree without a host is rebuilt but not laid out here.
            if (!host)
                continue;
            if (auto* boundary = element->layoutBoundary()) {
                // Several changed elements may share a boundary, which is listed once. It is held
                // weakly because a later rebuild in this loop may remove it.
                if (std::none_of(boundaries.begin(), boundaries.end(),
                        [&](const auto& weak) { return weak.lock().get() == boundary; }))
                    boundaries.push_back(boundary->weak_from_this());
                if (std::find(boundaryHosts.begin(), boundaryHosts.end(), host) == boundaryHosts.end())
                    boundaryHosts.push_back(host);
            } else if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
                hosts.push_back(std::move(host));
            }
        }
    };
    // Under an animation every tree changed is laid out whole, in the animation's block.
    auto allHosts = [&] {
        for (auto& host : boundaryHosts)
            if (std::find(hosts.begin(), hosts.end(), host) == hosts.end())
                hosts.push_back(host);
    };
    // Laying out at once, rather than only asking for it, makes the frames change inside the
    // animation block that calls this.
    auto layout = [&] {
        for (auto& host : hosts) {
            host->setNeedsLayout();
            host->layoutIfNeeded();
        }
    };
    // Clears a request left over from an earlier pass that had its own animation and never took
    // it.
    s.requested.reset();
    if (animation) {
        // The rebuild is inside the block too, so children removed by it can leave with the
        // animation.
        runAnimated(*animation, [&] {
            rebuild();
            allHosts();
            layout();
        });
    } else {
        rebuild();
        // Requests turn up only during the rebuild, which is over by now, so this block animates
        // the layout and not the removals.
        if (auto requested = std::exchange(s.requested, std::nullopt)) {
            allHosts();
            runAnimated(*requested, layout);
        } else {
            for (auto& host : hosts)
                host->setNeedsLayout();
            // A tree laid out whole anyway needs no boundary of its own laid out.
            for (auto& weak : boundaries) {
                auto boundary = weak.lock();
                if (!boundary)
                    continue;
                auto host = boundary->root().hostView();
                // The order of the tests matters: layoutInPlace does real work, so it runs only
                // when the host is not being laid out whole. When it returns false the host joins
                // the list, and further boundaries of that tree are skipped.
                if (host && std::find(hosts.begin(), hosts.end(), host) == hosts.end() && !boundary->layoutInPlace()) {
                    host->setNeedsLayout();
                    hosts.push_back(std::move(host));
                }
            }
        }
    }
    return updated;
}

// Looks at the elements rather than at whether the list is empty, since marks stay listed after
// their element was updated or destroyed.
bool hasPendingUpdates()
{
    auto& s = scheduler();
    return std::any_of(s.marked.begin(), s.marked.end(), [](const auto& weak) {
        auto element = weak.lock();
        return element && element->needsUpdate();
    });
}

// Counts the passes that found something to update; a flush with nothing to do is left out.
size_t updatePassCount()
{
    return scheduler().passes;
}

// ContainerView.

std::shared_ptr<ContainerView> ContainerView::create()
{
    return std::shared_ptr<ContainerView>(new ContainerView());
}

ContainerView::ContainerView()
    : ui::View(gfx::Rect {})
{
}

// A container without gesture recognizers lets touches on its empty area through to the views
// behind it; hits on its subviews still count.
std::shared_ptr<ui::View> ContainerView::hitTest(gfx::Point point)
{
    auto hit = ui::View::hitTest(point);
    if (hit.get() == this && gestureRecognizers().empty())
        return nullptr;
    return hit;
}

// ViewNode defaults.

std::shared_ptr<ui::View> ViewNode::makeView(Element&) const
{
    return ContainerView::create();
}

// Answers for the first child alone. Without children it takes the proposal with 0 for what is
// missing: a width of 100 and no height gives 100 × 0.
gfx::Size ViewNode::sizeThatFits(Element& element, ProposedSize proposal) const
{
    if (!element.children().empty())
        return element.children().front()->sizeThatFits(proposal);
    return proposal.replacingUnspecified({ 0, 0 });
}

// Every child gets the full size at the origin, so several children lie on top of each other
// unless a node overrides this.
void ViewNode::placeChildren(Element& element, gfx::Size size) const
{
    for (auto& child : element.children())
        child->place(gfx::Rect({ 0, 0 }, size));
}

double ViewNode::layoutPriority(const Element&) const
{
    return 0;
}

// Element.

Element::Element(const AnyView& view, Element* parent)
    : m_view(view)
    , m_parent(parent)
    , m_depth(parent ? parent->m_depth + 1 : 0)
{
}

Element::~Element() = default;

// The tree starts without a host and not live; setHostView and setLive are separate steps for the
// caller.
std::shared_ptr<Element> Element::createRoot(const AnyView& view, const EnvironmentValues& environment)
{
    ORV_ASSERT_MAIN_THREAD();
    return mount(view, environment, nullptr);
}

// The order counts: the environment is set before makeView receives the element, and the ui view
// exists before apply, because the node's update may insert subviews into it. Appearing is left to
// setChildren or setLive.
std::shared_ptr<Element> Element::mount(const AnyView& view, const EnvironmentValues& environment, Element* parent)
{
    auto element = std::shared_ptr<Element>(new Element(view, parent));
    element->m_environment = environment;
    element->m_uiView = element->node().makeView(*element);
    ORV_ASSERT(element->m_uiView, "a view node made no ui view");
    element->apply(true);
    return element;
}

const ViewNode& Element::node() const
{
    return *m_view.node();
}

void Element::update(const AnyView& view, const EnvironmentValues& environment)
{
    ORV_ASSERT_MAIN_THREAD();
    // The ui view, the storage and the hooks were made for the old kind, and storage casts without
    // a check, so another kind needs a new element.
    ORV_ASSERT(view.kind() == m_view.kind(), "an element updated with a view of another kind");
    m_view = view;
    m_environment = environment;
    apply(true);
}

void Element::rebuild()
{
    ORV_ASSERT_MAIN_THREAD();
    apply(false);
}

// Climbs to the root, keeping the nearest boundary but forgetting it at an ancestor that reads its
// subtree. For root > scroll A > reader > scroll B > this element, B is taken first, dropped at
// the reader, and A is returned.
Element* Element::layoutBoundary()
{
    Element* boundary = nullptr;
    for (Element* at = this; at; at = at->m_parent) {
        // A node that reads its subtree is never the boundary itself, as the second test is
        // skipped for it. An element not placed yet does not qualify either, having no bounds to
        // lay out in.
        if (at->node().readsSubtreeInLayout())
            boundary = nullptr;
        else if (!boundary && at->m_placed && at->node().boundsLayout(*at))
            boundary = at;
    }
    return boundary;
}

bool Element::layoutInPlace()
{
    // The new pass number comes before the question, so that measures kept only within a pass are
    // taken afresh when the node compares its size.
    beginLayoutPass();
    if (!node().keepsItsSize(*this))
        return false;
    // Goes to the children directly, leaving the element's own frame untouched.
    node().placeChildren(*this, m_uiView->bounds().size);
    return true;
}

unsigned Element::layoutPassNumber()
{
    return scheduler().layoutPass;
}

// All bookkeeping comes before the node's update: the flag is cleared first, so a mark made during
// the update survives for the next pass, and the hooks are rewound, so the body meets its state
// from the first one again.
void Element::apply(bool newDescription)
{
    m_newDescription = newDescription;
    m_needsUpdate = false;
    ++m_updateCount;
    dropSizes();
    beginHooks();
    node().update(*this);
}

void Element::setNeedsUpdate()
{
    ORV_ASSERT_MAIN_THREAD();
    auto& s = scheduler();
    // Done before the check for an earlier mark, so an element marked outside withAnimation and
    // changed again inside it still animates the pass. The first animation wins: two withAnimation
    // blocks before one pass both run with the first one's timing.
    if (s.transaction && !s.pending)
        s.pending = s.transaction;
    if (!m_needsUpdate) {
        m_needsUpdate = true;
        s.marked.push_back(weak_from_this());
    }
    if (!s.posted) {
        s.posted = true;
        auto pass = std::make_shared<PostedPass>();
        pf::RunLoop::main().post([pass] {
            pass->ran = true;
            // Cleared before the flush, so a change made during the pass can post the next one.
            scheduler().posted = false;
            flushUpdates();
        });
    }
}

// Hooks are told apart by position alone. If the first update asks twice, slots 0 and 1 are made;
// the next update gets the same two back without calling make.
std::shared_ptr<void> Element::nextHook(std::type_index type, const std::function<std::shared_ptr<void>()>& make)
{
    size_t index = m_hookIndex++;
    if (index == m_hooks.size())
        m_hooks.push_back(Hook { type, make() });
    ORV_ASSERT(m_hooks[index].type == type, "a body asked for its state in another order than before");
    return m_hooks[index].value;
}

// Keeping groups whole gives exactly one child. Its key is its explicit id or else position 0, so
// a changed id mounts a new child even when the kind is the same.
void Element::setChild(const AnyView& view, const EnvironmentValues& environment)
{
    setChildren({ view }, environment, Groups::keep);
}

// Unmounts at once, without the removal animation that setChildren may give a child.
void Element::removeAllChildren()
{
    for (auto& child : m_children)
        child->unmount();
    m_children.clear();
    m_childKeys.clear();
}

void Element::setChildren(const std::vector<AnyView>& views, const EnvironmentValues& environment, Groups groups,
    const std::function<bool(size_t)>& keepsMatched)
{
    // Flatten groups in place; a child's key is its explicit id, else its position, under its group's key.
    std::vector<std::pair<std::string, const AnyView*>> items;
    // For a view followed by a group of two, the second with id x, the keys are "#0", "#1/#0" and
    // "#1/=x". The group's prefix keeps its children from being mistaken for those of a neighbour.
    std::function<void(const std::vector<AnyView>&, const std::string&)> flatten = [&](const std::vector<AnyView>& list,
                                                                                       const std::string& prefix) {
        for (size_t i = 0; i < list.size(); ++i) {
            const AnyView& view = list[i];
            std::string key = prefix + (view.explicitId() ? "=" + view.explicitId()->value : "#" + std::to_string(i));
            if (auto group = view.node()->groupChildren(); group && groups == Groups::flatten)
                flatten(*group, key + "/");
            else
                items.emplace_back(std::move(key), &view);
        }
    };
    flatten(views, "");

    std::map<std::string, size_t> oldIndex;
    for (size_t i = 0; i < m_childKeys.size(); ++i)
        oldIndex.emplace(m_childKeys[i], i);
    std::vector<std::shared_ptr<Element>> children;
    std::vector<std::string> keys;
    std::vector<Element*> mounted;
    children.reserve(items.size());
    for (auto& [key, view] : items) {
        std::shared_ptr<Element> child;
        // The slot is tested as well as the key: a child already taken by an earlier item leaves
        // an empty slot, so a second item with the same id cannot take it again.
        if (auto it = oldIndex.find(key);
            it != oldIndex.end() && m_children[it->second] && m_children[it->second]->m_view.kind() == view->kind()) {
            // Moving the child out empties its slot, so what remains in the old list at the end
            // are the children that leave.
            child = std::move(m_children[it->second]);
            // The place asked about is the one in the flattened list. A child kept this way
            // receives neither the new description nor the new environment.
            if (!keepsMatched || !keepsMatched(children.size()))
                child->update(*view, environment);
        } else {
            // Same key but another kind: the old child leaves before its replacement is mounted.
            if (it != oldIndex.end() && m_children[it->second]) {
                m_children[it->second]->unmountAnimated();
                m_children[it->second].reset();
            }
            child = mount(*view, environment, this);
            mounted.push_back(child.get());
        }
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            key += "~" + std::to_string(children.size()); // Two children with one id: the later keeps its place.
        children.push_back(std::move(child));
        keys.push_back(key);
    }
    for (auto& old : m_children) {
        if (old)
            old->unmountAnimated();
    }
    // Until here the old list has empty slots, so nothing run while children are updated or
    // mounted may walk down through this element's children.
    m_children = std::move(children);
    m_childKeys = std::move(keys);

    // Subviews follow the children's order, lifted by their z-index.
    std::vector<size_t> order(m_children.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so children of equal z-index stay in list order: z-indexes 0, 1, 0 give the order 0,
    // 2, 1, with the second child in front.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return m_children[a]->node().zIndex(*m_children[a]) < m_children[b]->node().zIndex(*m_children[b]);
    });
    for (size_t i = 0; i < order.size(); ++i) {
        auto& subview = m_children[order[i]]->m_uiView;
        const auto& subviews = m_uiView->subviews();
        // A view already in its place is not inserted again. Views still animating their removal
        // remain among the subviews and get pushed behind these indexes, to the end.
        if (i < subviews.size() && subviews[i] == subview)
            continue;
        m_uiView->insertSubview(subview, i);
    }
    // Waits until the children's list and views are in place. In a tree not yet live, setLive
    // makes them appear later.
    if (isLive()) {
        for (auto* child : mounted)
            child->appearSubtree();
    }
}

void Element::unmountAnimated()
{
    auto* animation = currentAnimation();
    if (!animation || !node().removeAnimated(*this, *animation)) {
        unmount();
        return;
    }
    // With the view set aside, unmount leaves it in its superview. The element's own didDisappear
    // therefore finds no ui view, though its descendants still have theirs.
    auto view = m_uiView; // The node takes it away when its animation ends.
    m_uiView = nullptr;
    unmount();
    m_uiView = std::move(view);
}

// Disappearing comes first, while the parent links still hold and nodes can reach their
// surroundings.
void Element::unmount()
{
    disappearSubtree();
    if (m_uiView)
        m_uiView->removeFromSuperview();
    std::function<void(Element&)> detach = [&](Element& element) {
        element.m_needsUpdate = false;
        // Someone may still hold a detached element, so its raw parent pointer must not outlast
        // the parent. With no parent it is its own root, which has no host, and its cleared flag
        // makes a waiting pass ignore it.
        element.m_parent = nullptr;
        for (auto& child : element.m_children)
            detach(*child);
    };
    for (auto& child : m_children)
        detach(*child);
    m_needsUpdate = false;
    m_parent = nullptr;
}

namespace {
// Whether a size being measured read, itself or through what it asked, a measure kept only within a pass.
bool s_measureVaries = false;
}

gfx::Size Element::sizeThatFits(ProposedSize proposal)
{
    const unsigned pass = scheduler().layoutPass;
    for (auto it = m_sizes.begin(); it != m_sizes.end(); ++it) {
        if (!(it->proposal == proposal))
            continue;
        // A varying answer from an earlier pass is stale: it is removed and measured again below.
        if (it->varies && it->pass != pass) {
            m_sizes.erase(it);
            break;
        }
        // An answer from the cache must report that it varies just as a fresh one does, or the
        // asking element would keep its own answer too long.
        s_measureVaries = s_measureVaries || it->varies;
        return it->size;
    }
    // Starts clean so that this element's answer depends on its own subtree alone. If one child
    // varied and the next does not, the flag goes from true to false for the second, which is kept
    // as steady, and back to true for the parent.
    const bool outer = std::exchange(s_measureVaries, false);
    ++m_measureCount;
    gfx::Size size = sanitized(node().sizeThatFits(*this, proposal));
    const bool varies = s_measureVaries || node().sizeVaries(*this);
    s_measureVaries = outer || varies;
    // At most eight answers are kept; a ninth proposal pushes out the oldest.
    if (m_sizes.size() >= 8)
        m_sizes.erase(m_sizes.begin());
    m_sizes.push_back({ proposal, size, varies, pass });
    m_sizesGiven = true;
    return size;
}

void Element::dropSizes()
{
    // An element that has answered nothing since its answers were last dropped leaves none above it that followed
    // from its own: those were dropped with its own.
    for (Element* at = this; at; at = at->m_parent) {
        // In root > stack > text, all measured, dropping the text's sizes clears all three.
        // Dropping them again before a new measure stops at the stack, which has given nothing
        // since.
        if (!at->m_sizesGiven && at != this)
            break;
        at->m_sizes.clear();
        at->m_sizesGiven = false;
    }
}

// Erases nothing: answers that vary become stale by the number they carry, and the others stay
// valid.
void Element::beginLayoutPass()
{
    ++scheduler().layoutPass;
}

void Element::place(gfx::Rect frame)
{
    // A description may ask for an infinite or undefined length (a fixed frame of infinity, say); the ui view gets a
    // finite frame whatever it asked.
    auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    // Infinite or undefined values become 0, and so do negative lengths.
    frame = gfx::Rect(finite(frame.origin.x), finite(frame.origin.y), std::max(0.0, finite(frame.size.width)),
        std::max(0.0, finite(frame.size.height)));
    auto& view = *m_uiView;
    auto move = [&] {
        gfx::Rect bounds = view.bounds();
        // Keeps the origin of the bounds, which may be shifted, and changes only the size. A frame
        // at (10, 20) of 100 × 50 gives bounds of that size and a center of (60, 45).
        if (!(bounds.size == frame.size))
            view.setBounds(gfx::Rect(bounds.origin, frame.size));
        gfx::Point center { frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2 };
        if (!(view.center() == center))
            view.setCenter(center);
    };
    if (m_placed) {
        move();
    } else {
        // A view's first place is where it starts, not the end of a move from the corner.
        ui::View::performWithoutAnimation(move);
        m_placed = true;
    }
    // Runs even when the frame is unchanged, since the content inside may have changed.
    node().placeChildren(*this, frame.size);
}

double Element::layoutPriority() const
{
    return node().layoutPriority(*this);
}

// Kept sizes stay as they are; a node whose measures changed has to call dropSizes as well.
void Element::invalidateLayout()
{
    if (auto host = root().hostView())
        host->setNeedsLayout();
}

void Element::setHostView(const std::shared_ptr<ui::View>& host)
{
    // Held weakly, so the tree does not keep its host alive.
    m_host = host;
}

std::shared_ptr<ui::View> Element::hostView() const
{
    return m_host.lock();
}

Element& Element::root()
{
    Element* element = this;
    while (element->m_parent)
        element = element->m_parent;
    return *element;
}

// Only the root's flag is read, so an element in a detached subtree is not live.
bool Element::isLive() const
{
    const Element* element = this;
    while (element->m_parent)
        element = element->m_parent;
    return element->m_live;
}

void Element::setLive(bool live)
{
    // Repeated calls with the same value do not send the nodes a second notice.
    if (m_live == live)
        return;
    m_live = live;
    if (live)
        appearSubtree();
    else
        disappearSubtree();
}

void Element::appearSubtree()
{
    // Children mounted into a live tree during their parent's own mount have appeared before it;
    // the flag keeps them from being told twice when the parent's walk reaches them.
    if (!m_appeared) {
        m_appeared = true;
        node().didAppear(*this);
    }
    for (auto& child : m_children)
        child->appearSubtree();
}

// Runs from the innermost outwards, so a node hears of it after its descendants.
void Element::disappearSubtree()
{
    for (auto& child : m_children)
        child->disappearSubtree();
    if (m_appeared) {
        m_appeared = false;
        node().didDisappear(*this);
    }
}

// Looks below this element, not at the element itself, and returns the first match in depth-first
// order.
Element* Element::findDescendant(const ViewId& id)
{
    for (auto& child : m_children) {
        if (child->m_view.explicitId() == id)
            return child.get();
        if (auto found = child->findDescendant(id))
            return found;
    }
    return nullptr;
}

// Context.

namespace {
struct ObservationHook {
    std::weak_ptr<ObservableObject> object;
    Subscription subscription;
};
}

void Context::observe(const std::shared_ptr<ObservableObject>& object)
{
    // The hook is taken even for a null object, so the positions of later hooks do not shift when
    // an object comes or goes.
    auto hook = m_element.nextHook(std::type_index(typeid(ObservationHook)),
        [] { return std::static_pointer_cast<void>(std::make_shared<ObservationHook>()); });
    auto& observation = *static_cast<ObservationHook*>(hook.get());
    // Asking for the same object on every update keeps the one connection. Comparing through the
    // weak pointer means a destroyed object never matches a new one at the same address.
    if (object && observation.subscription.isActive() && observation.object.lock() == object)
        return;
    observation.subscription.cancel();
    observation.object = object;
    if (object) {
        std::weak_ptr<Element> element = m_element.weak_from_this();
        // The notice comes as the object is about to change, but it only marks the element; the
        // body runs in a later pass and can read the new value.
        observation.subscription = object->objectWillChange().connect([element] { markForUpdate(element); });
    }
}

// Body.

namespace {
class BodyNode : public ViewNode {
public:
    BodyNode(std::function<AnyView(Context&)> body, std::type_index kind)
        : m_body(std::move(body))
        , m_kind(kind)
    {
    }
    // The kind comes from outside, not from this class, so two different bodies in the same place
    // are not matched and do not inherit each other's state.
    std::type_index kind() const override { return m_kind; }
    void update(Element& element) const override
    {
        // The context is made anew for each update; what has to last between updates lies in the
        // element's hooks.
        Context context(element);
        element.setChild(m_body(context), element.environment());
    }

private:
    std::function<AnyView(Context&)> m_body;
    std::type_index m_kind;
};
}

Body::Body(std::function<AnyView(Context&)> body, std::type_index kind)
    : AnyView(std::make_shared<BodyNode>(std::move(body), kind))
{
}

}
