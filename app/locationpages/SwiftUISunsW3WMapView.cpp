// The location page's map bridge and its coordinator.
#include "app/locationpages/SwiftUISunsW3WMapView.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/locationpages/MapSunPositionView.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/SwiftUILocationW3WMapView.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/map/MapView.h"

namespace orv {

// Connects the location page to its map with the sun overlay, in both directions. The coordinator
// writes a reported place and then its words into the shot, saving after each; body passes the
// page's date, place, map type and target down on every update. The target binding closes a loop:
// a report sets it, the next update centres the map on it, and a delayed call clears it.
W3WSunsMapViewCoordinator::W3WSunsMapViewCoordinator(std::shared_ptr<PhotoMetadata> meta,
    decl::Binding<std::string> w3w, decl::Binding<std::string> latLongString,
    decl::Binding<std::optional<loc::Coordinate>> targetLocation)
    : m_meta(meta)
    , m_w3w(std::move(w3w))
    , m_latLongString(std::move(latLongString))
    , m_targetLocation(std::move(targetLocation))
{
}

void W3WSunsMapViewCoordinator::locationUpdated(loc::Coordinate location)
{
    // The look-up ends later, so the shot may be gone by now; the report is then dropped without
    // touching the page's bindings.
    auto meta = m_meta.lock();
    if (!meta)
        return;
    meta->setLongitude(location.longitude);
    meta->setLatitude(location.latitude);
    // Read only after both setters, so the text cannot come from a half-changed position.
    m_latLongString.set(meta->latLongString());
    m_targetLocation.set(location);
    (void)meta->save(); // discard: a failed save is told to the user by its store
}

void W3WSunsMapViewCoordinator::w3wUpdated(const std::string& words)
{
    auto meta = m_meta.lock();
    if (!meta)
        return;
    meta->setThreeWords(words);
    (void)meta->save(); // discard: a failed save is told to the user by its store
    m_w3w.set(words);
}

decl::AnyView SwiftUISunsW3WMapView::body(decl::Context& context) const
{
    auto coordinator
        = *context.state(std::make_shared<W3WSunsMapViewCoordinator>(meta, w3w, latLongString, targetLocation));
    auto shot = meta;
    auto api = threeWords;
    auto tiles = this->tiles;
    auto bridge = *this;
    return decl::ViewRepresentable::of<MapWithSunPositions>(
        [shot, api, tiles] { return MapWithSunPositions::create({}, shot, api, tiles); },
        [coordinator, bridge](MapWithSunPositions& view, const decl::EnvironmentValues&) {
            auto& map = *view.map();
            map.setDelegate(coordinator);
            map.setSatellite(bridge.satellite);
            setCurrentMapView(bridge.meta, view.shared_from_this());
            if (auto target = bridge.targetLocation.get()) {
                // The map stores a reported coordinate before telling its delegate, so after a tap
                // the target set by locationUpdated equals lastReported and is only centred; a
                // target from elsewhere differs and goes through setTargetLocation, which looks up
                // its words.
                if (map.lastReported() == target)
                    map.centre(*target);
                else
                    map.setTargetLocation(target);
                auto binding = bridge.targetLocation;
                delay(SwiftUILocationW3WMapView::targetSeconds, [binding] { binding.set(std::nullopt); });
            }
            auto& suns = *view.suns();
            suns.date = bridge.date;
            suns.location = bridge.location;
            suns.timeZoneOffset = bridge.timeZoneOffset;
            suns.updateSuns();
        });
}

}
