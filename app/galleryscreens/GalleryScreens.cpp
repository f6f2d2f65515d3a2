/*
 * Calls a maker only when it is set, since calling an empty `std::function` would throw.
 */
#include "app/galleryscreens/GalleryScreens.h"

namespace orv {

decl::AnyView GalleryScreens::make(const Screen& screen)
{
    return screen ? screen() : decl::EmptyView();
}

decl::AnyView GalleryScreens::make(const ShotScreen& screen, const std::shared_ptr<PhotoMetadata>& meta)
{
    return screen ? screen(meta) : decl::EmptyView();
}

}
