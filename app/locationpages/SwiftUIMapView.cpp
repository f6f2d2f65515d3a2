/*
 * Shows the gallery map and turns a choice made on it into a gallery selection. Body builds the
 * map from the settings' handler and connects the coordinator on each update; when the map calls
 * selectImages, the coordinator writes to the same settings object that body reads the map type
 * from.
 */
#include "app/locationpages/SwiftUIMapView.h"

#include "app/galleryviews/GallerySettings.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

void MapViewCoordinator::selectImages(const std::vector<std::shared_ptr<PhotoMetadata>>& meta)
{
    ORV_ASSERT_MAIN_THREAD();
    m_settings->selectedItems = meta;
    // Only the layout change is animated; the selection is already in place when the grid appears.
    decl::withAnimation([&] { m_settings->galleryViewOption = GalleryViewOption::grid; });
}

decl::AnyView SwiftUIMapView::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "the gallery map needs the gallery's settings in its environment");
    auto coordinator = context.state(std::make_shared<MapViewCoordinator>(settings));
    auto handler = settings->handler();
    auto tiles = this->tiles;
    int satellite = *settings->sateliteMap;
    return decl::ViewRepresentable::of<GalleryMapView>(
        [handler, tiles] { return GalleryMapView::create({}, handler, tiles); },
        [coordinator, satellite](GalleryMapView& view, const decl::EnvironmentValues&) {
            view.setDelegate(*coordinator);
            view.setMapType(satellite == 0 ? map::MapType::satellite : map::MapType::standard);
        })
        .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity });
}

}
