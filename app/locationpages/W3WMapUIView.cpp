// The three-word map: its grid, the tap and jump look-ups and the marked square.
#include "app/locationpages/W3WMapUIView.h"

#include "app/foundation/Dispatch.h"
#include "app/locationpages/LocationServices.h"
#include "app/locationviews/MapViewHelpers.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/map/MapOverlay.h"
#include "platform/map/MapView.h"
#include "platform/map/TileSource.h"
#include "platform/ui/GestureRecognizer.h"

#include <cmath>

namespace orv {

/// The grid of three-word squares, everywhere on the map: lines through the corners of the last square the
/// service named, one square's side of latitude and of longitude apart; before any, squares cut from the map plane
/// at the local scale.
class W3WGridOverlay final : public map::MapOverlay {
public:
    map::MapRect boundingMapRect() const override { return { { 0, 0 }, { map::worldSize, map::worldSize } }; }
    gfx::Color color { gfx::Color::white() };
    std::optional<W3WBounds> anchor;
};

namespace {

/// The side of a square in map points at a place.
double squareSide(double latitude)
{
    return W3WMapUIView::squareMeters / map::metersPerMapPoint(latitude);
}

map::MapRect squareHolding(loc::Coordinate coordinate)
{
    auto point = map::mapPointForCoordinate(coordinate);
    double side = squareSide(coordinate.latitude);
    return { { std::floor(point.x / side) * side, std::floor(point.y / side) * side }, { side, side } };
}

class GridRenderer final : public map::OverlayRenderer {
public:
    using OverlayRenderer::OverlayRenderer;
    void draw(gfx::GraphicsContext& context, const map::MapProjection& projection) override
    {
        auto grid = std::static_pointer_cast<W3WGridOverlay>(overlay());
        if (grid->anchor) {
            drawFromSquare(context, projection, *grid);
            return;
        }
        auto centre = map::coordinateForMapPoint(projection.visible.center());
        double side = squareSide(centre.latitude);
        // Squares under eight points would only grey the picture out.
        if (side * projection.scale < 8)
            return;
        gfx::BezierPath lines;
        const auto& visible = projection.visible;
        for (double x = std::floor(visible.minX() / side) * side; x <= visible.maxX(); x += side) {
            lines.moveTo(projection.point(map::MapPoint { x, visible.minY() }));
            lines.lineTo(projection.point(map::MapPoint { x, visible.maxY() }));
        }
        for (double y = std::floor(visible.minY() / side) * side; y <= visible.maxY(); y += side) {
            lines.moveTo(projection.point(map::MapPoint { visible.minX(), y }));
            lines.lineTo(projection.point(map::MapPoint { visible.maxX(), y }));
        }
        stroke(context, lines, grid->color);
    }

private:
    static void stroke(gfx::GraphicsContext& context, const gfx::BezierPath& lines, gfx::Color color)
    {
        context.saveState();
        context.setStrokeColor(color);
        context.strokePath(lines);
        context.restoreState();
    }
    /// Lines of latitude and longitude through the named square's corners, its side apart.
    static void drawFromSquare(
        gfx::GraphicsContext& context, const map::MapProjection& projection, const W3WGridOverlay& grid)
    {
        const auto& square = *grid.anchor;
        double dLat = square.northeast.latitude - square.southwest.latitude;
        double dLng = square.northeast.longitude - square.southwest.longitude;
        const auto& visible = projection.visible;
        auto topLeft = map::coordinateForMapPoint(visible.origin);
        auto bottomRight = map::coordinateForMapPoint({ visible.maxX(), visible.maxY() });
        auto corner = map::mapPointForCoordinate(square.southwest);
        auto across = map::mapPointForCoordinate(square.northeast);
        // Squares under eight points would only grey the picture out; so would more lines than pixels.
        if (std::abs(across.x - corner.x) * projection.scale < 8
            || std::abs(across.y - corner.y) * projection.scale < 8)
            return;
        gfx::BezierPath lines;
        double firstLng
            = square.southwest.longitude + std::floor((topLeft.longitude - square.southwest.longitude) / dLng) * dLng;
        for (double lng = firstLng; lng <= bottomRight.longitude + dLng; lng += dLng) {
            double x = map::mapPointForCoordinate({ square.southwest.latitude, lng }).x;
            lines.moveTo(projection.point(map::MapPoint { x, visible.minY() }));
            lines.lineTo(projection.point(map::MapPoint { x, visible.maxY() }));
        }
        double firstLat
            = square.southwest.latitude + std::floor((bottomRight.latitude - square.southwest.latitude) / dLat) * dLat;
        for (double lat = firstLat; lat <= topLeft.latitude + dLat; lat += dLat) {
            double y = map::mapPointForCoordinate({ lat, square.southwest.longitude }).y;
            lines.moveTo(projection.point(map::MapPoint { visible.minX(), y }));
            lines.lineTo(projection.point(map::MapPoint { visible.maxX(), y }));
        }
        stroke(context, lines, grid.color);
    }
};

/// Hands the grid its renderer; the marker keeps its shape renderer.
class W3WMapDelegate final : public map::MapViewDelegate {
public:
    std::shared_ptr<map::OverlayRenderer> rendererFor(
        map::MapView&, const std::shared_ptr<map::MapOverlay>& overlay) override
    {
        if (std::dynamic_pointer_cast<W3WGridOverlay>(overlay))
            return std::make_shared<GridRenderer>(overlay);
        if (std::dynamic_pointer_cast<map::MapPolygon>(overlay)) {
            auto renderer = std::make_shared<map::ShapeRenderer>(overlay);
            renderer->fillColor = gfx::Color::rgba(1, 0, 0, 0.45);
            renderer->strokeColor = gfx::Color::rgba(1, 0, 0, 1);
            renderer->lineWidth = 2;
            return renderer;
        }
        return nullptr;
    }
};

std::shared_ptr<W3WMapDelegate> mapDelegate()
{
    static auto shared = std::make_shared<W3WMapDelegate>();
    return shared;
}

}

std::shared_ptr<W3WMapUIView> W3WMapUIView::create(gfx::Rect frame, std::optional<loc::Coordinate> startLocation,
    std::shared_ptr<ThreeWordsService> api, std::shared_ptr<map::TileCache> tiles)
{
    auto view = std::shared_ptr<W3WMapUIView>(new W3WMapUIView(frame, std::move(api), std::move(tiles)));
    std::weak_ptr<W3WMapUIView> weak = view;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->tapped(recognizer.location(self->m_mapView.get()));
    });
    view->m_mapView->addGestureRecognizer(tap);
    if (startLocation && view->m_api) {
        view->centre(*startLocation);
        auto start = *startLocation;
        view->m_api->convertTo3wa(start, [weak, start](pf::Result<W3WSquare> reply) {
            auto self = weak.lock();
            if (!self || reply.isError() || reply.value().words.empty())
                return;
            self->mark(start, reply.value().square, false);
            self->centre(start);
        });
    }
    return view;
}

