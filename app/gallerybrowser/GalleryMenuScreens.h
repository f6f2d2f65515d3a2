#pragma once
// The gallery's menus and shot metadata pages as the makers the gallery's root places.

#include "app/gallerybrowser/GalleryScreens.h"

namespace orv {

/// Fills in the top, right-hand and bottom menus, the metadata pages of a still and of a movie and the shot-plan
/// check; the other makers are left as they are. Main thread only.
void addMenusAndMetadataPages(GalleryScreens&);

}
