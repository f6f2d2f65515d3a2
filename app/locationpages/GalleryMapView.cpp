/*
 * Turns the gallery's located shots into pins and regroups them by screen distance whenever the
 * map's visible region changes. Loading reads the handler's listing into m_photos, fits the region
 * to it and then clusters, since the grouping depends on the scale the fit has set. The map calls
 * back through its delegate interface: region changes queue one clustering pass on the main queue,
 * annotations are given their views, and taps are passed on as lists of shots. m_groups remembers
 * what is on show, so a pass that finds the same groups leaves the map alone.
 */
#include "app/locationpages/GalleryMapView.h"

#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/DispatchQueue.h"
#include "platform/map/TileSource.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace orv {

// Annotations.

std::shared_ptr<GalleryPhoto> GalleryPhoto::create(std::shared_ptr<PhotoMetadata> meta)
{
    return std::shared_ptr<GalleryPhoto>(new GalleryPhoto(std::move(meta)));
}

GalleryPhoto::GalleryPhoto(std::shared_ptr<PhotoMetadata> meta)
    : MapAnnotation(meta->location(), {}, {})
    , m_meta(std::move(meta))
{
}

std::shared_ptr<GalleryCluster> GalleryCluster::create(std::vector<std::shared_ptr<GalleryPhoto>> members)
{
    // The position is the plain mean of the members' latitudes and longitudes: members at
    // latitudes 10 and 20 put the cluster at 15. An empty list is divided by 1, which avoids 0/0
    // and gives position 0, 0.
    double latitude = 0;
    double longitude = 0;
    for (const auto& member : members) {
        latitude += member->coordinate().latitude;
        longitude += member->coordinate().longitude;
    }
    double count = members.empty() ? 1 : double(members.size());
    return std::shared_ptr<GalleryCluster>(
        new GalleryCluster({ latitude / count, longitude / count }, std::move(members)));
}

GalleryCluster::GalleryCluster(loc::Coordinate coordinate, std::vector<std::shared_ptr<GalleryPhoto>> members)
    : MapAnnotation(coordinate, {}, {})
    , m_members(std::move(members))
{
}

// Annotation views.

std::shared_ptr<GalleryAnnotationView> GalleryAnnotationView::create()
{
    auto view = std::shared_ptr<GalleryAnnotationView>(new GalleryAnnotationView());
    view->addSubview(view->m_thumbnail);
    return view;
}

GalleryAnnotationView::GalleryAnnotationView()
    : AnnotationView({ 0, 0, side, side })
    , m_thumbnail(ui::ImageView::create(gfx::Rect { 0, 0, side, side }))
{
    setBackgroundColor(gfx::Color::clear());
    m_thumbnail->setContentMode(ui::ContentMode::scaleAspectFit);
    m_thumbnail->setUserInteractionEnabled(false);
}

std::shared_ptr<LocationDataMapClusterView> LocationDataMapClusterView::create()
{
    auto view = std::shared_ptr<LocationDataMapClusterView>(new LocationDataMapClusterView());
    view->addSubview(view->m_countLabel);
    return view;
}

LocationDataMapClusterView::LocationDataMapClusterView()
    : AnnotationView({ 0, 0, side, side })
    , m_countLabel(StandardLabel::create({ 0, 0, side, side }, 15, gfx::TextAlignment::center))
{
    m_countLabel->setBackgroundColor(appColor());
    makeCircle(*m_countLabel);
    m_countLabel->setFont(uiFont(shell::defaultFontBold(15)));
    // The disc keeps its size whatever the count, so a number with many digits is shrunk to fit.
    m_countLabel->setAdjustsFontSizeToFitWidth(true);
    m_countLabel->setTextColor(gfx::Color::white());
    addBorder(*m_countLabel, gfx::Color::white(), 1);
    m_countLabel->setUserInteractionEnabled(false);
}

void LocationDataMapClusterView::prepareForDisplay(const GalleryCluster& cluster)
{
    m_countLabel->setText(std::to_string(cluster.memberAnnotations().size()));
}

// The map.

std::shared_ptr<GalleryMapView> GalleryMapView::create(
    gfx::Rect frame, std::shared_ptr<GalleryHandler> handler, std::shared_ptr<map::TileCache> tiles)
{
    auto view = std::shared_ptr<GalleryMapView>(new GalleryMapView(frame, std::move(handler), std::move(tiles)));
    view->addSubview(view->m_mapView);
    // The delegate is set before loadData() so that viewFor() can already answer for the first
    // pins. This cannot move into the constructor, where no shared pointer to the view exists yet.
    view->m_mapView->setDelegate(std::static_pointer_cast<map::MapViewDelegate>(view));
    view->loadData();
    return view;
}

GalleryMapView::GalleryMapView(
    gfx::Rect frame, std::shared_ptr<GalleryHandler> handler, std::shared_ptr<map::TileCache> tiles)
    : View(frame)
    , m_handler(std::move(handler))
    , m_mapView(map::MapView::create(gfx::Rect({ 0, 0 }, frame.size), tiles ? tiles : map::TileCache::shared()))
{
    setBackgroundColor(gfx::Color::white());
    m_mapView->setMapType(m_mapType);
}

void GalleryMapView::layoutSubviews()
{
    // Must be read before setFrame() overwrites the old size. Only the step from no size to a real
    // one fits the region; later resizes leave the region the user has moved to.
    bool wasEmpty = m_mapView->bounds().size.width <= 0 || m_mapView->bounds().size.height <= 0;
    m_mapView->setFrame(gfx::Rect({ 0, 0 }, bounds().size));
    // Made at no size, the map could not fit its region until now.
    if (wasEmpty && bounds().size.width > 0 && bounds().size.height > 0)
        fitRegion();
}

