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
    double width = view.bounds().width();
    double y = 0;
    int sections = view.numberOfSections();
    for (int section = 0; section < sections; ++section) {
        if (headerReferenceSize.height > 0) {
            m_attributes.push_back({ { section, 0 }, { 0, y, width, headerReferenceSize.height }, true });
            y += headerReferenceSize.height;
        }
        y += sectionInset.top;
        double left = sectionInset.left;
        double right = width - sectionInset.right;
        int items = view.numberOfItems(section);
        double x = left;
        double rowHeight = 0;
        for (int item = 0; item < items; ++item) {
            IndexPath path { section, item };
            gfx::Size size = sizeForItem ? sizeForItem(path) : itemSize;
            if (x > left && x + size.width > right + 0.001) {
                y += rowHeight + minimumLineSpacing;
                x = left;
                rowHeight = 0;
            }
            m_attributes.push_back({ path, { x, y, size.width, size.height }, false });
            x += size.width + minimumInteritemSpacing;
            rowHeight = std::max(rowHeight, size.height);
        }
        y += rowHeight + sectionInset.bottom;
    }
    m_contentSize = { width, y };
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
