// The containers with ui views of their own kind: scroll views and their readers, geometry readers, and
// code-built views inside a body.

#include "platform/decl/GeometryReader.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/ViewRepresentable.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Preferences.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace decl {

namespace {

// ScrollView.

/// The views with ids in the content: the outermost ones, in tree order.
void identified(Element& element, std::vector<Element*>& out)
{
    // The search does not go below a view with an id: a row with an id is listed, while parts with
    // ids inside that row are not.
    for (auto& child : element.children()) {
        if (child->view().explicitId())
            out.push_back(child.get());
        else
            identified(*child, out);
    }
}

// What a scroll view remembers between updates, shared by its scroll callback, its measuring and
// its placing.
struct ScrollStorage {
    // Taken from the environment at each update; empty when no position is bound.
    std::optional<ScrollPosition> position;
    std::optional<ViewId> shown; // The id last read from or scrolled to.
    // True while placing scrolls to the bound position, so that the scroll callback does not write
    // a position back.
    bool applying { false };
    std::vector<std::weak_ptr<Element>> observers; // Lazy containers inside, told of every scroll.
    // Whether the scroll view was asked its size, and what it answered last to each proposal that left a length
    // open (it takes the lengths it is proposed, the others follow its content): what the views around it kept.
    bool asked { false };
    // Oldest first, with at most one answer for a proposal.
    std::vector<std::pair<ProposedSize, gfx::Size>> openAnswers;
};

/// The first view with an id whose far edge lies past the scroll view's near edge.
std::optional<ViewId> firstShown(Element& element, unsigned axes)
{
    auto& scroll = static_cast<ui::ScrollView&>(*element.uiView());
    std::vector<Element*> candidates;
    identified(element, candidates);
    gfx::Point offset = scroll.contentOffset();
    for (auto* candidate : candidates) {
        auto& view = *candidate->uiView();
        gfx::Rect rect = view.convertRectTo(view.bounds(), &scroll);
        // Half a point of slack keeps rounding from counting a row that has gone: at offset 100 a
        // row ending at 100.4 is passed over and one ending at 101 is shown. With both axes set,
        // the vertical one decides.
        bool past = (axes & axisVertical) ? rect.maxY() > offset.y + 0.5 : rect.maxX() > offset.x + 0.5;
        if (past)
            return candidate->view().explicitId();
    }
    return std::nullopt;
}

void scrollToElement(ui::ScrollView& scroll, Element& target, ScrollAnchor anchor, bool animated);
void scrollToRect(ui::ScrollView& scroll, gfx::Rect rect, ScrollAnchor anchor, bool animated);

/// Where, in the scroll view element's view, a lazy container inside it places the item with the id it has not
/// built.
std::optional<gfx::Rect> placeOfUnbuilt(Element& scroll, const ViewId& id)
{
    for (const auto& weak : scroll.storage<ScrollStorage>().observers) {
        auto observer = weak.lock();
        // An observer that is gone, or now belongs to another tree, has no place that could be
        // converted into this scroll view.
        if (!observer || &observer->root() != &scroll.root())
            continue;
        // The first container that knows the id answers. Its answer is in its own view's space,
        // hence the conversion.
        if (auto place = observer->node().placeOfItem(*observer, id)) {
            auto& view = *observer->uiView();
            return view.convertRectTo(*place, scroll.uiView().get());
        }
    }
    return std::nullopt;
}

/// The open proposals a scroll view remembers answering (a stack asks three or four).
constexpr size_t maximumOpenAnswers = 16;

// Runs position both ways: a scroll by the user writes the first shown id to the binding, and an
// id written from outside is scrolled to when the content is placed. `shown` keeps the two from
// answering each other.
class ScrollNode : public ViewNode {
public:
    ScrollNode(AnyView content, unsigned axes, bool showsIndicators)
        : m_content(std::move(content))
        , m_axes(axes)
        , m_showsIndicators(showsIndicators)
    {
    }
    std::shared_ptr<ui::View> makeView(Element& element) const override
    {
        auto scroll = ui::ScrollView::create();
        // Weak, because the element keeps the view and the view keeps this closure; a strong
        // reference would keep all of them alive for good.
        std::weak_ptr<Element> weak = element.weak_from_this();
        unsigned axes = m_axes;
        scroll->onScroll = [weak, axes](ui::ScrollView&) {
            auto strong = weak.lock();
            if (!strong)
                return;
            auto& storage = strong->storage<ScrollStorage>();
            // Loops over a copy, as a container that registers itself during its callback would
            // grow the vector under the loop.
            auto observers = storage.observers;
            for (auto& weakObserver : observers) {
                if (auto observer = weakObserver.lock())
                    observer->node().enclosingScrollDidScroll(*observer);
            }
            std::erase_if(storage.observers, [](const auto& o) { return o.expired(); });
            // Comes after the observers are told: lazy containers need to hear of scrolls that
            // have no position bound and of those made by placing.
            if (!storage.position || storage.applying)
                return;
            auto shown = firstShown(*strong, axes);
            if (shown == storage.shown)
                return;
            // Noted before the binding is written. When row 7 becomes the first shown, the update
            // that follows finds 7 in both and leaves the offset alone; otherwise placing would
            // snap the row to the edge in the middle of a drag.
            storage.shown = shown;
            storage.position->set(shown);
        };
        return scroll;
    }
    void update(Element& element) const override
    {
        element.storage<ScrollStorage>().position = element.environment().get<ScrollPositionKey>();
        auto& scroll = static_cast<ui::ScrollView&>(*element.uiView());
        scroll.setShowsVerticalScrollIndicator(m_showsIndicators && (m_axes & axisVertical));
        scroll.setShowsHorizontalScrollIndicator(m_showsIndicators && (m_axes & axisHorizontal));
        EnvironmentValues environment = element.environment();
        // Cleared for the content: the bound position belongs to this scroll view, and one nested
        // inside must not follow it too.
        environment.set<StackAxisKey>(std::nullopt);
        environment.set<ScrollPositionKey>(std::nullopt);
        element.setChild(m_content, environment);
    }
    // Leaves the scrolled axes open, so the content may be as long as it likes there: a vertical
    // scroll view proposed 300 by 500 proposes its content 300 and no height.
    ProposedSize contentProposal(ProposedSize proposal) const { return unspecifiedOn(proposal, m_axes); }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto& storage = element.storage<ScrollStorage>();
        // Set even when the answer needs no measuring, since boundsLayout and keepsItsSize both
        // say no until a size was asked.
        storage.asked = true;
        // An infinite length counts as open, just as a missing one does.
        auto closed = [](std::optional<double> p) { return p && std::isfinite(*p); };
        // Given both lengths, it takes them: its content is not measured for them (a stack asking how far it
        // shrinks would otherwise have every item of a grid in it measured at the grid's least width).
        if (closed(proposal.width) && closed(proposal.height))
            return { *proposal.width, *proposal.height };
        gfx::Size content = onlyChild(element).sizeThatFits(contentProposal(proposal));
        // Proposed 300 and no height, with content of 280 by 900, the scroll view answers 300 by
        // 900.
        auto side = [&](std::optional<double> p, double content) { return closed(p) ? *p : content; };
        gfx::Size size { side(proposal.width, content.width), side(proposal.height, content.height) };
        if (!closed(proposal.width) || !closed(proposal.height)) {
            auto& answers = storage.openAnswers;
            // A proposal asked again moves to the end, so when 16 are held the one dropped from
            // the front is the one asked longest ago.
            std::erase_if(answers, [&](const auto& answer) { return answer.first == proposal; });
            if (answers.size() >= maximumOpenAnswers)
                answers.erase(answers.begin());
            answers.emplace_back(proposal, size);
        }
        return size;
    }
    bool boundsLayout(Element& element) const override { return element.storage<ScrollStorage>().asked; }
    bool keepsItsSize(Element& element) const override
    {
        auto& storage = element.storage<ScrollStorage>();
        if (!storage.asked)
            return false;
        // Each asked again, which notes its answer anew: what differs now is what the views around it ask next.
        auto asked = storage.openAnswers;
        // Stays true when no open answers are held: a proposal with both lengths gets them back
        // whatever the content is.
        bool kept = true;
        // `asked` is a copy because measuring erases and appends in `openAnswers`. The loop goes
        // on after a difference, so that the remaining answers are renewed too.
        for (const auto& [proposal, before] : asked) {
            gfx::Size now = element.sizeThatFits(proposal);
            kept = kept && std::fabs(now.width - before.width) < 1e-9 && std::fabs(now.height - before.height) < 1e-9;
        }
        return kept;
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        auto& scroll = static_cast<ui::ScrollView&>(*element.uiView());
        auto& content = onlyChild(element);
        gfx::Size contentSize = content.sizeThatFits(contentProposal(ProposedSize::of(size)));
        // Content narrower than a vertical scroll view is centred: 200 in 300 starts at 50. Wider
        // content starts at 0, not at a negative place where its near edge could not be reached.
        double x = (m_axes & axisHorizontal) ? 0 : std::max(0.0, (size.width - contentSize.width) / 2);
        double y = (m_axes & axisVertical) ? 0 : std::max(0.0, (size.height - contentSize.height) / 2);
        content.place(gfx::Rect(x, y, contentSize.width, contentSize.height));
        // On an axis that does not scroll the content size is the view's own, which leaves nothing
        // to scroll there even if the content is larger.
        scroll.setContentSize({ (m_axes & axisHorizontal) ? contentSize.width : size.width,
            (m_axes & axisVertical) ? contentSize.height : size.height });

        // A position written from outside scrolls to its view once the content has its places. A view a lazy
        // container has not built is scrolled to where the container places it; built there, it is lined up again.
        auto& storage = element.storage<ScrollStorage>();
        if (storage.position) {
            auto wanted = storage.position->get();
            // No id asks for nothing, and the id in `shown` came from the last scroll or was
            // already scrolled to.
            if (wanted && wanted != storage.shown) {
                const ScrollAnchor anchor = (m_axes & axisVertical) ? ScrollAnchor::top : ScrollAnchor::leading;
                // Scrolling may call onScroll at once. A row at 900 in content 1000 high, seen
                // through 400, stops at offset 600, and the row found there would overwrite the id
                // asked for.
                storage.applying = true;
                if (auto* target = element.findDescendant(*wanted)) {
                    // Noted only for a view that is built. After a scroll to an unbuilt one, or
                    // when the id is not found, `shown` still differs, so the next placing tries
                    // again.
                    storage.shown = wanted;
                    scrollToElement(scroll, *target, anchor, false);
                } else if (auto place = placeOfUnbuilt(element, *wanted)) {
                    scrollToRect(scroll, *place, anchor, false);
                }
                storage.applying = false;
            }
        }
    }

private:
    AnyView m_content;
    unsigned m_axes;
    bool m_showsIndicators;
};

