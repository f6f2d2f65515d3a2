#pragma once
// GalleryHelpView: the page that explains the gallery's layouts and controls.

#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// One row per layout (icon and help text, a line after the map's), the sort order and the all-shots rows, a copy of
/// the images/videos toggle that takes no touches, and tips on reordering, exporting and moving shots; the rotating
/// close button at the top right dismisses the page. Present it modally with the gallery's settings in its
/// environment. Main thread only.
struct GalleryHelpView {
    /// One help row: the icon in the accent colour, then its caption.
    struct HelpPoint {
        SimpleButtonType icon;
        std::string description;

        decl::AnyView body(decl::Context&) const;
    };

    decl::AnyView body(decl::Context&) const;
};

}
