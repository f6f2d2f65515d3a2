#pragma once
// The gallery's menus and shot metadata pages as the makers the gallery's root places.

#include "app/galleryscreens/GalleryScreens.h"

#include <memory>

namespace orv {

class ExportActions;

/// Fills in the top, right-hand and bottom menus, the metadata pages of a still and of a movie and the shot-plan
/// check; the other makers are left as they are. The exports these screens start (shot plans, movie files, selected
/// movies) go through `exports` when one is given (it goes into their environment), else through a service made
/// for the gallery's state (`exportService`). Main thread only.
void addMenusAndMetadataPages(GalleryScreens&, std::shared_ptr<ExportActions> exports = nullptr);

}
