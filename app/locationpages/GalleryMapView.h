#pragma once
// GalleryMapView: the shots with a position as thumbnail pins on a map, close pins merged into counted clusters.

#include "platform/map/MapAnnotation.h"
#include "platform/map/MapView.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace map {
class TileCache;
}

namespace ui {
class ImageView;
class Label;
}

namespace orv {

class GalleryHandler;
class PhotoMetadata;

/// Told which shots the user chose on the map.
class GalleryMapDelegate {
public:
    virtual ~GalleryMapDelegate() = default;
    virtual void selectImages(const std::vector<std::shared_ptr<PhotoMetadata>>& meta) = 0;
};

/// One shot on the map, at the shot's position; no texts. Main thread only.
class GalleryPhoto : public map::MapAnnotation {
public:
    static std::shared_ptr<GalleryPhoto> create(std::shared_ptr<PhotoMetadata> meta);
    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }

private:
    explicit GalleryPhoto(std::shared_ptr<PhotoMetadata> meta);
    std::shared_ptr<PhotoMetadata> m_meta;
};

/// Pins whose views would overlap, standing as one; at the middle of its members. Main thread only.
class GalleryCluster : public map::MapAnnotation {
public:
    static std::shared_ptr<GalleryCluster> create(std::vector<std::shared_ptr<GalleryPhoto>> members);
    const std::vector<std::shared_ptr<GalleryPhoto>>& memberAnnotations() const { return m_members; }

private:
    GalleryCluster(loc::Coordinate, std::vector<std::shared_ptr<GalleryPhoto>>);
    std::vector<std::shared_ptr<GalleryPhoto>> m_members;
};

/// The pin of one shot: its thumbnail, 80 by 80 points, fitted on a clear ground. Main thread only.
class GalleryAnnotationView : public map::AnnotationView {
public:
    static constexpr double side = 80;
    static std::shared_ptr<GalleryAnnotationView> create();
    const std::shared_ptr<ui::ImageView>& thumbail() const { return m_thumbnail; }

protected:
    GalleryAnnotationView();

private:
    std::shared_ptr<ui::ImageView> m_thumbnail;
};

/// A cluster's mark: the count of its shots in white on a disc of the accent colour with a white rim, 35 points
/// across. Main thread only.
class LocationDataMapClusterView : public map::AnnotationView {
public:
    static constexpr double side = 35;
    static std::shared_ptr<LocationDataMapClusterView> create();
    /// Shows the number of the cluster's members.
    void prepareForDisplay(const GalleryCluster&);
    const std::shared_ptr<ui::Label>& countLabel() const { return m_countLabel; }

protected:
    LocationDataMapClusterView();

private:
    std::shared_ptr<ui::Label> m_countLabel;
};

/// The map of the gallery handler's current listing: one pin per shot with a position (a shot at latitude and
/// longitude both 0 has none), merged into clusters where pins would overlap at the map's scale, the region fitted
/// to all of them when the view is made. A tap on a pin or a cluster tells the delegate its shots. The pins are
/// read once, when the view is made. Main thread only.
class GalleryMapView : public ui::View, public map::MapViewDelegate {
public:
    /// Pins closer than this on the screen, in points, merge.
    static constexpr double clusterDistance = GalleryAnnotationView::side;

    static std::shared_ptr<GalleryMapView> create(
        gfx::Rect frame, std::shared_ptr<GalleryHandler> handler, std::shared_ptr<map::TileCache> tiles = nullptr);

    const std::shared_ptr<map::MapView>& mapView() const { return m_mapView; }
    /// Held strongly.
    const std::shared_ptr<GalleryMapDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<GalleryMapDelegate> delegate) { m_delegate = std::move(delegate); }
    map::MapType mapType() const { return m_mapType; }
    void setMapType(map::MapType);
    void toggleMapType();

    /// A pin for each listed shot with a position.
    std::vector<std::shared_ptr<GalleryPhoto>> mapData() const;
    /// Replaces the pins with mapData() and fits the region to them.
    void loadData();
    const std::vector<std::shared_ptr<GalleryPhoto>>& photos() const { return m_photos; }

    // The map's delegate.
    std::shared_ptr<map::AnnotationView> viewFor(map::MapView&, const std::shared_ptr<map::MapAnnotation>&) override;
    void didSelect(map::MapView&, const std::shared_ptr<map::MapAnnotation>&) override;
    void didChangeVisibleRegion(map::MapView&) override;

protected:
    GalleryMapView(gfx::Rect frame, std::shared_ptr<GalleryHandler>, std::shared_ptr<map::TileCache>);
    void layoutSubviews() override;

private:
    void fitRegion();
    /// Groups the pins by their distance on the screen and shows the groups.
    void cluster();
    void scheduleClustering();

    std::shared_ptr<GalleryHandler> m_handler;
    std::shared_ptr<map::MapView> m_mapView;
    std::shared_ptr<GalleryMapDelegate> m_delegate;
    map::MapType m_mapType { map::MapType::standard };
    std::vector<std::shared_ptr<GalleryPhoto>> m_photos;
    std::vector<std::vector<std::shared_ptr<GalleryPhoto>>> m_groups;
    bool m_clusteringScheduled { false };
};

}
