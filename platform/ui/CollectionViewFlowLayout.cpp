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
    if (scrollDirection == ScrollDirection::horizontal) {
        prepareHorizontal(view);
        return;
    }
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

void CollectionViewFlowLayout::prepareHorizontal(CollectionView& view)
{
    double height = view.bounds().height();
    double x = 0;
    int sections = view.numberOfSections();
    for (int section = 0; section < sections; ++section) {
        if (headerReferenceSize.width > 0) {
            m_attributes.push_back({ { section, 0 }, { x, 0, headerReferenceSize.width, height }, true });
            x += headerReferenceSize.width;
        }
        x += sectionInset.left;
        double top = sectionInset.top;
        double bottom = height - sectionInset.bottom;
        int items = view.numberOfItems(section);
        double y = top;
        double columnWidth = 0;
        for (int item = 0; item < items; ++item) {
            IndexPath path { section, item };
            gfx::Size size = sizeForItem ? sizeForItem(path) : itemSize;
            if (y > top && y + size.height > bottom + 0.001) {
                x += columnWidth + minimumLineSpacing;
                y = top;
                columnWidth = 0;
            }
            m_attributes.push_back({ path, { x, y, size.width, size.height }, false });
            y += size.height + minimumInteritemSpacing;
            columnWidth = std::max(columnWidth, size.width);
        }
        x += columnWidth + sectionInset.right;
    }
    m_contentSize = { x, height };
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
