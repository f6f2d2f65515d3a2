#pragma once
// DetailView and CustomAsyncImages: one page of the one-shot layout, and the full picture of a still on it.

#include "platform/decl/Context.h"

#include "platform/graphics/Image.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// The shot on black: a still's picture or a movie's page, the red cross of an archived shot over it, and a movie's
/// running time in the top right corner. Redraws with the gallery's settings, whose actions announce the changes
/// they make to a shot (archiving, restoring).
/// Main thread only.
struct DetailView {
    std::shared_ptr<PhotoMetadata> meta;

    decl::AnyView body(decl::Context&) const;
};

/// Loads the still's full picture in the background ("Downloading" meanwhile) and fits it to the page; one tap
/// shows it full screen. A picture that cannot be read gives the local backup (copied back into the media folder)
/// or the broken picture, 100 points high, which takes no taps. Needs the gallery's settings in its environment.
/// Main thread only.
struct CustomAsyncImages {
    std::shared_ptr<PhotoMetadata> meta;

    decl::AnyView body(decl::Context&) const;
    gfx::Image lastResort() const;
};

}
