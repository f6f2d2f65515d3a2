// The current shot's three-word map bridge and its coordinator.
#include "app/locationpages/SwiftUIW3WMapView.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/locationpages/SwiftUILocationW3WMapView.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

// Shows the current shot's three-word map and writes picks back to that shot. The map reports a
// place in two calls, locationUpdated then w3wUpdated; the first changes the shot's coordinates
// and the page text, the second adds the words and saves. Body picks the starting place and pushes
// targets; it sets no map type, so the map keeps the satellite imagery it was made with.
W3WMapViewCoordinator::W3WMapViewCoordinator(
    std::shared_ptr<GallerySettings> settings, decl::Binding<std::string> w3w, decl::Binding<std::string> latLongString)
    : m_settings(std::move(settings))
    , m_w3w(std::move(w3w))
    , m_latLongString(std::move(latLongString))
{
}

void W3WMapViewCoordinator::locationUpdated(loc::Coordinate location)
{
    // Read on each call, so the coordinator follows the gallery's current shot without being made
    // anew.
    auto shot = m_settings ? *m_settings->currentDetail : nullptr;
    if (!shot)
        return;
    shot->setLongitude(location.longitude);
    shot->setLatitude(location.latitude);
    m_latLongString.set(shot->latLongString());
}

void W3WMapViewCoordinator::w3wUpdated(const std::string& words)
{
    auto shot = m_settings ? *m_settings->currentDetail : nullptr;
    if (!shot)
        return;
    // With no words service or a failed look-up the words arrive empty; they are still stored, and
    // the save below also covers the coordinates set just before.
    shot->setThreeWords(words);
    (void)shot->save(); // discard: a failed save is told to the user by its store
    m_w3w.set(words);
}

decl::AnyView SwiftUIW3WMapView::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "the shot's map needs the gallery's settings in its environment");
    auto coordinator = *context.state(std::make_shared<W3WMapViewCoordinator>(settings, w3w, latLongString));
    std::optional<loc::Coordinate> start;
    if (auto shot = *settings->currentDetail)
        start = shot->location();
    auto api = threeWords;
    auto tiles = this->tiles;
    auto target = targetLocation.get();
    auto targetBinding = targetLocation;
    return decl::ViewRepresentable::of<W3WMapUIView>(
        [start, api, tiles] { return W3WMapUIView::create({}, start, api, tiles); },
        [coordinator, target, targetBinding](W3WMapUIView& view, const decl::EnvironmentValues&) {
            view.setDelegate(coordinator);
            if (!target)
                return;
            // The map looks this place up and reports it like a tap, so a pushed target also ends
            // up in the current shot.
            view.setTargetLocation(target);
            delay(SwiftUILocationW3WMapView::targetSeconds, [targetBinding] { targetBinding.set(std::nullopt); });
        })
        .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity });
}

}
