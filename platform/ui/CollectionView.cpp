/*
 * Keeps the cells and headers on screen in step with the frames the flow layout puts inside the
 * bounds. Each layout pass first applies a pending reload, then lets the layout recompute its
 * frames from the cached counts, pools the cells that left and asks the data source for the ones
 * that entered. The data source is expected to call back into the dequeue methods, which draw on
 * those same pools. Taps take a separate path: the tapped point is looked up among the layout's
 * frames and the item found becomes the single selection.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/GestureRecognizer.h"

#include "platform/core/Assert.h"

#include <algorithm>

namespace ui {

std::shared_ptr<CollectionView> CollectionView::create(
    gfx::Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
{
    auto view = std::shared_ptr<CollectionView>(
        new CollectionView(frame, layout ? std::move(layout) : CollectionViewFlowLayout::create()));
    view->setup();
    // Has to wait until the shared pointer exists: `weak_from_this()` is empty inside the
    // constructor, and the tap action would then never find its view.
    view->setupTap();
    return view;
}

CollectionView::CollectionView(gfx::Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame)
    , m_layout(std::move(layout))
{
}

void CollectionView::setupTap()
{
    auto tap = TapGestureRecognizer::create();
    tap->setCancelsTouchesInView(false);
    // The view holds the recognizer and the recognizer holds this action, so a strong pointer here
    // would keep all of them alive for good.
    std::weak_ptr<View> weak = weak_from_this();
    tap->addAction([weak](GestureRecognizer& recognizer) {
        auto self = std::static_pointer_cast<CollectionView>(weak.lock());
        if (!self)
            return;
        if (auto path = self->indexPathForItem(recognizer.location(self.get())))
            self->selectItem(*path);
    });
    addGestureRecognizer(tap);
}

void CollectionView::registerCell(const std::string& reuseIdentifier, CellFactory factory)
{
    m_cellFactories[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerHeader(const std::string& reuseIdentifier, HeaderFactory factory)
{
    m_headerFactories[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(
    const std::string& reuseIdentifier, const IndexPath&)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& pool = m_pool[reuseIdentifier];
    if (!pool.empty()) {
        // The cell pooled last is handed out first. Only pooled cells get `prepareForReuse()`; one
        // fresh from the factory does not.
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = m_cellFactories.find(reuseIdentifier);
    if (factory == m_cellFactories.end() || !factory->second)
        return nullptr;
    auto cell = factory->second();
    // `recycle()` picks the pool by this identifier, so it is stamped on the cell before the data
    // source sees it.
    if (cell)
        cell->m_reuseIdentifier = reuseIdentifier;
    return cell;
}

std::shared_ptr<View> CollectionView::dequeueReusableHeader(const std::string& reuseIdentifier, int)
{
    auto& pool = m_headerPool[reuseIdentifier];
    if (!pool.empty()) {
        auto header = pool.back();
        pool.pop_back();
        return header;
    }
    auto factory = m_headerFactories.find(reuseIdentifier);
    if (factory == m_headerFactories.end() || !factory->second)
        return nullptr;
    auto header = factory->second();
    // Headers are plain views with no field for an identifier, so it is remembered by address;
    // `layoutSubviews()` looks it up when the header goes back to its pool.
    if (header)
        m_headerIdentifiers[header.get()] = reuseIdentifier;
    return header;
}

// Nothing is asked here: the old counts and cells stay in force until the layout pass, and several
// calls before it cost a single reload.
void CollectionView::reloadData()
{
    m_needsReload = true;
    setNeedsLayout();
}

// Takes a snapshot of the section and item counts, which the layout reads until the next reload.
// Negative answers count as zero, and without a data source there are no sections at all.
void CollectionView::refreshCounts()
{
    m_counts.clear();
    auto source = dataSource.lock();
    if (!source)
        return;
    int sections = std::max(0, source->numberOfSections(*this));
    for (int section = 0; section < sections; ++section)
        m_counts.push_back(std::max(0, source->numberOfItems(*this, section)));
}

int CollectionView::numberOfSections() const
{
    return int(m_counts.size());
}

// A section out of range has no items, so callers need not check it first.
int CollectionView::numberOfItems(int section) const
{
    return section >= 0 && section < int(m_counts.size()) ? m_counts[size_t(section)] : 0;
}

// Leaves `m_visible` alone; the caller must drop or replace its entry, or the cell would be both
// shown and free to dequeue.
void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell)
{
    cell->removeFromSuperview();
    m_pool[cell->m_reuseIdentifier].push_back(cell);
}

void CollectionView::layoutSubviews()
{
    if (m_needsReload) {
        // Cleared before the data source is called, so a `reloadData()` made from inside its
        // answers is kept for another pass.
        m_needsReload = false;
        refreshCounts();
        for (auto& [path, cell] : m_visible)
            recycle(cell);
        m_visible.clear();
        for (auto& [section, header] : m_visibleHeaders) {
            header->removeFromSuperview();
            m_headerPool[m_headerIdentifiers[header.get()]].push_back(header);
        }
        m_visibleHeaders.clear();
    }
    // Must follow `refreshCounts()`, since the layout reads its sections and items from this
    // view's counts.
    m_layout->prepare(*this);
    gfx::Size content = m_layout->contentSize();
    if (content != contentSize())
        setContentSize(content);

    auto source = dataSource.lock();
    // Layout frames and bounds share the content space, so this picks the items and headers that
    // overlap the visible part.
    auto inView = m_layout->attributesInRect(bounds());
    // Cells that left the view go to their pools first, so the ones entering can be taken from them.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        bool stays = std::any_of(inView.begin(), inView.end(),
            [&](auto& attributes) { return !attributes.isHeader && attributes.indexPath == it->first; });
        if (stays) {
            ++it;
        } else {
            recycle(it->second);
            it = m_visible.erase(it);
        }
    }
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> keep;
    std::map<int, std::shared_ptr<View>> keepHeaders;
    for (auto& attributes : inView) {
        if (attributes.isHeader) {
            int section = attributes.indexPath.section;
            auto it = m_visibleHeaders.find(section);
            std::shared_ptr<View> header = it != m_visibleHeaders.end() ? it->second : nullptr;
            if (!header && source)
                header = source->headerForSection(*this, section);
            if (header) {
                header->setFrame(attributes.frame);
                // A view already in place keeps its position among the subviews. A new or pooled
                // one goes in at index 0, beneath those already there.
                if (header->superview().get() != this)
                    insertSubview(header, 0);
                keepHeaders[section] = header;
            }
            continue;
        }
        auto it = m_visible.find(attributes.indexPath);
        std::shared_ptr<CollectionViewCell> cell = it != m_visible.end() ? it->second : nullptr;
        if (!cell && source)
            cell = source->cellForItem(*this, attributes.indexPath);
        // An item without a cell stays blank and is not recorded as visible, so the data source is
        // asked for it again on the next pass.
        if (!cell)
            continue;
        cell->setFrame(attributes.frame);
        // Set on every pass, because a pooled cell may still carry the selection of the item it
        // showed before. The selection itself is an index path and survives a reload.
        cell->setSelected(m_selected == attributes.indexPath);
        if (cell->superview().get() != this)
            insertSubview(cell, 0);
        keep[attributes.indexPath] = cell;
    }
    for (auto& [path, cell] : m_visible) {
        if (!keep.count(path))
            recycle(cell);
    }
    // Unlike cells, headers that left are pooled only here, after the entering ones were asked
    // for, so they can be reused from the next pass on.
    for (auto& [section, header] : m_visibleHeaders) {
        if (!keepHeaders.count(section)) {
            header->removeFromSuperview();
            m_headerPool[m_headerIdentifiers[header.get()]].push_back(header);
        }
    }
    m_visible = std::move(keep);
    m_visibleHeaders = std::move(keepHeaders);
    ScrollView::layoutSubviews();
}

// Null for an item that is out of view, even if it exists in the data source.
std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& path) const
{
    auto it = m_visible.find(path);
    return it != m_visible.end() ? it->second : nullptr;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : m_visible)
        paths.push_back(path);
    return paths;
}

// Searches every item the layout placed, in view or not, in layout order; the first match wins
// where frames overlap. A point on a header or in a gap gives no path.
std::optional<IndexPath> CollectionView::indexPathForItem(gfx::Point point) const
{
    for (auto& attributes : m_layout->attributes()) {
        if (!attributes.isHeader && attributes.frame.contains(point))
            return attributes.indexPath;
    }
    return std::nullopt;
}

// Serves taps and direct calls alike, so the delegate is told in both cases, and again when the
// same item is picked twice. Cells out of view need no update here, as layout sets their flag when
// they appear. The delegate comes last and finds the new selection already in place.
void CollectionView::selectItem(const IndexPath& path)
{
    if (m_selected && *m_selected != path) {
        if (auto old = cellForItem(*m_selected))
            old->setSelected(false);
    }
    m_selected = path;
    if (auto cell = cellForItem(path))
        cell->setSelected(true);
    if (auto d = delegate.lock())
        d->didSelectItem(*this, path);
}

}
