#pragma once
// SwiftUIMapView: the gallery map in the declarative layout, and the coordinator that hands its choice back.

#include "app/locationpages/GalleryMapView.h"

#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace orv {

class GallerySettings;

/// Makes the chosen shots the selection and switches the gallery to the grid, animated. Main thread only.
class MapViewCoordinator : public GalleryMapDelegate {
public:
    explicit MapViewCoordinator(std::shared_ptr<GallerySettings> settings)
        : m_settings(std::move(settings))
    {
    }
    void selectImages(const std::vector<std::shared_ptr<PhotoMetadata>>& meta) override;

private:
    std::shared_ptr<GallerySettings> m_settings;
};

/// A GalleryMapView of the settings' gallery handler, made when the map layout comes into view (its pins are read
/// then); every update hands it the coordinator and the map type of `sateliteMap` (0 satellite imagery, anything
/// else the road map). Needs the gallery's settings in its environment. Main thread only.
struct SwiftUIMapView {
    /// The tiles the map draws from; the program's cache when none.
    std::shared_ptr<map::TileCache> tiles;

    decl::AnyView body(decl::Context&) const;
};

}