// Hands its content a proxy that refers weakly to this element; scrollTo searches below it when
// called, so the proxy may be kept in an action.
class ScrollReaderNode : public ViewNode {
public:
    explicit ScrollReaderNode(std::function<AnyView(ScrollViewProxy)> content)
        : m_content(std::move(content))
    {
    }
    void update(Element& element) const override
    {
        element.setChild(m_content(ScrollViewProxy(element.weak_from_this())), element.environment());
    }

private:
    std::function<AnyView(ScrollViewProxy)> m_content;
};

// GeometryReader.

struct GeometryStorage {
    // The geometry of the last placing that changed it; empty until the first placing.
    std::optional<GeometryProxy> last;
};

// Leaves out `reader`, which is the same element on both sides. The frame counts, so a reader that
// merely moves builds its content again.
bool sameGeometry(const GeometryProxy& a, const GeometryProxy& b)
{
    return a.size == b.size && a.frameInHost == b.frameInHost && a.safeAreaInsets == b.safeAreaInsets;
}

// The size is known only in placing, but an update needs a child before that. Updates therefore
// build the content from the last geometry, or an empty one at first, and placing builds it again
// if the geometry turns out different.
class GeometryNode : public ViewNode {
public:
    explicit GeometryNode(std::function<AnyView(const GeometryProxy&)> content)
        : m_content(std::move(content))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<GeometryStorage>();
        element.setChild(m_content(storage.last.value_or(GeometryProxy {})), element.environment());
    }
    gfx::Size sizeThatFits(Element&, ProposedSize proposal) const override
    {
        // Does not ask the content, which depends on this very size. Proposed 300 and no height,
        // it answers 300 by 10.
        return proposal.replacingUnspecified({ 10, 10 });
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // Without a host view the frame stays the reader's own bounds, and without a window the
        // insets stay zero.
        GeometryProxy proxy { size, gfx::Rect({ 0, 0 }, size), {}, element.weak_from_this() };
        auto& view = *element.uiView();
        if (auto host = element.root().hostView()) {
            proxy.frameInHost = view.convertRectTo(view.bounds(), host.get());
            if (auto* window = view.window()) {
                gfx::Rect inWindow = view.convertRectTo(view.bounds(), window);
                gfx::EdgeInsets safe = window->safeAreaInsets();
                gfx::Rect screen = window->bounds();
                // Each inset is the part of the unsafe strip that the reader reaches into. With 47
                // unsafe at the top, a reader starting at 20 gets 27 and one starting at 100 gets
                // 0; with 34 unsafe at the bottom of a window 800 high, one ending at 790 gets 790
                // - 766 = 24.
                proxy.safeAreaInsets
                    = { std::max(0.0, safe.top - inWindow.minY()), std::max(0.0, safe.left - inWindow.minX()),
                          std::max(0.0, inWindow.maxY() - (screen.maxY() - safe.bottom)),
                          std::max(0.0, inWindow.maxX() - (screen.maxX() - safe.right)) };
            }
        }
        auto& storage = element.storage<GeometryStorage>();
        // The comparison spares the content a rebuild in layout passes that change nothing for it.
        if (!storage.last || !sameGeometry(*storage.last, proxy)) {
            storage.last = proxy;
            element.setChild(m_content(proxy), element.environment());
        }
        // Fetched after setChild, which may have put another child in place.
        auto& child = onlyChild(element);
        child.place(gfx::Rect({ 0, 0 }, child.sizeThatFits(ProposedSize::of(size))));
    }