void GalleryMapView::setMapType(map::MapType type)
{
    m_mapType = type;
    m_mapView->setMapType(type);
}

void GalleryMapView::toggleMapType()
{
    setMapType(m_mapView->mapType() == map::MapType::satellite ? map::MapType::standard : map::MapType::satellite);
}

std::vector<std::shared_ptr<GalleryPhoto>> GalleryMapView::mapData() const
{
    std::vector<std::shared_ptr<GalleryPhoto>> photos;
    if (!m_handler)
        return photos;
    // Each call makes new pin objects, so pins from two calls never compare equal even when they
    // stand for the same shots.
    for (const auto& shot : m_handler->galleryData())
        if (shot && !shot->hasNoLocation())
            photos.push_back(GalleryPhoto::create(shot));
    return photos;
}

void GalleryMapView::loadData()
{
    m_mapView->removeAnnotations();
    m_groups.clear();
    m_photos = mapData();
    // Has to come before cluster(), which measures distances on the screen at the map's current
    // region.
    fitRegion();
    cluster();
}

void GalleryMapView::fitRegion()
{
    // Without pins there is nothing to fit, and the map keeps its region.
    if (m_photos.empty())
        return;
    std::vector<loc::Coordinate> coordinates;
    for (const auto& photo : m_photos)
        coordinates.push_back(photo->coordinate());
    auto rect = map::mapRectHolding(coordinates);
    // A margin of a pin's half width on a screen's worth of map, and never closer in than a few hundred metres.
    constexpr double smallest = 4000;
    // Each side is handled alone: an extent of 10000 by 1000 becomes 16000 by 4000, the second
    // because 1600 is below the minimum.
    double width = std::max(rect.size.width * 1.6, smallest);
    double height = std::max(rect.size.height * 1.6, smallest);
    // Grows the rectangle about its own middle. An extent from 0 to 10000 widened to 16000 starts
    // at 0 + 5000 - 8000 = -3000, which leaves 3000 on either side.
    map::MapRect padded { { rect.origin.x + rect.size.width / 2 - width / 2,
                              rect.origin.y + rect.size.height / 2 - height / 2 },
        { width, height } };
    m_mapView->setVisibleMapRect(padded, true);
}

void GalleryMapView::didChangeVisibleRegion(map::MapView&)
{
    scheduleClustering();
}

void GalleryMapView::scheduleClustering()
{
    // A pan or zoom can report many changes in a row; the flag folds those that come before the
    // queued pass has run into that one pass.
    if (m_clusteringScheduled)
        return;
    m_clusteringScheduled = true;
    std::weak_ptr<GalleryMapView> weak = std::static_pointer_cast<GalleryMapView>(shared_from_this());
    pf::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            // Cleared before clustering, so a region change reported during cluster() queues a
            // further pass and is not lost.
            self->m_clusteringScheduled = false;
            self->cluster();
        }
    });
}

void GalleryMapView::cluster()
{
    // Greedy, in the order of m_photos: a pin joins the first group whose seed is near enough,
    // else it founds a group. Seeds stay at their first pin, so groups cannot creep along a chain.
    // With pins at x = 0, 70 and 140 on one line, the second joins the first, but the third is 140
    // from that seed and stands alone. A distance of exactly clusterDistance does not merge.
    std::vector<std::vector<std::shared_ptr<GalleryPhoto>>> groups;
    std::vector<gfx::Point> seeds;
    for (const auto& photo : m_photos) {
        auto point = m_mapView->convert(photo->coordinate());
        bool joined = false;
        for (size_t i = 0; i < groups.size() && !joined; ++i) {
            if (std::hypot(point.x - seeds[i].x, point.y - seeds[i].y) < clusterDistance) {
                groups[i].push_back(photo);
                joined = true;
            }
        }
        if (!joined) {
            groups.push_back({ photo });
            seeds.push_back(point);
        }
    }
    // Groups compare by pin pointer and order. Skipping an unchanged result spares the map from
    // removing and remaking its annotations on every small pan; an empty map is always filled
    // again.
    if (groups == m_groups && !m_mapView->annotations().empty())
        return;
    m_groups = groups;
    m_mapView->removeAnnotations();
    for (auto& group : groups) {
        if (group.size() == 1)
            m_mapView->addAnnotation(group.front());
        else
            m_mapView->addAnnotation(GalleryCluster::create(group));
    }
}

std::shared_ptr<map::AnnotationView> GalleryMapView::viewFor(
    map::MapView&, const std::shared_ptr<map::MapAnnotation>& annotation)
{
    if (auto photo = std::dynamic_pointer_cast<GalleryPhoto>(annotation)) {
        auto view = GalleryAnnotationView::create();
        // A shot without a thumbnail still gets its pin view, just with no image set.
        if (auto thumb = photo->meta()->imageThumb())
            view->thumbail()->setImage(*thumb);
        return view;
    }
    if (auto group = std::dynamic_pointer_cast<GalleryCluster>(annotation)) {
        auto view = LocationDataMapClusterView::create();
        view->prepareForDisplay(*group);
        return view;
    }
    return nullptr;
}

void GalleryMapView::didSelect(map::MapView&, const std::shared_ptr<map::MapAnnotation>& annotation)
{
    if (!m_delegate)
        return;
    if (auto group = std::dynamic_pointer_cast<GalleryCluster>(annotation)) {
        // The shots go out in the order in which their pins joined the cluster.
        std::vector<std::shared_ptr<PhotoMetadata>> shots;
        for (const auto& member : group->memberAnnotations())
            shots.push_back(member->meta());
        m_delegate->selectImages(shots);
    } else if (auto photo = std::dynamic_pointer_cast<GalleryPhoto>(annotation)) {
        m_delegate->selectImages({ photo->meta() });
    }
}

}