W3WMapUIView::W3WMapUIView(
    gfx::Rect frame, std::shared_ptr<ThreeWordsService> api, std::shared_ptr<map::TileCache> tiles)
    : View(frame)
    , m_api(std::move(api))
{
    setBackgroundColor(gfx::Color::white());
    m_mapView = map::MapView::create(bounds(), std::move(tiles));
    addSubview(m_mapView);
    m_mapView->setMapType(map::MapType::satellite);
    m_mapView->setDelegate(mapDelegate());
    zoom(16);
    m_grid = std::make_shared<W3WGridOverlay>();
    m_mapView->addOverlay(m_grid);
    updateGridColors();
    // The grid starts full white whatever the map type, until the first choice of map type.
    m_grid->color = gfx::Color::white();
}

W3WMapUIView::~W3WMapUIView() = default;

void W3WMapUIView::layoutSubviews()
{
    View::layoutSubviews();
    bool hadNoSize = m_mapView->bounds().width() <= 0 || m_mapView->bounds().height() <= 0;
    m_mapView->setFrame(bounds());
    // A map without a size cannot hold a camera; give it the one it was asked for once it has room.
    if (hadNoSize && bounds().width() > 0 && bounds().height() > 0) {
        // Zoomed out the whole world fits and a centre is pulled to the equator, so zoom in first.
        auto wanted = m_wantedCenter.value_or(m_mapView->centerCoordinate());
        setZoomLevel(*m_mapView, m_wantedZoom);
        m_mapView->setCenterCoordinate(wanted);
    }
}

