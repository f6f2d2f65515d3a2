#pragma once
// CollectionView: a scrolling view that shows a data source's items as reusable cells placed by a flow layout.

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class CollectionView;

/// Supplies sections, items and their cells. Held weakly.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    /// Dequeue the cell here and set it up for the item.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) = 0;
    /// A section's header; none by default.
    virtual std::shared_ptr<View> headerForSection(CollectionView&, int) { return nullptr; }
};

/// Told of taps on items. Held weakly.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItem(CollectionView&, const IndexPath&) { }
};

/// Only the cells in view exist; those that scroll out go to a pool per reuse identifier, from which
/// `dequeueReusableCell` takes them again with their old state (after `prepareForReuse()`), or makes one with the
/// registered factory. The layout's `prepare()` runs on every layout pass. Main thread only.
class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using HeaderFactory = std::function<std::shared_ptr<View>()>;
    static std::shared_ptr<CollectionView> create(gfx::Rect frame, std::shared_ptr<CollectionViewFlowLayout> = nullptr);

    std::weak_ptr<CollectionViewDataSource> dataSource;
    std::weak_ptr<CollectionViewDelegate> delegate;
    const std::shared_ptr<CollectionViewFlowLayout>& layout() const { return m_layout; }

    void registerCell(const std::string& reuseIdentifier, CellFactory);
    void registerHeader(const std::string& reuseIdentifier, HeaderFactory);
    /// A pooled cell of the identifier, or a new one; null for an identifier never registered.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath&);
    std::shared_ptr<View> dequeueReusableHeader(const std::string& reuseIdentifier, int section);

    /// Asks the data source afresh at the next layout pass; cells in view return to their pools.
    void reloadData();
    int numberOfSections() const;
    int numberOfItems(int section) const;
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath&) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForItem(gfx::Point inContent) const;
    void selectItem(const IndexPath&);

protected:
    CollectionView(gfx::Rect frame, std::shared_ptr<CollectionViewFlowLayout>);
    void layoutSubviews() override;

private:
    void setupTap();
    void recycle(const std::shared_ptr<CollectionViewCell>&);
    void refreshCounts();

    std::shared_ptr<CollectionViewFlowLayout> m_layout;
    std::map<std::string, CellFactory> m_cellFactories;
    std::map<std::string, HeaderFactory> m_headerFactories;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> m_pool;
    std::map<std::string, std::vector<std::shared_ptr<View>>> m_headerPool;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    std::map<int, std::shared_ptr<View>> m_visibleHeaders;
    std::map<const View*, std::string> m_headerIdentifiers;
    std::vector<int> m_counts;
    bool m_needsReload { true };
    std::optional<IndexPath> m_selected;
};

}
