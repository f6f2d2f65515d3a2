/*
 * Chooses a shot's thumbnail from the quickest source to the slowest: the local one if valid, else
 * the file loaded in the background, with the cloud picture shown until it arrives. A failed load
 * is logged and falls back to the last resort.
 */
#include "app/galleryscreens/AsyncThumb.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryscreens/GalleryPlaceholders.h"
#include "app/shell/FileOperations.h"
#include "platform/core/Console.h"
#include "platform/decl/AsyncImage.h"
#include "platform/decl/Image.h"

namespace orv {

namespace {

decl::AnyView fitted(const gfx::Image& image)
{
    return decl::Image(image).resizable().scaledToFit();
}

}

decl::AnyView AsyncThumb::body(decl::Context&) const
{
    if (!meta)
        return fitted(galleryBrokenImage());
    if (auto local = meta->validThumb())
        return fitted(*local);
    // The loader calls back after this function has returned, so the closure holds a copy of the
    // view and with it a share of the shot.
    auto self = *this;
    return decl::AsyncImage(shell::fullPathForItem(meta->thumbName()),
        [self](const decl::AsyncImagePhase& phase) -> decl::AnyView {
            switch (phase.kind) {
            case decl::AsyncImagePhase::Kind::success:
                if (phase.image)
                    return fitted(*phase.image);
                // A success without an image is treated like a load still running and shows the
                // cloud picture.
                break;
            case decl::AsyncImagePhase::Kind::failure:
                pf::console("failure(" + (phase.error ? phase.error->message : std::string()) + ")");
                return fitted(self.lastResort());
            case decl::AsyncImagePhase::Kind::empty:
                break;
            }
            return fitted(galleryCloudImage());
        })
        .scaledToFit();
}

// Needs a shot; body() reaches it only after its null check.
gfx::Image AsyncThumb::lastResort() const
{
    return lastResortImage(meta->thumbName());
}

}