private:
    std::function<AnyView(const GeometryProxy&)> m_content;
};

// ViewRepresentable.

class RepresentableNode : public ViewNode {
public:
    RepresentableNode(ViewRepresentable::Make make, ViewRepresentable::Update update, std::type_index kind)
        : m_make(std::move(make))
        , m_update(std::move(update))
        , m_kind(kind)
    {
    }
    // All wrapped views share this node class, so the kind given by the maker tells them apart.
    // Without it, one wrapped type replaced by another at the same place could pass the old ui
    // view to the new update.
    std::type_index kind() const override { return m_kind; }
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto view = m_make ? m_make() : nullptr;
        // With no maker, or one that returns null, a plain view stands in, because updating and
        // measuring dereference the view.
        return view ? view : ui::View::create();
    }
    void update(Element& element) const override
    {
        if (m_update)
            m_update(*element.uiView(), element.environment());
    }
    // The view's own measure and bounds, which its code may change at any time.
    bool sizeVaries(const Element&) const override { return true; }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto& view = *element.uiView();
        gfx::Size intrinsic = view.intrinsicContentSize();
        gfx::Size current = view.bounds().size;
        // Decides each axis alone; a negative intrinsic length means the view has none. Intrinsic
        // 80 proposed 300 stays 80, intrinsic -1 proposed 300 takes 300, and with no finite
        // proposal it keeps its current length.
        auto side = [](double intrinsic, std::optional<double> p, double current) {
            if (intrinsic >= 0)
                return intrinsic;
            return p && std::isfinite(*p) ? *p : current;
        };
        return { side(intrinsic.width, proposal.width, current.width),
            side(intrinsic.height, proposal.height, current.height) };
    }
    void placeChildren(Element&, gfx::Size) const override { }

