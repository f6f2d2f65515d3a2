/*
 * Shows the map for a camera made of a centre in map points and a scale in view points per map
 * point. Gestures and setters work out a new camera and hand it to moveCamera, which clamps it,
 * asks for drawing and layout, and tells the delegate. Drawing lays down base tiles, then overlays
 * in the order they were added; layout places the annotation views, which are real subviews. A
 * region set before the view has a size is held back, and nothing is drawn while it waits.
 */
#include "platform/map/MapView.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace map {

namespace {

constexpr double tileSize = 256;
// The deepest the camera may zoom: a tile of the deepest level drawn four times its size.
constexpr int deepestLevel = 21;

// The scale at which a level's tiles are drawn at exactly their own size: level 20 gives 1 and
// level 21 gives 2.
double levelScale(int level)
{
    return tileSize * std::exp2(level) / worldSize;
}

}

std::shared_ptr<MapView> MapView::create(gfx::Rect frame, std::shared_ptr<TileCache> tiles)
{
    auto view = std::shared_ptr<MapView>(new MapView(frame, tiles ? std::move(tiles) : TileCache::shared()));
    // Must come after construction: the gestures need shared_from_this(), which works only once a
    // shared_ptr owns the view.
    view->installGestures();
    return view;
}

MapView::MapView(gfx::Rect frame, std::shared_ptr<TileCache> tiles)
    : View(frame)
    , m_tiles(std::move(tiles))
    , m_standard(TileSource::standard())
    , m_satellite(TileSource::satellite())
{
    setClipsToBounds(true);
    setBackgroundColor(gfx::Color::rgba(0.93, 0.92, 0.89, 1));
    m_attribution = ui::Label::create();
    m_attribution->setFont(gfx::Font::systemFont(9));
    m_attribution->setTextColor(gfx::Color::rgba(0.2, 0.2, 0.2, 1));
    m_attribution->setBackgroundColor(gfx::Color::rgba(1, 1, 1, 0.7));
    m_attribution->setText(tileSource().attribution);
    addSubview(m_attribution);
    // Needs the frame given to the base class, as the minimum scale follows from the width. The
    // camera so starts with the whole world across the view.
    m_scale = minimumScale();
}

MapView::~MapView() = default;

void MapView::installGestures()
{
    // The actions hold the view weakly, so they do not keep it alive and do nothing once it is
    // gone.
    std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
    auto pan = ui::PanGestureRecognizer::create();
    pan->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || !self->m_scrollEnabled)
            return;
        auto& drag = static_cast<ui::PanGestureRecognizer&>(recognizer);
        if (drag.state() == ui::GestureState::began) {
            // Each later event is measured from this saved centre, not from the previous event, so
            // steps do not add up rounding or clamping errors.
            self->m_gestureCenter = self->m_center;
            if (auto delegate = self->delegate())
                delegate->regionWillChange(*self, false);
        }
        auto moved = drag.translation(self.get());
        // Dragging right moves the centre west: 100 view points at scale 0.5 are 200 map points.
        self->m_center
            = { self->m_gestureCenter.x - moved.x / self->m_scale, self->m_gestureCenter.y - moved.y / self->m_scale };
        self->moveCamera(self->m_center, self->m_scale, false);
        if (drag.state() == ui::GestureState::ended)
            if (auto delegate = self->delegate())
                delegate->regionDidChange(*self, false);
    });
    addGestureRecognizer(pan);

    auto pinch = ui::PinchGestureRecognizer::create();
    pinch->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || !self->m_zoomEnabled)
            return;
        auto& spread = static_cast<ui::PinchGestureRecognizer&>(recognizer);
        if (spread.state() == ui::GestureState::began) {
            self->m_gestureCenter = self->m_center;
            self->m_gestureScale = self->m_scale;
            if (auto delegate = self->delegate())
                delegate->regionWillChange(*self, false);
        }
        // The map point under the fingers stays under them.
        auto focus = spread.location(self.get());
        auto size = self->bounds().size;
        gfx::Point offset { focus.x - size.width / 2, focus.y - size.height / 2 };
        // Worked out with the camera saved at the start. With the fingers 100 points right of the
        // middle at scale 0.5, the anchor is 200 map points east; at scale 1 the new centre is 100
        // east, which leaves the anchor 100 points right of the middle.
        MapPoint anchor { self->m_gestureCenter.x + offset.x / self->m_gestureScale,
            self->m_gestureCenter.y + offset.y / self->m_gestureScale };
        double scale = self->m_gestureScale * spread.scale();
        // Clamped here as well as in moveCamera because the centre below is derived from it. With
        // an unclamped scale the map would slide sideways once the zoom limit is reached.
        scale = std::clamp(scale, self->minimumScale(), levelScale(deepestLevel));
        self->moveCamera({ anchor.x - offset.x / scale, anchor.y - offset.y / scale }, scale, false);
        if (spread.state() == ui::GestureState::ended)
            if (auto delegate = self->delegate())
                delegate->regionDidChange(*self, false);
    });
    addGestureRecognizer(pinch);

    auto doubleTap = ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || !self->m_zoomEnabled)
            return;
        auto at = recognizer.location(self.get());
        auto size = self->bounds().size;
        gfx::Point offset { at.x - size.width / 2, at.y - size.height / 2 };
        MapPoint anchor { self->m_center.x + offset.x / self->m_scale, self->m_center.y + offset.y / self->m_scale };
        // At the deepest scale this changes nothing, and the anchor arithmetic then gives back the
        // same centre.
        double scale = std::min(self->m_scale * 2, levelScale(deepestLevel));
        if (auto delegate = self->delegate())
            delegate->regionWillChange(*self, true);
        self->moveCamera({ anchor.x - offset.x / scale, anchor.y - offset.y / scale }, scale, true);
        if (auto delegate = self->delegate())
            delegate->regionDidChange(*self, true);
    });
    addGestureRecognizer(doubleTap);
}