void W3WMapUIView::centre(loc::Coordinate coordinate)
{
    m_wantedCenter = coordinate;
    m_mapView->setCenterCoordinate(coordinate);
}

void W3WMapUIView::zoom(double level)
{
    m_wantedZoom = level;
    setZoomLevel(*m_mapView, level);
}

void W3WMapUIView::setSatellite(bool satellite)
{
    ORV_ASSERT_MAIN_THREAD();
    m_satellite = satellite;
    m_mapView->setMapType(satellite ? map::MapType::satellite : map::MapType::standard);
    zoom(20);
    updateGridColors();
}

void W3WMapUIView::updateGridColors()
{
    m_grid->color = m_satellite ? gfx::Color::white() : gfx::Color::white().withAlpha(0.5);
    m_mapView->setNeedsDisplay();
}

gfx::Color W3WMapUIView::gridColor() const
{
    return m_grid->color;
}

void W3WMapUIView::setTargetLocation(std::optional<loc::Coordinate> target)
{
    ORV_ASSERT_MAIN_THREAD();
    m_targetLocation = target;
    if (!target)
        return;
    m_jumping = true;
    centre(*target);
    updateForNewLocation(*target);
    std::weak_ptr<W3WMapUIView> weak = std::static_pointer_cast<W3WMapUIView>(shared_from_this());
    delay(1.0, [weak] {
        if (auto self = weak.lock())
            self->m_jumping = false;
    });
}

void W3WMapUIView::tapped(gfx::Point inMap)
{
    auto coordinate = m_mapView->convert(inMap);
    m_targetLocation.reset();
    updateForNewLocation(coordinate);
}

void W3WMapUIView::updateForNewLocation(loc::Coordinate coordinate)
{
    ORV_ASSERT_MAIN_THREAD();
    std::weak_ptr<W3WMapUIView> weak = std::static_pointer_cast<W3WMapUIView>(shared_from_this());
    // The chosen point is reported with the words of its square, or with none when no three-word service answers
    // (none is set up, or it fails): a place is a place without its words, and stays choosable offline.
    auto report = [weak, coordinate](std::string words, std::optional<W3WBounds> square) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_targetLocation.reset();
        self->m_lastReported = coordinate;
        // The delegate may replace itself while it is told; keep this one alive for both calls.
        auto delegate = self->m_delegate;
        if (delegate) {
            delegate->locationUpdated(coordinate);
            delegate->w3wUpdated(words);
        }
        self->mark(coordinate, square, true);
    };
    if (!m_api) {
        mainThread([report] { report({}, std::nullopt); });
        return;
    }
    m_api->convertTo3wa(coordinate, [report](pf::Result<W3WSquare> reply) {
        if (reply.isError()) {
            pf::console("no three-word address here: " + reply.error().message);
            mainThread([report] { report({}, std::nullopt); });
            return;
        }
        auto words = reply.value().words;
        auto square = reply.value().square;
        mainThread([report, words, square] { report(words, square); });
    });
}

void W3WMapUIView::mark(loc::Coordinate coordinate, const std::optional<W3WBounds>& named, bool zoomIn)
{
    if (m_marker)
        m_mapView->removeOverlay(m_marker);
    // The square the service named, and the grid through it; a reply without corners falls back to the local cell.
    m_grid->anchor = named;
    auto square = named ? map::mapRectHolding({ named->southwest, named->northeast }) : squareHolding(coordinate);
    std::vector<loc::Coordinate> corners {
        map::coordinateForMapPoint(square.origin),
        map::coordinateForMapPoint({ square.maxX(), square.minY() }),
        map::coordinateForMapPoint({ square.maxX(), square.maxY() }),
        map::coordinateForMapPoint({ square.minX(), square.maxY() }),
    };
    m_marker = map::MapPolygon::create(corners);
    m_mapView->addOverlay(m_marker);
    if (zoomIn) {
        centre(map::coordinateForMapPoint(square.center()));
        zoom(20);
    }
    m_mapView->setNeedsDisplay();
}

std::optional<map::MapRect> W3WMapUIView::markedSquare() const
{
    if (!m_marker)
        return std::nullopt;
    return map::mapRectHolding(m_marker->coordinates());
}

}
