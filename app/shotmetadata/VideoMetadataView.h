#pragma once
// VideoMetadataView: the page of one movie in the gallery's metadata layout: the movie with its running time beside
// the preview of its title card.

#include "platform/decl/AnyView.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// The movie (or its download prompt) on black with the running time in red in its top right-hand corner, and the
/// title card at the top of the other half, fitted and framed in white; the gallery's spinner over the middle while
/// it is busy. The running time is measured in the background the first time and shows from the next drawing; the
/// title card is drawn once, when the page first shows. Handles no taps and writes nothing. Takes the gallery's
/// `GallerySettings` from the environment. Main thread only.
struct VideoMetadataView {
    std::shared_ptr<PhotoMetadata> meta;

    decl::AnyView body(decl::Context&) const;
};

}
