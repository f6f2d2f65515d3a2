// The gallery strip's flow layout.

#include "app/galleryviews/GalleryScrollerCollectionViewFlowLayout.h"

namespace orv {

std::shared_ptr<GalleryScrollerCollectionViewFlowLayout> GalleryScrollerCollectionViewFlowLayout::create()
{
    auto layout
        = std::shared_ptr<GalleryScrollerCollectionViewFlowLayout>(new GalleryScrollerCollectionViewFlowLayout());
    // initialize() is virtual, so it runs here on the fully built object; called from the base
    // constructor, it would not reach an override in a derived layout.
    layout->initialize();
    return layout;
}

void GalleryScrollerCollectionViewFlowLayout::initialize()
{
    minimumInteritemSpacing = 1;
    minimumLineSpacing = 1;
    scrollDirection = ui::ScrollDirection::horizontal;
}

}
