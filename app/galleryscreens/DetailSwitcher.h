#pragma once
// DetailSwitcher and DetailSwitcherVideo: the segmented icon switches between a shot's picture, its information page
// and (for stills) its location page.

#include "app/galleryviews/GalleryViewOption.h"

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <vector>

namespace orv {

/// The offered layouts' icons side by side on the faint track, the one of `selectedItem` white on an accent slot;
/// none lit when the layout is not offered. A tap sets the layout, animated over 0.4 s. Holds no state. Main thread
/// only.
struct DetailSwitcher {
    decl::Binding<GalleryViewOption> selectedItem;
    std::vector<GalleryViewOption> topMenuIcons { GalleryViewOption::detail, GalleryViewOption::metaData,
        GalleryViewOption::location };

    decl::AnyView body(decl::Context&) const;
};

/// The movie's switch: picture and information page, with the video icons and no border. Main thread only.
struct DetailSwitcherVideo {
    decl::Binding<GalleryViewOption> selectedItem;
    std::vector<GalleryViewOption> topMenuIcons { GalleryViewOption::detail, GalleryViewOption::metaData };

    decl::AnyView body(decl::Context&) const;
};

}