const TileSource& MapView::tileSource() const
{
    // Falls back to the standard source when satellite tiles are not available, so the map type
    // alone does not say which tiles are shown.
    return m_mapType == MapType::satellite && m_satellite.isAvailable() ? m_satellite : m_standard;
}

void MapView::setMapType(MapType type)
{
    m_mapType = type;
    m_attribution->setText(tileSource().attribution);
    // The new attribution may have another width, so its label has to be placed again.
    setNeedsLayout();
    setNeedsDisplay();
}

double MapView::minimumScale() const
{
    // The whole world, once, across the view's width (or a tile's worth before the view has a size).
    double width = bounds().size.width > 0 ? bounds().size.width : tileSize;
    return width / worldSize;
}

// Brings the camera back into its limits. The scale goes first because the half height in map
// points depends on it.
void MapView::clampCamera()
{
    m_scale = std::clamp(m_scale, minimumScale(), levelScale(deepestLevel));
    double halfHeight = bounds().size.height / 2 / m_scale;
    // North and south end at the plane's edges when the view is lower than the world; east and west wrap.
    if (2 * halfHeight < worldSize)
        m_center.y = std::clamp(m_center.y, halfHeight, worldSize - halfHeight);
    else
        m_center.y = worldSize / 2;
    // fmod keeps the sign of its first argument, so one call is not enough: -10 becomes worldSize
    // - 10 after the addition, and the outer call brings values that were already positive back
    // under worldSize.
    m_center.x = std::fmod(std::fmod(m_center.x, worldSize) + worldSize, worldSize);
}

void MapView::moveCamera(MapPoint center, double scale, bool)
{
    m_center = center;
    m_scale = scale;
    clampCamera();
    setNeedsDisplay();
    // Annotation views are moved by layout, not by drawing, so both requests are needed for pins
    // to stay with the tiles.
    setNeedsLayout();
    // Told after clamping, so the delegate reads the camera that is really in use.
    if (auto delegate = this->delegate())
        delegate->didChangeVisibleRegion(*this);
}

loc::Coordinate MapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_center);
}

void MapView::setCenterCoordinate(loc::Coordinate coordinate, bool animated)
{
    if (auto delegate = this->delegate())
        delegate->regionWillChange(*this, animated);
    // The resulting centre can differ from the one asked for: near the poles it is held back so
    // that the view does not pass the plane's edge.
    moveCamera(mapPointForCoordinate(coordinate), m_scale, animated);
    if (auto delegate = this->delegate())
        delegate->regionDidChange(*this, animated);
}