private:
    ViewRepresentable::Make m_make;
    ViewRepresentable::Update m_update;
    std::type_index m_kind;
};

}

ScrollView::ScrollView(AnyView content, unsigned axes, bool showsIndicators)
    : AnyView(std::make_shared<ScrollNode>(std::move(content), axes, showsIndicators))
{
}

ScrollViewReader::ScrollViewReader(std::function<AnyView(ScrollViewProxy)> content)
    : AnyView(std::make_shared<ScrollReaderNode>(std::move(content)))
{
}

void ScrollViewProxy::scrollTo(const ViewId& id, ScrollAnchor anchor, bool animated) const
{
    auto reader = m_reader.lock();
    if (!reader)
        return;
    // Finishes pending layout first, so that rows added by a recent update are built and have
    // their places before the search.
    if (auto host = reader->root().hostView())
        host->layoutIfNeeded();
    Element* target = reader->findDescendant(id);
    if (!target) {
        // Not built: scrolled to where the lazy container holding it places it, in the first scroll view that has
        // one.
        std::function<bool(Element&)> scrollToUnbuilt = [&](Element& element) {
            // Goes depth first, an outer scroll view before those inside it. The node check must
            // come first: placeOfUnbuilt reads ScrollStorage, and the view is cast to a scroll
            // view.
            if (dynamic_cast<const ScrollNode*>(&element.node()))
                if (auto place = placeOfUnbuilt(element, id)) {
                    scrollToRect(static_cast<ui::ScrollView&>(*element.uiView()), *place, anchor, animated);
                    return true;
                }
            // Stops at the first success, so one scroll view moves at most; if none places the id,
            // nothing happens.
            return std::any_of(element.children().begin(), element.children().end(),
                [&](const auto& child) { return scrollToUnbuilt(*child); });
        };
        scrollToUnbuilt(*reader);
        return;
    }
    ui::ScrollView* scroll = nullptr;
    // Starts at the parent, so a target that is itself a scroll view is brought into view by the
    // one around it. The climb does not end at the reader: a scroll view outside it serves as
    // well.
    for (Element* e = target->parent(); e && !scroll; e = e->parent())
        scroll = dynamic_cast<ui::ScrollView*>(e->uiView().get());
    if (scroll)
        scrollToElement(*scroll, *target, anchor, animated);
}

