#pragma once
// AllImagesOption: one tile of the listing choice.

#include "app/gallerydata/GalleryDataType.h"
#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// The icon, the title and "(count)" on a faint rounded card, 200 by 150 points padded 10; icon, title, listing and
/// count are the tile's own state from its first showing. A tap on the icon, title or count sets the gallery's
/// listing in the default animation; the card around them takes no taps. Main thread only.
struct AllImagesOption {
    static constexpr double width = 200;
    static constexpr double height = 150;

    SimpleButtonType icon { SimpleButtonType::grid };
    std::string title;
    GalleryDataType galleryDataType { GalleryDataType::sort };
    int count { 0 };

    decl::AnyView body(decl::Context&) const;
};

}
