#pragma once
// SwiftUILocationW3WMapView: the location picker's three-word map in the declarative layout, written back through
// the picker's bindings.

#include "app/locationpages/W3WMapUIView.h"
#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace map {
class TileCache;
}

namespace orv {

class PhotoMetadata;
class ThreeWordsService;

/// Writes a picked square into the picker's state: the target cleared, then the location, then the words.
class W3WLocationMapViewCoordinator final : public W3WMapProtocol {
public:
    W3WLocationMapViewCoordinator(decl::Binding<std::string> w3w, decl::Binding<loc::Coordinate> location,
        decl::Binding<std::optional<loc::Coordinate>> targetLocation);
    void locationUpdated(loc::Coordinate) override;
    void w3wUpdated(const std::string& words) override;

private:
    decl::Binding<std::string> m_w3w;
    decl::Binding<loc::Coordinate> m_location;
    decl::Binding<std::optional<loc::Coordinate>> m_targetLocation;
};

/// The map starts on the shot's place (read once); every update hands it the coordinator and the map type, and a
/// target, when one is set, which is cleared again half a second later. Main thread only.
struct SwiftUILocationW3WMapView {
    decl::Binding<std::string> w3w;
    decl::Binding<loc::Coordinate> location;
    decl::Binding<bool> sateliteMap;
    decl::Binding<std::optional<loc::Coordinate>> targetLocation;
    std::shared_ptr<PhotoMetadata> meta;
    std::shared_ptr<ThreeWordsService> threeWords;
    std::shared_ptr<map::TileCache> tiles;
    /// Told of the map view once it is made.
    std::function<void(const std::shared_ptr<W3WMapUIView>&)> onMade;

    /// How long a pushed target stays set.
    static constexpr double targetSeconds = 0.5;

    decl::AnyView body(decl::Context&) const;
};

}