namespace {

void scrollToElement(ui::ScrollView& scroll, Element& target, ScrollAnchor anchor, bool animated)
{
    auto& view = *target.uiView();
    scrollToRect(scroll, view.convertRectTo(view.bounds(), &scroll), anchor, animated);
}

void scrollToRect(ui::ScrollView& scroll, gfx::Rect rect, ScrollAnchor anchor, bool animated)
{
    // Starts from the current offset, so an anchor that names one axis leaves the other where it
    // is.
    gfx::Point offset = scroll.contentOffset();
    gfx::Size visible = scroll.bounds().size;
    switch (anchor) {
    case ScrollAnchor::top:
        offset.y = rect.minY();
        break;
    case ScrollAnchor::center:
        // For a row from 900 to 940 seen through 400, center gives 920 - 200 = 720, while bottom
        // gives 940 - 400 = 540.
        offset.y = rect.midY() - visible.height / 2;
        offset.x = rect.midX() - visible.width / 2;
        break;
    case ScrollAnchor::bottom:
        offset.y = rect.maxY() - visible.height;
        break;
    case ScrollAnchor::leading:
        offset.x = rect.minX();
        break;
    case ScrollAnchor::trailing:
        offset.x = rect.maxX() - visible.width;
        break;
    }
    // Keeps the target within the scrollable range, so a row near the end may stop short of its
    // anchor. The inner max matters for content smaller than the view: a negative maximum would
    // put clamp's bounds in the wrong order, which is undefined.
    gfx::Point maximum = scroll.maximumContentOffset();
    offset
        = { std::clamp(offset.x, 0.0, std::max(0.0, maximum.x)), std::clamp(offset.y, 0.0, std::max(0.0, maximum.y)) };
    scroll.setContentOffset(offset, animated);
}

}

AnyView AnyView::scrollPosition(Binding<std::optional<ViewId>> position) const
{
    // Travels down the environment to the scroll view, which takes it in its update and hides it
    // from its content.
    return environment<ScrollPositionKey>(std::optional<ScrollPosition>(std::move(position)));
}

Element* enclosingScroll(Element& element)
{
    // Starts at the parent, so a scroll view's own element gets the one around it, or null.
    for (Element* e = element.parent(); e; e = e->parent()) {
        if (dynamic_cast<const ScrollNode*>(&e->node()))
            return e;
    }
    return nullptr;
}

void observeScrolling(Element& scroll, const std::shared_ptr<Element>& observer)
{
    // `scroll` must be the element of a scroll view, such as enclosingScroll returns, since its
    // storage is read as ScrollStorage.
    auto& observers = scroll.storage<ScrollStorage>().observers;
    // Registering again changes nothing; a second entry would have the container told twice of one
    // scroll.
    for (auto& o : observers) {
        if (o.lock() == observer)
            return;
    }
    observers.push_back(observer);
}

gfx::Rect GeometryProxy::frame(const CoordinateSpace& space) const
{
    // Measured at the time of the call, so it may differ from `frameInHost`, which was taken in
    // placing. Once the reader is gone, what remains is its recorded size at the origin.
    auto element = reader.lock();
    if (!element)
        return gfx::Rect({ 0, 0 }, size);
    auto& view = *element->uiView();
    if (space.kind == CoordinateSpace::Kind::local)
        return view.bounds();
    if (space.kind == CoordinateSpace::Kind::named) {
        // The nearest ancestor with the name wins. A name not found falls through to the window's
        // space, as does a kind other than local and named.
        for (Element* e = element->parent(); e; e = e->parent()) {
            if (namesCoordinateSpace(e->node(), space.name))
                return view.convertRectTo(view.bounds(), e->uiView().get());
        }
    }
    return view.convertRectTo(view.bounds(), view.window());
}

GeometryReader::GeometryReader(std::function<AnyView(const GeometryProxy&)> content)
    : AnyView(std::make_shared<GeometryNode>(std::move(content)))
{
}

ViewRepresentable::ViewRepresentable(Make make, Update update, std::type_index kind)
    : AnyView(std::make_shared<RepresentableNode>(std::move(make), std::move(update), kind))
{
}

}
