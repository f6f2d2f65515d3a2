#pragma once
// GalleryGridView: the gallery's scrolling grid of shots, reorderable by drag in the shot-sequence listing.

#include "platform/decl/Context.h"

namespace orv {

/// One MetaGridCell per shot of the listed batch, in `numberColumns` flexible columns 5 points apart, each cell at
/// 16:9, on the dark grid backdrop. The scroll position follows `scrollViewPosition` (the index of the cell at the
/// top) both ways. In shot sequence a long press drags a cell, with the rest of the selection travelling with it,
/// and the new order is stored when it is dropped, or 3 seconds after the drag last left a cell. Needs the gallery's
/// settings in its environment. Main thread only.
struct GalleryGridView {
    decl::AnyView body(decl::Context&) const;
};

}
