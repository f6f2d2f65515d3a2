// The picker's map bridge and its coordinator.
#include "app/locationpages/SwiftUILocationW3WMapView.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

// Puts the three-word map into the picker's layout and carries values both ways. Body makes the
// map once, then each update passes the delegate, the map type and a set target down to it; the
// coordinator takes the map's reports and sets the picker's bindings. The shot is only read here,
// for the starting place.
W3WLocationMapViewCoordinator::W3WLocationMapViewCoordinator(decl::Binding<std::string> w3w,
    decl::Binding<loc::Coordinate> location, decl::Binding<std::optional<loc::Coordinate>> targetLocation)
    : m_w3w(std::move(w3w))
    , m_location(std::move(location))
    , m_targetLocation(std::move(targetLocation))
{
}

void W3WLocationMapViewCoordinator::locationUpdated(loc::Coordinate location)
{
    // A target still set would be pushed into the map again by the next update, starting another
    // look-up and report.
    m_targetLocation.set(std::nullopt);
    m_location.set(location);
}

void W3WLocationMapViewCoordinator::w3wUpdated(const std::string& words)
{
    m_w3w.set(words);
}

decl::AnyView SwiftUILocationW3WMapView::body(decl::Context& context) const
{
    auto coordinator = *context.state(std::make_shared<W3WLocationMapViewCoordinator>(w3w, location, targetLocation));
    // Without a shot a default coordinate stands in, so the map is always given a start.
    auto start = context.state(meta ? meta->locationCoordinate() : loc::Coordinate {});
    auto api = threeWords;
    auto tiles = this->tiles;
    auto made = onMade;
    auto startLocation = *start;
    bool satellite = sateliteMap.get();
    auto target = targetLocation.get();
    auto targetBinding = targetLocation;
    return decl::ViewRepresentable::of<W3WMapUIView>(
        [startLocation, api, tiles, made] {
            auto view = W3WMapUIView::create({}, startLocation, api, tiles);
            if (made)
                made(view);
            return view;
        },
        [coordinator, satellite, target, targetBinding](W3WMapUIView& view, const decl::EnvironmentValues&) {
            view.setDelegate(coordinator);
            view.setSatellite(satellite);
            if (!target)
                return;
            view.setTargetLocation(target);
            // The closure holds its own copy of the binding, since this view value may be gone
            // when it runs.
            delay(targetSeconds, [targetBinding] { targetBinding.set(std::nullopt); });
        })
        .frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity });
}

}
