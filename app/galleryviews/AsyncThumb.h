#pragma once
// AsyncThumb: the thumbnail of one shot, from the local backup at once or loaded from the media folder.

#include "platform/decl/Context.h"

#include "platform/graphics/Image.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// Shows the local backup thumbnail when backups are kept and it reads; otherwise loads the thumbnail from the
/// media folder in the background, showing the cloud picture meanwhile, and on failure the thumbnail put back from
/// the local folder or the broken picture. Every picture is fitted with its proportions kept; the caller sizes the
/// view. Main thread only.
struct AsyncThumb {
    std::shared_ptr<PhotoMetadata> meta;

    decl::AnyView body(decl::Context&) const;
    /// The picture after a failed load: the local backup (copied back into the media folder), else the broken one.
    gfx::Image lastResort() const;
};

}
