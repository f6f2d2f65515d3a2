#pragma once
// SwiftUIW3WMapView: a three-word map of the gallery's current shot that writes a picked square straight into it.

#include "app/locationpages/W3WMapUIView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <memory>
#include <optional>
#include <string>

namespace map {
class TileCache;
}

namespace orv {

class GallerySettings;
class ThreeWordsService;

/// Writes a picked square into the gallery's current detail shot: its longitude, latitude and the coordinate text,
/// then its words, saved with them; without a current shot it does nothing.
class W3WMapViewCoordinator final : public W3WMapProtocol {
public:
    W3WMapViewCoordinator(
        std::shared_ptr<GallerySettings>, decl::Binding<std::string> w3w, decl::Binding<std::string> latLongString);
    void locationUpdated(loc::Coordinate) override;
    void w3wUpdated(const std::string& words) override;

private:
    std::shared_ptr<GallerySettings> m_settings;
    decl::Binding<std::string> m_w3w;
    decl::Binding<std::string> m_latLongString;
};

/// The map starts on the current detail shot's place (none without one); every update hands it the coordinator
/// and a set target, cleared half a second later. Needs the gallery's settings in its environment. Main thread only.
struct SwiftUIW3WMapView {
    decl::Binding<std::string> w3w;
    decl::Binding<std::string> latLongString;
    decl::Binding<bool> showGrid;
    decl::Binding<std::optional<loc::Coordinate>> targetLocation;
    std::shared_ptr<ThreeWordsService> threeWords;
    std::shared_ptr<map::TileCache> tiles;

    decl::AnyView body(decl::Context&) const;
};

}
