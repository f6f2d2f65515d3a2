/*
 * Creates the content view on first request and keeps it the size of the cell.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(gfx::Rect frame)
{
    return std::shared_ptr<CollectionViewCell>(new CollectionViewCell(frame));
}

CollectionViewCell::CollectionViewCell(gfx::Rect frame)
    : View(frame)
{
}

const std::shared_ptr<View>& CollectionViewCell::contentView()
{
    if (!m_contentView) {
        m_contentView = View::create(bounds());
        m_contentView->setAutoresizingMask(flexibleWidth | flexibleHeight);
        // The content view may be made after other subviews were added, and index 0 still puts it
        // beneath them.
        insertSubview(m_contentView, 0);
    }
    return m_contentView;
}

void CollectionViewCell::layoutSubviews()
{
    if (m_contentView)
        m_contentView->setFrame(bounds());
}

}
