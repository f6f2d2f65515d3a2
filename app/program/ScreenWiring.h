#pragma once
// The wiring of screens and services that live in different libraries and find each other only at launch.

#include "app/galleryscreens/GalleryScreens.h"

#include <functional>
#include <memory>

namespace orv {

class LocationAndDirection;

/// Fills in the hooks through which screens reach screens and services built above them: the frame-line editor
/// behind the list, the colour screen behind the editor, the base screens' services. Run once at launch, on the
/// main thread, after the shared model exists.
void installScreens();

/// Every screen the gallery shows, made by the program's own libraries: menus, metadata pages, project browser,
/// scene editor, shoot location page, trimmer and export sheets.
GalleryScreens programGalleryScreens();

/// The location services of the declarative screens with the device's position taken from the program's one
/// location service.
void installLocationServices(std::function<std::shared_ptr<LocationAndDirection>()> location);

}