MapRect MapView::visibleMapRect() const
{
    auto size = bounds().size;
    double width = size.width / m_scale;
    double height = size.height / m_scale;
    // The centre is wrapped but the edges are not. Near the date line minX can be negative or maxX
    // can exceed worldSize, and code that uses the rectangle has to allow for that.
    return { { m_center.x - width / 2, m_center.y - height / 2 }, { width, height } };
}

CoordinateRegion MapView::region() const
{
    return regionForMapRect(visibleMapRect());
}

void MapView::setRegion(const CoordinateRegion& region, bool animated)
{
    auto size = bounds().size;
    // No scale can be worked out without a size. The region waits, while the centre is set at once
    // so that centerCoordinate() already answers with it.
    if (size.width <= 0 || size.height <= 0) {
        m_pendingRegion = region;
        m_center = mapPointForCoordinate(region.center);
        return;
    }
    m_pendingRegion.reset();
    auto rect = mapRectForRegion(region);
    double scale = m_scale;
    double byWidth = rect.size.width > 0 ? size.width / rect.size.width : 0;
    double byHeight = rect.size.height > 0 ? size.height / rect.size.height : 0;
    if (byWidth > 0 && byHeight > 0)
        scale = std::min(byWidth, byHeight);
    else if (byWidth > 0 || byHeight > 0)
        scale = std::max(byWidth, byHeight);
    if (auto delegate = this->delegate())
        delegate->regionWillChange(*this, animated);
    // Centres on the region's own centre, which on the Mercator plane is in general not the middle
    // of rect.
    moveCamera(mapPointForCoordinate(region.center), scale, animated);
    if (auto delegate = this->delegate())
        delegate->regionDidChange(*this, animated);
}

void MapView::setVisibleMapRect(const MapRect& rect, bool animated)
{
    setRegion(regionForMapRect(rect), animated);
}

int MapView::tileZoomLevel() const
{
    const auto& source = tileSource();
    // The inverse of levelScale, rounded to the nearest level. Within the source's range a tile is
    // so drawn at about 0.71 to 1.41 times its own size.
    int level = static_cast<int>(std::lround(std::log2(m_scale * worldSize / tileSize)));
    return std::clamp(level, source.minimumZoom, source.maximumZoom);
}

MapProjection MapView::projection() const
{
    return { visibleMapRect(), m_scale };
}

gfx::Point MapView::convert(loc::Coordinate coordinate) const
{
    // With the centre at longitude 179, a place at -179 is 358 degrees to the west on the plane;
    // adding worldSize puts it 2 degrees to the east.
    auto point = mapPointForCoordinate(coordinate);
    // The copy of the world nearest the centre, so points east of the date line show beside those west of it.
    if (point.x - m_center.x > worldSize / 2)
        point.x -= worldSize;
    else if (m_center.x - point.x > worldSize / 2)
        point.x += worldSize;
    return projection().point(point);
}

loc::Coordinate MapView::convert(gfx::Point point) const
{
    auto visible = visibleMapRect();
    MapPoint mapPoint { visible.minX() + point.x / m_scale, visible.minY() + point.y / m_scale };
    // The visible rectangle may reach past the date line, so x is wrapped to give a longitude from
    // -180 up to 180. y is left as it is.
    mapPoint.x = std::fmod(std::fmod(mapPoint.x, worldSize) + worldSize, worldSize);
    return coordinateForMapPoint(mapPoint);
}

void MapView::boundsSizeDidChange(gfx::Size)
{
    if (m_pendingRegion)
        setRegion(*m_pendingRegion);
    // The minimum scale depends on the width and the vertical limits on the height, so a camera
    // that was valid before may not be after a resize.
    clampCamera();
    setNeedsDisplay();
}

