#pragma once
// GalleryTopMenu: the gallery's top bar (home, project and scene, the photo/video switch, settings), and the switch.

#include "platform/decl/AnyView.h"

namespace orv {

/// Home leaves the gallery, the cog opens the gallery settings; the photo/video switch stands only in the grid
/// layout. Keeps no state; takes the gallery's `GallerySettings` from the environment and fills the frame it is
/// given. Main thread only.
struct GalleryTopMenu {
    decl::AnyView body(decl::Context&) const;
};

/// The number of stills, a capsule with a photo and a video side under a sliding highlight, and the number of
/// movies. A tap on a side sets the gallery's mode (every tap, the active side's included, re-lists the gallery) and
/// the grid layout, then slides the highlight there. The highlight's side is the view's own, taken from the gallery
/// each time the switch comes on screen. Main thread only.
struct PhotoVideoButton {
    decl::AnyView body(decl::Context&) const;
};

}
