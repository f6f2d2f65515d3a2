#pragma once
// CheckLocationForShotplan: the page before a shot-plan export that shows the shot's saved map and shoot date.

#include "platform/decl/AnyView.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// With a saved map picture: the map stretched into 250 points square, "Proposed Shoot Date" and the date the plan
/// will use (the taken date, marked so, when none was chosen), the message, EDIT METADATA and CONFIRM METATDATA.
/// Without one (or without a shot) only the message and EDIT METADATA: the position is not verified, so the plan
/// cannot be confirmed.
/// Both buttons lower the gallery's `checkLocationAndDate`; edit (also Escape, and Return where it is the one
/// button) switches the gallery to its location layout,
/// confirm runs the shot-plan export of the gallery's current shot one second later, through the gallery's
/// export service (`exportService`). Reads the map file and the dates afresh on every drawing; writes nothing to the
/// shot. Main thread only.
struct CheckLocationForShotplan {
    std::shared_ptr<PhotoMetadata> meta;

    /// The message of both layouts.
    static constexpr const char* message = "Shot Plan requires verification of:\n\nShot Position on Map \nShoot Date "
                                           "for sun data\n\nConfirm this metadata to continue with export.";
    /// The seconds between the confirmation and the export.
    static constexpr double exportDelaySeconds = 1.0;

    decl::AnyView body(decl::Context&) const;
};

}
