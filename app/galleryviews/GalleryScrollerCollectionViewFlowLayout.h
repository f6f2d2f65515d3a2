#pragma once
// GalleryScrollerCollectionViewFlowLayout: the gallery strip's sideways flow, its thumbnails a point apart.

#include "platform/ui/CollectionViewFlowLayout.h"

namespace orv {

/// Horizontal scrolling with 1 point between items and between columns; insets and headers stay zero, and the strip
/// sets the item size. Main thread only.
class GalleryScrollerCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<GalleryScrollerCollectionViewFlowLayout> create();

protected:
    GalleryScrollerCollectionViewFlowLayout() = default;
    virtual void initialize();
};

}
