/*
 * Turns section and item counts into a flat list of frames, which the view then queries by
 * rectangle, path or point. One pass serves both directions by working in distances along and
 * across the flow, swapped into x and y only when a rectangle is made. The queries answer from the
 * last `prepare()`, so it must run first and again after counts or sizes change.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>

namespace ui {

std::shared_ptr<CollectionViewFlowLayout> CollectionViewFlowLayout::create()
{
    return std::shared_ptr<CollectionViewFlowLayout>(new CollectionViewFlowLayout());
}

void CollectionViewFlowLayout::prepare(CollectionView& view)
{
    m_attributes.clear();
    // Laid out in flow terms: items fill a line along the flow, and lines follow one another across it. A vertical
    // flow fills rows from left to right; a horizontal one fills columns from top to bottom.
    bool sideways = scrollDirection == ScrollDirection::horizontal;
    auto place = [sideways](double along, double across, double alongSize, double acrossSize) {
        return sideways ? gfx::Rect(across, along, acrossSize, alongSize)
                        : gfx::Rect(along, across, alongSize, acrossSize);
    };
    double extent = sideways ? view.bounds().height() : view.bounds().width();
    double headerDepth = sideways ? headerReferenceSize.width : headerReferenceSize.height;
    double lineStart = sideways ? sectionInset.top : sectionInset.left;
    double lineEnd = extent - (sideways ? sectionInset.bottom : sectionInset.right);
    double sectionLead = sideways ? sectionInset.left : sectionInset.top;
    double sectionTrail = sideways ? sectionInset.right : sectionInset.bottom;
    double across = 0;
    int sections = view.numberOfSections();
    for (int section = 0; section < sections; ++section) {
        if (headerDepth > 0) {
            // A header shares its index path with the section's first item; only `isHeader` tells
            // them apart, so lookups by path must test it.
            m_attributes.push_back({ { section, 0 }, place(0, across, extent, headerDepth), true });
            across += headerDepth;
        }
        across += sectionLead;
        int items = view.numberOfItems(section);
        double along = lineStart;
        double lineDepth = 0;
        for (int item = 0; item < items; ++item) {
            IndexPath path { section, item };
            gfx::Size size = sizeForItem ? sizeForItem(path) : itemSize;
            double alongSize = sideways ? size.height : size.width;
            double acrossSize = sideways ? size.width : size.height;
            // Wraps when the item would pass the end of the line. With a width of 320, no insets,
            // items of 50 and gaps of 10, the fifth item ends at 290 and the sixth would end at
            // 350, so it starts a new row. The first item of a line is never wrapped, so one wider
            // than the line does not leave an empty line before it. The 0.001 absorbs rounding
            // when items are sized to fill the line exactly.
            if (along > lineStart && along + alongSize > lineEnd + 0.001) {
                across += lineDepth + minimumLineSpacing;
                along = lineStart;
                lineDepth = 0;
            }
            m_attributes.push_back({ path, place(along, across, alongSize, acrossSize), false });
            along += alongSize + minimumInteritemSpacing;
            // The deepest item sets the depth of its line; shallower ones stay at the line's
            // leading edge.
            lineDepth = std::max(lineDepth, acrossSize);
        }
        // Closes the last line without line spacing. An empty section still takes up its header
        // and both insets.
        across += lineDepth + sectionTrail;
    }
    m_contentSize = sideways ? gfx::Size { across, extent } : gfx::Size { extent, across };
}

std::vector<LayoutAttributes> CollectionViewFlowLayout::attributesInRect(const gfx::Rect& rect) const
{
    std::vector<LayoutAttributes> result;
    for (auto& attributes : m_attributes) {
        if (attributes.frame.intersects(rect))
            result.push_back(attributes);
    }
    return result;
}

std::optional<LayoutAttributes> CollectionViewFlowLayout::attributesForItem(const IndexPath& path) const
{
    for (auto& attributes : m_attributes) {
        if (!attributes.isHeader && attributes.indexPath == path)
            return attributes;
    }
    return std::nullopt;
}

}