// Draws one source's tiles over the visible rectangle, for the base map and for tile overlays
// alike. A missing tile is requested and, where possible, covered by a piece of a coarser one.
void MapView::drawTiles(gfx::GraphicsContext& context, const TileSource& source, const MapProjection& view)
{
    // Worked out again from the given source because a tile overlay can have another zoom range
    // than the base map.
    int level = std::clamp(static_cast<int>(std::lround(std::log2(m_scale * worldSize / tileSize))), source.minimumZoom,
        source.maximumZoom);
    int64_t count = int64_t(1) << level;
    double span = worldSize / double(count); // Map points a tile covers.
    auto visible = view.visible;
    // Columns are not limited, since the world repeats east and west: at level 2 a view across the
    // date line may start at column -1. Rows are limited because nothing lies north or south of
    // the plane.
    int64_t firstColumn = static_cast<int64_t>(std::floor(visible.minX() / span));
    int64_t lastColumn = static_cast<int64_t>(std::floor(visible.maxX() / span));
    int64_t firstRow = std::max<int64_t>(0, static_cast<int64_t>(std::floor(visible.minY() / span)));
    int64_t lastRow = std::min<int64_t>(count - 1, static_cast<int64_t>(std::floor(visible.maxY() / span)));
    std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            // The key takes the wrapped column, so column -1 of 4 asks for tile 3. The origin
            // below uses the unwrapped one, or the tile would land at the far side of the world.
            TileKey key { level, ((column % count) + count) % count, row };
            gfx::Point origin = view.point(MapPoint { double(column) * span, double(row) * span });
            gfx::Rect frame { origin.x, origin.y, span * m_scale, span * m_scale };
            if (auto tile = m_tiles->cachedTile(source, key)) {
                context.drawImage(*tile, frame);
                continue;
            }
            // The callback only asks for another draw, which then looks in the cache again. It
            // holds the view weakly, as a tile may arrive after the view is gone.
            m_tiles->requestTile(source, key, [weak] {
                if (auto self = weak.lock())
                    self->setNeedsDisplay();
            });
            // The nearest loaded ancestor, cut to this tile's part of it, stands in until the tile arrives.
            for (int up = 1; up <= 4 && level - up >= source.minimumZoom; ++up) {
                // Each level up halves the tile numbers: tile x 13 lies in tile 6 one level up and
                // in tile 3 two levels up.
                TileKey parent { level - up, key.x >> up, key.y >> up };
                auto stand = m_tiles->cachedTile(source, parent);
                if (!stand)
                    continue;
                int64_t part = int64_t(1) << up;
                double piece = stand->size().width / double(part);
                double pieceHeight = stand->size().height / double(part);
                double scale = stand->scale();
                // The cut is in the image's pixels, hence the factor scale. For x 13 and two
                // levels up, 13 % 4 is 1: from a tile 256 points wide at scale 2, the cut starts
                // at pixel 128 and is 128 wide.
                auto cut = stand->cropped({ double(key.x % part) * piece * scale,
                    double(key.y % part) * pieceHeight * scale, piece * scale, pieceHeight * scale });
                if (!cut.isNull())
                    context.drawImage(cut, frame);
                // Stops at the nearest loaded ancestor, as those further up are coarser still.
                break;
            }
        }
    }
}

void MapView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Taken once, so tiles and overlays in the same drawing share one camera.
    auto view = projection();
    if (m_pendingRegion)
        return;
    drawTiles(context, tileSource(), view);
    for (const auto& overlay : m_overlays) {
        // Overlays out of sight are skipped. A box without width, such as that of a line along a
        // meridian, is passed on without the test.
        if (!overlay->boundingMapRect().intersects(view.visible) && overlay->boundingMapRect().size.width > 0)
            continue;
        // Handled before rendererFor, so the delegate is not asked for a renderer of a tile
        // overlay.
        if (auto tiles = std::dynamic_pointer_cast<MapTileOverlay>(overlay)) {
            drawTiles(context, tiles->source(), view);
            continue;
        }
        if (auto renderer = rendererFor(overlay))
            renderer->draw(context, view);
    }
}

// Puts the attribution in the bottom right corner, 2 points from both edges: a text of 100 by 12
// in a view of 400 by 800 gets the frame (294, 786, 104, 12).
void MapView::layoutSubviews()
{
    auto size = bounds().size;
    auto fits = m_attribution->sizeThatFits({ size.width, 20 });
    m_attribution->setHidden(m_attribution->text().empty());
    m_attribution->setFrame(
        { size.width - fits.width - 6, size.height - fits.height - 2, fits.width + 4, fits.height });
    layoutAnnotationViews();
}

