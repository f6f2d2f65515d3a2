#pragma once
// ZoomAndSnapFlowLayout: a one-row carousel layout that enlarges the item nearest the middle and comes to rest with
// one item centred.

#include "platform/ui/CollectionViewFlowLayout.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class CollectionView;
}

namespace orv {

/// A horizontal flow of equal items 40 points apart, whose section insets let the first and the last item reach
/// the middle. Items less than `activeDistance` from the middle of the visible area are scaled up to 1 +
/// `zoomFactor` and drawn in front; their `CollectionViewCell`s count as zoomed while nearer than half that. The
/// view is the one the layout last prepared for. Main thread only.
class ZoomAndSnapFlowLayout : public ui::CollectionViewFlowLayout {
public:
    /// An item's frame with the scale and drawing order the carousel gives it.
    struct Attributes {
        ui::LayoutAttributes base;
        /// 1 means untouched.
        double scale { 1 };
        int zIndex { 0 };
    };
    /// What a change of the view's bounds invalidates.
    struct InvalidationContext {
        bool invalidateFlowLayoutDelegateMetrics { false };
    };

    static constexpr double activeDistance = 200;
    static constexpr double zoomFactor = 0.4;

    static std::shared_ptr<ZoomAndSnapFlowLayout> create();

    int currentlySelected { 0 };
    std::weak_ptr<ui::CollectionView> collectionView;

    /// Works out the section insets from the view's frame, then lays out as a flow.
    void prepare(ui::CollectionView&) override;
    /// The items in the rectangle, those in view scaled by their distance from the middle; none without a view or
    /// items. Marks the cells in view as zoomed or not.
    std::optional<std::vector<Attributes>> layoutAttributesForElements(const gfx::Rect&) const;
    /// Where a scroll proposed to end at `proposed` comes to rest: the item nearest the middle centred (the first
    /// of two equally near). The velocity plays no part; without a view or items it is (0, 0).
    gfx::Point targetContentOffset(gfx::Point proposed, gfx::Point velocity) const;
    bool shouldInvalidateLayout(const gfx::Rect& newBounds) const;
    InvalidationContext invalidationContext(const gfx::Rect& newBounds) const;

protected:
    ZoomAndSnapFlowLayout();
};

}
