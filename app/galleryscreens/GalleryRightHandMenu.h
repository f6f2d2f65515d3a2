#pragma once
// GalleryRightHandMenu: the gallery's narrow right-hand bar (layout buttons, grid columns, listing order), and the
// layout button that draws its icon once or as a small grid.

#include "app/galleryviews/GalleryViewOption.h"

#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/AnyView.h"

namespace orv {

/// A capsule column of the single-shot, grid and (for stills) map buttons, lit by the gallery's current layout, with
/// the fewer- and more-columns buttons in the grid layout (2 to 8 columns, in steps of 2); below it the sort button,
/// which opens the listing-order alert. The alert's open flag is the view's own; everything else lives in the
/// gallery's `GallerySettings` from the environment. Main thread only.
struct GalleryRightHandMenu {
    bool presentingAlert { false };

    decl::AnyView body(decl::Context&) const;
};

/// A 40-point button that sets the gallery's layout to `type`; its icon in 30 points, once (`gridNumber` 1) or as
/// `gridNumber` × `gridNumber` copies, lit while the gallery shows a single-shot layout (once) or the grid (copies).
/// The three values are the view's own from its first showing; a grid number below 1 draws one icon. Main thread
/// only.
struct CustomGalleryViewButton {
    GalleryViewOption type { GalleryViewOption::detail };
    int gridNumber { 1 };
    SimpleButtonType icon { SimpleButtonType::galleryButton };

    /// The spacing between the rows and the columns of the copies.
    static constexpr double spacing = 0;

    decl::AnyView body(decl::Context&) const;
};

}
