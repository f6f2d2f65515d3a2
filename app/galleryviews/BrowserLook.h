#pragma once
// What the project browser's views and sheets share: row identities and the closing step of the sheets.

#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"

#include "platform/decl/Announced.h"
#include "platform/decl/Context.h"
#include "platform/decl/ViewId.h"

#include <memory>

namespace store {
class Object;
}

namespace orv {

/// How long a sheet stays up after its keyboard has gone.
inline constexpr double sheetCloseDelaySeconds = 0.5;

/// A stored row's identity among a list's rows: the live object itself.
decl::ViewId rowId(const store::Object&);

/// Clears one of the gallery's sheet flags in the default animation after the closing delay, on the main queue.
void closeSheetLater(const std::shared_ptr<GallerySettings>&, decl::Announced<bool> GallerySettings::*flag);

}
