#include "app/galleryviews/AsyncThumb.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryPlaceholders.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/shell/FileOperations.h"
#include "app/shell/MediaFolders.h"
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

decl::AnyView AsyncThumb::body(decl::Context& context) const
{
    // Only a gallery in the cloud folder has files arriving while it is shown, so only then does a thumbnail follow the
    // settings (their count of arrivals) to load again.
    auto settings = shell::isCloudEnabled() ? context.environmentObject<GallerySettings>() : nullptr;
    // The cell's picture is kept while its file stays the same: a cell shown again is drawn from what it has.
    auto kept = *context.state(std::make_shared<PhotoMetadata::KeptThumb>());
    if (!meta)
        return fitted(galleryBrokenImage());
    if (auto local = meta->validThumb(*kept))
        return fitted(*local);
    auto self = *this;
    auto path = shell::fullPathForItem(meta->thumbName());
    return decl::AsyncImage(path,
        [self, path](const decl::AsyncImagePhase& phase) -> decl::AnyView {
            switch (phase.kind) {
            case decl::AsyncImagePhase::Kind::success:
                if (phase.image)
                    return fitted(*phase.image);
                break;
            case decl::AsyncImagePhase::Kind::failure:
                // A thumbnail a sync engine has not delivered yet shows the cloud until it comes.
                if (self.meta->fileIsOnItsWay(path))
                    break;
                pf::console("failure(" + (phase.error ? phase.error->message : std::string()) + ")");
                return fitted(self.lastResort());
            case decl::AsyncImagePhase::Kind::empty:
                break;
            }
            return fitted(galleryCloudImage());
        })
        .scaledToFit()
        .id(settings ? *settings->mediaArrivals : 0);
}

gfx::Image AsyncThumb::lastResort() const
{
    return lastResortImage(meta->thumbName());
}

}
