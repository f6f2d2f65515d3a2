/*
 * Turns a plain flow layout into a centring carousel by adding insets, scaling and a snapped
 * resting offset to the base class's item frames. `prepare` has to come first, since it records
 * the view that the later queries measure against and sets the insets the base lays out with.
 * Scaling follows the current scroll offset, while snapping works from the proposed one. The view
 * is held weakly, so each query has an answer for when it is gone.
 */
#include "app/silhouettes/ZoomAndSnapFlowLayout.h"

#include "app/foundation/DeviceFacts.h"
#include "app/silhouettes/ChooseModelView.h"
#include "platform/ui/CollectionView.h"

#include <cmath>
#include <limits>

namespace orv {

std::shared_ptr<ZoomAndSnapFlowLayout> ZoomAndSnapFlowLayout::create()
{
    return std::shared_ptr<ZoomAndSnapFlowLayout>(new ZoomAndSnapFlowLayout);
}

ZoomAndSnapFlowLayout::ZoomAndSnapFlowLayout()
{
    scrollDirection = ui::ScrollDirection::horizontal;
    minimumLineSpacing = 40;
    itemSize = isIphone6OrSmaller() ? gfx::Size { 75, 100 } : gfx::Size { 150, 200 };
}

void ZoomAndSnapFlowLayout::prepare(ui::CollectionView& view)
{
    // `shared_from_this` needs a view already owned by a `shared_ptr`, so this cannot run from the
    // view's constructor.
    collectionView = std::static_pointer_cast<ui::CollectionView>(view.shared_from_this());
    // The view has no content insets of its own, so its frame less the item is what is left to share out.
    gfx::Rect frame = view.frame();
    // A 375 by 300 frame with 150 by 200 items gets insets of 50 and 112.5, putting the first
    // item's middle at 187.5, the view's middle at offset 0.
    double vertical = (frame.height() - itemSize.height) / 2;
    double horizontal = (frame.width() - itemSize.width) / 2;
    sectionInset = { vertical, horizontal, vertical, horizontal };
    ui::CollectionViewFlowLayout::prepare(view);
}

std::optional<std::vector<ZoomAndSnapFlowLayout::Attributes>> ZoomAndSnapFlowLayout::layoutAttributesForElements(
    const gfx::Rect& rect) const
{
    auto view = collectionView.lock();
    if (!view)
        return std::nullopt;
    auto base = attributesInRect(rect);
    if (base.empty())
        return std::nullopt;
    gfx::Rect visible { view->contentOffset(), view->frame().size };
    std::vector<Attributes> result;
    for (const auto& item : base) {
        Attributes copy { item };
        if (item.frame.intersects(visible)) {
            double distance = visible.midX() - item.frame.midX();
            double normalized = distance / activeDistance;
            // Zero marks an item out of range: its cell is unzoomed while its scale stays 1.
            double zoom = 0;
            if (std::abs(distance) < activeDistance) {
                // At distance 50 the scale is 1.3 and the cell counts as zoomed; at 150 it is 1.1
                // and does not. Scales up to 1.4 round to 1, so enlarged items share one layer
                // above the rest.
                zoom = 1 + zoomFactor * (1 - std::abs(normalized));
                copy.scale = zoom;
                copy.zIndex = int(std::lround(zoom));
            }
            if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view->cellForItem(item.indexPath)))
                cell->zoomed = zoom > 1.2;
        }
        result.push_back(copy);
    }
    return result;
}

gfx::Point ZoomAndSnapFlowLayout::targetContentOffset(gfx::Point proposed, gfx::Point) const
{
    auto view = collectionView.lock();
    if (!view)
        return {};
    gfx::Rect target { proposed.x, 0, view->frame().width(), view->frame().height() };
    auto base = attributesInRect(target);
    if (base.empty())
        return {};
    double adjustment = std::numeric_limits<double>::max();
    double middle = proposed.x + view->frame().width() / 2;
    for (const auto& item : base) {
        // The sign is kept for the shift: with middles at 187.5 and 377.5, a 375-point view
        // proposed at 100 has its middle at 287.5, picks +90 and rests at 190.
        double d = item.frame.midX() - middle;
        if (std::abs(d) < std::abs(adjustment))
            adjustment = d;
    }
    return { proposed.x + adjustment, proposed.y };
}

bool ZoomAndSnapFlowLayout::shouldInvalidateLayout(const gfx::Rect&) const
{
    // Scales depend on the offset, so scrolling alone must refresh them.
    return true;
}

ZoomAndSnapFlowLayout::InvalidationContext ZoomAndSnapFlowLayout::invalidationContext(const gfx::Rect& newBounds) const
{
    auto view = collectionView.lock();
    return { !view || newBounds.size != view->bounds().size };
}

}
