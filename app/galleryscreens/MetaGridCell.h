#pragma once
// MetaGridCell: one cell of the thumbnail grid, with its marks, labels, selection frame and tap.

#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// The shot's thumbnail on black with the archived cross, the pencil of a titled or annotated shot, the number (in
/// shot sequence) or date, a movie's duration and the lens, framed in blue while selected. A tap toggles the shot in
/// the selection in selection mode, else opens it in the one-shot layout. Reads the gallery's settings from the
/// environment and redraws with them, not with the shot. Main thread only.
struct MetaGridCell {
    std::shared_ptr<PhotoMetadata> meta;

    decl::AnyView body(decl::Context&) const;
};

}
