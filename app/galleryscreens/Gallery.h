#pragma once
// Gallery: the root of the gallery over the camera screen, its layouts, its sheets, and the way in.

#include "app/galleryscreens/GalleryScreens.h"

#include "platform/decl/Context.h"

#include <functional>
#include <memory>
#include <optional>

namespace decl {
class HostingController;
}

namespace map {
class TileCache;
}

namespace ui {
class NavigationController;
}

namespace orv {

class GallerySettings;

/// Owns the one GallerySettings of this opening of the gallery (made once, when first mounted, by `settings`) and
/// puts it into the environment of everything inside and of every screen it presents. Shows the current layout with
/// the full-screen picture over it, and presents the sheets and screens whose flags the settings raise. Each time
/// it comes on screen it hands the navigation controller to the settings and reloads the projects; the first time
/// it also opens at the shot taken at `jumpTo`, when that shot is listed. Main thread only.
struct Gallery {
    std::weak_ptr<ui::NavigationController> navigationController;
    /// Makes the settings on first mount; a fresh GallerySettings of the shared model's handler when empty.
    std::function<std::shared_ptr<GallerySettings>()> settings;
    /// The capture time (seconds since 1970) of the shot to open at.
    std::optional<double> jumpTo;
    GalleryScreens screens;
    /// The tiles of the map layout; the program's cache when none.
    std::shared_ptr<map::TileCache> mapTiles;

    decl::AnyView body(decl::Context&) const;
};

/// The layout area of the gallery: the top menu, the content of the current layout (or "EMPTY FOLDER") with the
/// right-hand menu beside it, and the bottom menu. Paging in the one-shot layouts makes the page's shot the current
/// one. Needs the gallery's settings in its environment. Main thread only.
struct GalleryMainGrid {
    GalleryScreens screens;
    std::shared_ptr<map::TileCache> mapTiles;

    decl::AnyView body(decl::Context&) const;
};

/// The gallery's screen, to be pushed on `navigationController`: a fresh gallery, opening at the shot taken at
/// `jumpTo` when that shot is listed. Main thread only.
std::shared_ptr<decl::HostingController> makeGalleryController(
    const std::shared_ptr<ui::NavigationController>& navigationController, std::optional<double> jumpTo = std::nullopt,
    GalleryScreens screens = {});
/// Pushes makeGalleryController()'s screen on the navigation controller, animated; nothing without one.
void openGallery(const std::shared_ptr<ui::NavigationController>& navigationController,
    std::optional<double> jumpTo = std::nullopt, GalleryScreens screens = {});

}
