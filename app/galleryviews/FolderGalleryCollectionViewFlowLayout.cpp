// The folder grid's flow layout.

#include "app/galleryviews/FolderGalleryCollectionViewFlowLayout.h"

namespace orv {

std::shared_ptr<FolderGalleryCollectionViewFlowLayout> FolderGalleryCollectionViewFlowLayout::create()
{
    // The constructor is protected, which rules out `std::make_shared`. `initialize()` is virtual
    // and therefore runs after construction, when an override in a derived class is reached.
    auto layout = std::shared_ptr<FolderGalleryCollectionViewFlowLayout>(new FolderGalleryCollectionViewFlowLayout());
    layout->initialize();
    return layout;
}

void FolderGalleryCollectionViewFlowLayout::initialize()
{
    minimumInteritemSpacing = 10;
    minimumLineSpacing = 10;
    scrollDirection = ui::ScrollDirection::vertical;
}

std::optional<DisappearingItemAttributes>
FolderGalleryCollectionViewFlowLayout::finalLayoutAttributesForDisappearingItem(const ui::IndexPath& path) const
{
    auto attributes = attributesForItem(path);
    if (!attributes)
        return std::nullopt;
    // The item's own attributes go out unchanged; only the transform, scaling both axes to 0,
    // describes the shrinking.
    return DisappearingItemAttributes { *attributes, gfx::AffineTransform::scaling(0, 0) };
}

}