void MapView::layoutAnnotationViews()
{
    for (const auto& annotation : m_annotations) {
        auto found = m_annotationViews.find(annotation.get());
        if (found == m_annotationViews.end())
            continue;
        auto& view = found->second;
        // The coordinate is read again at each layout, which is how a changed annotation gets its
        // view moved.
        auto at = convert(annotation->coordinate());
        auto offset = view->centerOffset();
        view->setCenter({ at.x + offset.x, at.y + offset.y });
    }
}

void MapView::addOverlay(const std::shared_ptr<MapOverlay>& overlay)
{
    if (!overlay)
        return;
    // The renderer is not made here but at the first draw that needs it.
    m_overlays.push_back(overlay);
    setNeedsDisplay();
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay>& overlay)
{
    std::erase(m_overlays, overlay);
    // The cached renderer holds a shared pointer to its overlay, so leaving it here would keep the
    // removed overlay alive.
    m_renderers.erase(overlay.get());
    setNeedsDisplay();
}

void MapView::removeOverlays()
{
    m_overlays.clear();
    m_renderers.clear();
    setNeedsDisplay();
}

// The delegate chooses first, then the default for the kind. The result is kept until the overlay
// is removed, so settings made on a renderer last from one draw to the next.
std::shared_ptr<OverlayRenderer> MapView::rendererFor(const std::shared_ptr<MapOverlay>& overlay)
{
    if (auto found = m_renderers.find(overlay.get()); found != m_renderers.end())
        return found->second;
    std::shared_ptr<OverlayRenderer> renderer;
    if (auto delegate = this->delegate())
        renderer = delegate->rendererFor(*this, overlay);
    if (!renderer)
        renderer = defaultRenderer(overlay);
    if (renderer)
        m_renderers[overlay.get()] = renderer;
    return renderer;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    if (!annotation)
        return;
    m_annotations.push_back(annotation);
    std::shared_ptr<AnnotationView> view;
    if (auto delegate = this->delegate())
        view = delegate->viewFor(*this, annotation);
    if (!view)
        view = MarkerAnnotationView::create();
    view->setAnnotation(annotation);
    std::weak_ptr<MapView> weak = std::static_pointer_cast<MapView>(shared_from_this());
    // Held weakly so that the tap action does not keep a removed annotation alive; a late tap then
    // does nothing.
    std::weak_ptr<MapAnnotation> weakAnnotation = annotation;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak, weakAnnotation](ui::GestureRecognizer&) {
        auto self = weak.lock();
        auto annotation = weakAnnotation.lock();
        if (!self || !annotation)
            return;
        if (auto delegate = self->delegate())
            delegate->didSelect(*self, annotation);
    });
    view->addGestureRecognizer(tap);
    // The key is a bare address. It stays valid because m_annotations owns the annotation for as
    // long as the entry exists.
    m_annotationViews[annotation.get()] = view;
    addSubview(view);
    // The new subview would otherwise lie over the attribution.
    bringSubviewToFront(m_attribution);
    // The view gets its place at the next layout, from the annotation's coordinate and the view's
    // centre offset.
    setNeedsLayout();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation)
{
    // The view and its entry go before the annotation is released, because the entry is keyed by
    // the annotation's address.
    if (auto found = m_annotationViews.find(annotation.get()); found != m_annotationViews.end()) {
        found->second->removeFromSuperview();
        m_annotationViews.erase(found);
    }
    std::erase(m_annotations, annotation);
}

void MapView::removeAnnotations()
{
    // Clearing the map alone would not be enough: the views are also subviews and would stay on
    // screen.
    for (auto& [key, view] : m_annotationViews)
        view->removeFromSuperview();
    m_annotationViews.clear();
    m_annotations.clear();
}

// Gives null for an annotation that is not on this map.
std::shared_ptr<AnnotationView> MapView::viewFor(const std::shared_ptr<MapAnnotation>& annotation) const
{
    auto found = m_annotationViews.find(annotation.get());
    return found == m_annotationViews.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::visibleAnnotations() const
{
    std::vector<std::shared_ptr<MapAnnotation>> visible;
    auto size = bounds().size;
    for (const auto& annotation : m_annotations) {
        auto at = convert(annotation->coordinate());
        // Tests the marked point, not the view's frame, with the edges counted as inside. A pin
        // that is partly in sight while its point lies below the bottom edge is left out.
        if (at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height)
            visible.push_back(annotation);
    }
    return visible;
}

}
