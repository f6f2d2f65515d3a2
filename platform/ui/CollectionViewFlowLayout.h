#pragma once
// CollectionViewFlowLayout: lays items out in rows that wrap, section by section, each under an optional header.

#include "platform/ui/IndexPath.h"

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class CollectionView;

/// The frame of one item or header, in the collection view's content space.
struct LayoutAttributes {
    IndexPath indexPath;
    gfx::Rect frame;
    bool isHeader { false };
};

/// Which way the content grows, and so which way its view scrolls.
enum class ScrollDirection { vertical, horizontal };

/// Vertical flow: items of `itemSize` (or the per-item answer) fill a row left to right, `minimumInteritemSpacing`
/// apart at least, rows `minimumLineSpacing` apart, inside `sectionInset`; a header of `headerReferenceSize`
/// height spans the width above each section. Horizontal flow turns this a quarter: items fill a column top to
/// bottom, columns `minimumLineSpacing` apart run to the right, and a header of `headerReferenceSize` width spans
/// the height left of each section. `prepare()` runs on every layout pass of its view. Main thread only.
class CollectionViewFlowLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> create();
    virtual ~CollectionViewFlowLayout() = default;

    ScrollDirection scrollDirection { ScrollDirection::vertical };

    gfx::Size itemSize { 50, 50 };
    double minimumLineSpacing { 10 };
    double minimumInteritemSpacing { 10 };
    gfx::EdgeInsets sectionInset;
    gfx::Size headerReferenceSize;
    std::function<gfx::Size(const IndexPath&)> sizeForItem;

    /// Recomputes every frame from the view's sections and width.
    virtual void prepare(CollectionView&);
    const std::vector<LayoutAttributes>& attributes() const { return m_attributes; }
    std::vector<LayoutAttributes> attributesInRect(const gfx::Rect&) const;
    std::optional<LayoutAttributes> attributesForItem(const IndexPath&) const;
    gfx::Size contentSize() const { return m_contentSize; }

protected:
    CollectionViewFlowLayout() = default;

private:
    std::vector<LayoutAttributes> m_attributes;
    gfx::Size m_contentSize;
};

}
