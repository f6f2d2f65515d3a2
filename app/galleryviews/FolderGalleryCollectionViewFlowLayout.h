#pragma once
// FolderGalleryCollectionViewFlowLayout: the vertical flow of a grid of gallery folders, whose removed items shrink.

#include "platform/graphics/AffineTransform.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <optional>

namespace orv {

/// The end state of a removed item's animation: where it is, and the transform it goes to.
struct DisappearingItemAttributes {
    ui::LayoutAttributes attributes;
    gfx::AffineTransform transform;
};

/// Items and lines 10 points apart, scrolling vertically; item size, insets and headers are the user's. Main
/// thread only.
class FolderGalleryCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<FolderGalleryCollectionViewFlowLayout> create();

    /// Kept for the layout's user; the layout does not read it.
    double targetX { 100 };

    /// A removed item shrinks to its centre without fading; none for an item the layout does not hold.
    std::optional<DisappearingItemAttributes> finalLayoutAttributesForDisappearingItem(const ui::IndexPath&) const;

protected:
    FolderGalleryCollectionViewFlowLayout() = default;
    virtual void initialize();
};

}
