#pragma once
// SwiftUISunsW3WMapView: the location page's map with sun positions and lens wedge in the declarative layout.

#include "app/locationpages/W3WMapUIView.h"
#include "platform/core/Date.h"
#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <memory>
#include <optional>
#include <string>

namespace map {
class TileCache;
}

namespace orv {

class PhotoMetadata;
class ThreeWordsService;

/// Writes a tapped square straight into the shot, saving it: longitude then latitude, the page's coordinate text
/// and a target that centres the map there; then the words, and the page's three-word text. The shot is held
/// weakly: it keeps the map view (as its current map view), and the map view keeps this coordinator.
class W3WSunsMapViewCoordinator final : public W3WMapProtocol {
public:
    W3WSunsMapViewCoordinator(std::shared_ptr<PhotoMetadata> meta, decl::Binding<std::string> w3w,
        decl::Binding<std::string> latLongString, decl::Binding<std::optional<loc::Coordinate>> targetLocation);
    void locationUpdated(loc::Coordinate) override;
    void w3wUpdated(const std::string& words) override;

private:
    std::weak_ptr<PhotoMetadata> m_meta;
    decl::Binding<std::string> m_w3w;
    decl::Binding<std::string> m_latLongString;
    decl::Binding<std::optional<loc::Coordinate>> m_targetLocation;
};

/// Every update hands the map its coordinator and map type, registers the composite view as the shot's current map
/// view, pushes a set target (clearing it half a second later; a target the map has just reported only centres the
/// map, so a report does not start another look-up) and recomputes the sun overlay for the date, place and offset.
/// The map's start and the wedge are read from the shot once, when the view is made. Main thread only.
struct SwiftUISunsW3WMapView {
    decl::Binding<std::string> w3w;
    decl::Binding<std::string> latLongString;
    decl::Binding<std::optional<loc::Coordinate>> targetLocation;
    std::shared_ptr<PhotoMetadata> meta;
    pf::Date date;
    /// Where the sun is worked out for; none for a shot without a position, which shows no sun.
    std::optional<loc::Coordinate> location;
    double timeZoneOffset { 0 };
    bool satellite { true };
    std::shared_ptr<ThreeWordsService> threeWords;
    std::shared_ptr<map::TileCache> tiles;

    decl::AnyView body(decl::Context&) const;
};

}
