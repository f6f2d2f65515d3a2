#pragma once
// ShootLocation: a shot's location page: its three-word address, map with sun and lens, coordinates, directions,
// postal address, proposed shoot date and that day's sun path.

#include "platform/decl/Context.h"

#include <memory>
#include <string>

namespace map {
class TileCache;
}

namespace orv {

class PhotoMetadata;

/// Left, the three-word row with its copy button, the square map and the coordinate row with the directions
/// button; right, the sun information (place with "Edit", the hint, the proposed shoot date with "Edit" and the sun
/// path) or the three-word explanation. On appearing it fills itself from the shot, stores the proposed date (the
/// capture time when the shot has none), looks up a missing postal address and, a second later, saves the map's
/// picture as the shot's map image. Needs the gallery's settings in its environment; its services come from the
/// environment's LocationServicesKey. Main thread only.
struct ShootLocation {
    std::shared_ptr<PhotoMetadata> meta;
    std::shared_ptr<map::TileCache> tiles;

    /// The directions links, routes in the web maps: the start left empty, so the map starts from where the user is.
    static std::string appleMapsLink(const PhotoMetadata&);
    static std::string googleMapsLink(const PhotoMetadata&);
    /// "latitude, longitude" in the shortest text that reads back as the same numbers.
    static std::string copiedLatLong(const PhotoMetadata&);

    static constexpr double mapImageDelaySeconds = 1.0;

    decl::AnyView body(decl::Context&) const;
};

}
