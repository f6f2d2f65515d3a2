#include "app/help/SpinningGlobe.h"

#include "app/art/MenuButtons.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/SceneGeometry.h"
#include "app/shell/FileOperations.h"
#include "app/ui/SceneRenderView.h"
#include "app/viewkit/ArtDrawing.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Bundle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/scene/Material.h"
#include "platform/scene/SceneArchive.h"
#include "platform/ui/Window.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace orv {

namespace {

constexpr double pi = std::numbers::pi;
/// Where the viewer starts: far enough to see the whole globe with room around it.
constexpr float startingDistance = 1.2f;

/// The land of the globe: the continents the globe icon draws, a face of the earth seen from above the place
/// below, mapped back onto the sphere. The far side of that face is sea.
class LandMap {
public:
    static const LandMap& shared()
    {
        static const LandMap map;
        return map;
    }

    bool isLand(double latitude, double longitude) const
    {
        if (m_radius <= 0)
            return false;
        double phi = latitude * pi / 180, lambda = (longitude - centreLongitude) * pi / 180;
        double phi0 = centreLatitude * pi / 180;
        double facing = std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda);
        if (facing <= 0.05)
            return false;
        double x = std::cos(phi) * std::sin(lambda);
        double y = std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lambda);
        int px = int(std::lround(m_centreX + x * m_radius)), py = int(std::lround(m_centreY - y * m_radius));
        if (px < 0 || py < 0 || px >= size || py >= size)
            return false;
        return m_alpha[std::size_t(py) * size + std::size_t(px)] > 127;
    }

private:
    static constexpr int size = 512;
    /// The place the icon's face is seen from: the middle of the Americas.
    static constexpr double centreLongitude = -78;
    static constexpr double centreLatitude = 12;

    LandMap()
    {
        std::vector<std::uint8_t> pixels(std::size_t(size) * size * 4, 0);
        auto context = gfx::GraphicsContext::forPixels(pixels.data(), size, size, size * 4, 1);
        if (!context)
            return;
        gfx::GraphicsContext::push(*context);
        DrawingArguments arguments;
        arguments.frame = { 0, 0, double(size), double(size) };
        arguments.fillColor = gfx::Color::white();
        drawArt(MenuButtons::className, makeSelector("drawGlobe", { "frame", "fillColor" }), arguments);
        gfx::GraphicsContext::pop();
        context.reset();
        m_alpha.resize(std::size_t(size) * size);
        int minX = size, maxX = -1, minY = size, maxY = -1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                std::uint8_t a = pixels[(std::size_t(y) * size + std::size_t(x)) * 4 + 3];
                m_alpha[std::size_t(y) * size + std::size_t(x)] = a;
                if (a > 127) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        if (maxX < minX)
            return;
        // The icon's rim is the edge of the face: its box is the disc.
        m_centreX = (minX + maxX) / 2.0;
        m_centreY = (minY + maxY) / 2.0;
        m_radius = std::max(maxX - minX, maxY - minY) / 2.0;
    }

    std::vector<std::uint8_t> m_alpha;
    double m_centreX { 0 }, m_centreY { 0 }, m_radius { 0 };
};

/// The globe's grid of latitude and longitude, and what the making of its mesh learns of each quad: whether its
/// middle is land, whether the coast splits it (and then the kind of each of its cells), and the points along the
/// sides of split quads, shared with the quads beside them.
struct GlobeGrid {
    static constexpr int rings = 72, sectors = 144, split = 4;
    // The kind of each cell of a split quad, north to south and west to east.
    using Cells = std::array<std::array<bool, split>, split>;
    // The points inside a side of a quad; `none` stands for a point left out.
    static constexpr std::uint32_t none = ~std::uint32_t(0);
    using Side = std::array<std::uint32_t, split - 1>;

    float radius;
    scene::Geometry& geometry;
    const LandMap& land = LandMap::shared();
    std::vector<char> middleIsLand = std::vector<char>(std::size_t(rings) * sectors);
    std::vector<char> isSplit = std::vector<char>(std::size_t(rings) * sectors);
    std::vector<Cells> cells = std::vector<Cells>(std::size_t(rings) * sectors);
    std::vector<std::optional<Side>> rowSides = std::vector<std::optional<Side>>(std::size_t(rings + 1) * sectors);
    std::vector<std::optional<Side>> columnSides = std::vector<std::optional<Side>>(std::size_t(rings) * sectors);

    std::uint32_t vertex(double latitude, double longitude)
    {
        auto p = compassToSceneKitCoordinates(normaliseDegrees(180 - longitude), latitude, radius);
        geometry.vertices().push_back(p);
        geometry.normals().push_back(p.normalized());
        return std::uint32_t(geometry.vertices().size() - 1);
    }
    static double latitudeOf(double row) { return 90 - 180.0 * row / rings; }
    static double longitudeOf(double column) { return -180 + 360.0 * column / sectors; }
    static std::uint32_t index(int r, int s) { return std::uint32_t(r * (sectors + 1) + s); }
    static std::size_t at(int r, int s) { return std::size_t(r) * sectors + std::size_t((s + sectors) % sectors); }
    /// Whether a run of one kind ends at the line of the grid before cell j of row i.
    bool runEnds(int r, int s, int i, int j) const
    {
        const auto& row = cells[at(r, s)][std::size_t(i)];
        return isSplit[at(r, s)] && row[std::size_t(j - 1)] != row[std::size_t(j)];
    }
    const std::optional<Side>& rowSide(int r, int s) const
    {
        return rowSides[std::size_t(r) * sectors + std::size_t(s % sectors)];
    }
    const std::optional<Side>& columnSide(int r, int s) const { return columnSides[at(r, s)]; }

    /// Whether a quad's corners a, b, c, d (north-west, south-west, south-east, north-east) turn so that a triangle
    /// a, b, c faces out; its diagonals hold even where two corners meet at a pole.
    bool facesOut(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) const
    {
        const auto& vertices = geometry.vertices();
        scene::Vector3 n = (vertices[c] - vertices[a]).cross(vertices[d] - vertices[b]);
        return n.dot(vertices[a] + vertices[c]) >= 0;
    }
    void triangle(bool isLand, bool outward, std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        auto& element = geometry.elements()[isLand ? 1 : 0].indices;
        outward ? element.insert(element.end(), { a, b, c }) : element.insert(element.end(), { a, c, b });
    }

    void makeCorners();
    void classifyQuads();
    void makeSides();
    void drawSplitQuad(int r, int s, bool outward);
    void drawPlainQuad(int r, int s, bool outward);
};

/// The grid's corners, row by row from the north pole.
void GlobeGrid::makeCorners()
{
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= sectors; ++s)
            vertex(latitudeOf(r), longitudeOf(s));
}

/// Which quads are land in the middle, and which the coast runs through (never the caps at the poles), with the
/// kind of each cell of those.
void GlobeGrid::classifyQuads()
{
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            bool middle = land.isLand(latitudeOf(r + 0.5), longitudeOf(s + 0.5));
            bool mixed = false;
            for (auto [dr, ds] : { std::pair { 0.0, 0.0 }, { 1.0, 0.0 }, { 0.0, 1.0 }, { 1.0, 1.0 } })
                mixed = mixed || land.isLand(latitudeOf(r + dr), longitudeOf(s + ds)) != middle;
            middleIsLand[at(r, s)] = middle;
            isSplit[at(r, s)] = mixed && r != 0 && r != rings - 1;
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s)
            if (isSplit[at(r, s)])
                for (int i = 0; i < split; ++i)
                    for (int j = 0; j < split; ++j)
                        cells[at(r, s)][std::size_t(i)][std::size_t(j)]
                            = land.isLand(latitudeOf(r + (i + 0.5) / split), longitudeOf(s + (j + 0.5) / split));
}

/// The points inside each side that borders a split quad, made once for both quads beside it: along a row from west
/// to east, along a column from north to south. Columns wrap, so the seam's sides are shared too. A row's side holds
/// only the points where a run ends in the row of cells on either side of it; a column's side holds all, as each
/// row of cells starts and ends there.
void GlobeGrid::makeSides()
{
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s < sectors; ++s)
            if ((r > 0 && isSplit[at(r - 1, s)]) || (r < rings && isSplit[at(r, s)])) {
                Side side;
                for (int j = 1; j < split; ++j)
                    side[std::size_t(j - 1)]
                        = (r > 0 && runEnds(r - 1, s, split - 1, j)) || (r < rings && runEnds(r, s, 0, j))
                        ? vertex(latitudeOf(r), longitudeOf(s + double(j) / split))
                        : none;
                rowSides[std::size_t(r) * sectors + std::size_t(s)] = side;
            }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s)
            if (isSplit[at(r, s - 1)] || isSplit[at(r, s)]) {
                Side side;
                for (int i = 1; i < split; ++i)
                    side[std::size_t(i - 1)] = vertex(latitudeOf(r + double(i) / split), longitudeOf(s));
                columnSides[at(r, s)] = side;
            }
}

/// A quad the coast runs through: each row of its cells is drawn as runs of one kind, a run as one strip. Inside
/// the quad a point is made only where a run ends in the row above or below it, so that the rows on both sides of a
/// line of the grid meet at the same points. The quad's corners and sides are shared.
void GlobeGrid::drawSplitQuad(int r, int s, bool outward)
{
    const Cells& cellIsLand = cells[at(r, s)];
    const Side &north = *rowSide(r, s), &south = *rowSide(r + 1, s), &west = *columnSide(r, s),
               &east = *columnSide(r, s + 1);
    bool kept[split + 1][split + 1];
    for (int i = 0; i <= split; ++i)
        for (int j = 0; j <= split; ++j)
            kept[i][j] = j == 0 || j == split
                || (i == 0           ? north[std::size_t(j - 1)] != none
                        : i == split ? south[std::size_t(j - 1)] != none
                                     : runEnds(r, s, i - 1, j) || runEnds(r, s, i, j));
    std::uint32_t grid[split + 1][split + 1];
    for (int i = 0; i <= split; ++i)
        for (int j = 0; j <= split; ++j) {
            bool rowEdge = i == 0 || i == split, columnEdge = j == 0 || j == split;
            if (rowEdge && columnEdge)
                grid[i][j] = index(r + i / split, s + j / split);
            else if (rowEdge)
                grid[i][j] = (i == 0 ? north : south)[std::size_t(j - 1)];
            else if (columnEdge)
                grid[i][j] = (j == 0 ? west : east)[std::size_t(i - 1)];
            else if (kept[i][j])
                grid[i][j] = vertex(latitudeOf(r + double(i) / split), longitudeOf(s + double(j) / split));
        }
    for (int i = 0; i < split; ++i)
        for (int from = 0, to; from < split; from = to) {
            bool isLand = cellIsLand[std::size_t(i)][std::size_t(from)];
            for (to = from + 1; to < split && cellIsLand[std::size_t(i)][std::size_t(to)] == isLand;)
                ++to;
            // The strip from west to east: each triangle takes the next point of the line above or below, whichever
            // lies further west (the one below on a tie, as a single cell's diagonal runs from its north-west to its
            // south-east corner).
            int top = from, bottom = from;
            auto next = [&](int line, int j) {
                for (++j; !kept[line][j];)
                    ++j;
                return j;
            };
            while (top < to || bottom < to) {
                int topNext = top < to ? next(i, top) : split + 1;
                int bottomNext = bottom < to ? next(i + 1, bottom) : split + 1;
                if (topNext < bottomNext) {
                    triangle(isLand, outward, grid[i][top], grid[i + 1][bottom], grid[i][topNext]);
                    top = topNext;
                } else {
                    triangle(isLand, outward, grid[i][top], grid[i + 1][bottom], grid[i + 1][bottomNext]);
                    bottom = bottomNext;
                }
            }
        }
}

/// A plain quad: its outline runs a, down the west side, b, east along the south, c, up the east side, d, west along
/// the north, with the points of any side it shares with a split quad. A cap at a pole is the triangle of its corners
/// off the pole.
void GlobeGrid::drawPlainQuad(int r, int s, bool outward)
{
    std::uint32_t a = index(r, s), b = index(r + 1, s), c = index(r + 1, s + 1), d = index(r, s + 1);
    bool middle = middleIsLand[at(r, s)];
    std::vector<std::uint32_t> outline;
    auto add = [&](const std::optional<Side>& side, bool reversed) {
        if (!side)
            return;
        for (std::size_t k = 0; k < side->size(); ++k)
            if (auto point = (*side)[reversed ? side->size() - 1 - k : k]; point != none)
                outline.push_back(point);
    };
    bool northPole = r == 0, southPole = r == rings - 1;
    outline.push_back(a);
    add(columnSide(r, s), false);
    outline.push_back(b);
    if (!southPole) {
        add(rowSide(r + 1, s), false);
        outline.push_back(c);
    }
    add(columnSide(r, s + 1), true);
    if (!northPole) {
        outline.push_back(d);
        add(rowSide(r, s), true);
    }
    if (outline.size() == 4 && !northPole && !southPole) {
        triangle(middle, outward, a, b, c);
        triangle(middle, outward, a, c, d);
        return;
    }
    if (outline.size() == 3) {
        triangle(middle, outward, outline[0], outline[1], outline[2]);
        return;
    }
    // A fan from a corner whose own two sides are straight, else from a point in the middle.
    std::size_t n = outline.size(), from = n;
    for (std::size_t k = 0; k < n && from == n; ++k) {
        auto corner = outline[k];
        bool isCorner = corner == a || corner == b || corner == c || corner == d;
        auto before = outline[(k + n - 1) % n], after = outline[(k + 1) % n];
        auto isQuadCorner = [&](std::uint32_t v) { return v == a || v == b || v == c || v == d; };
        if (isCorner && isQuadCorner(before) && isQuadCorner(after))
            from = k;
    }
    if (from < n) {
        for (std::size_t k = 1; k + 1 < n; ++k)
            triangle(middle, outward, outline[from], outline[(from + k) % n], outline[(from + k + 1) % n]);
        return;
    }
    auto centre = vertex(latitudeOf(r + 0.5), longitudeOf(s + 0.5));
    for (std::size_t k = 0; k < n; ++k)
        triangle(middle, outward, centre, outline[k], outline[(k + 1) % n]);
}

/// A sphere of land and sea: element 0 the sea, element 1 the land, each quad of the latitude and longitude grid
/// given to the one its middle lies in. Quads the coast runs through are split finer, so the coast is drawn in
/// steps a quarter the size, each run of cells of one kind along a row as one strip. The points along a split quad's
/// sides are shared with the quads beside it, which are drawn through them, so that no crack opens between a split quad
/// and a plain one. Positions follow the bars' placement, so a bar stands on its own land.
std::shared_ptr<scene::Geometry> globeGeometry(float radius)
{
    auto geometry = scene::Geometry::create();
    geometry->elements().resize(2);
    GlobeGrid grid { radius, *geometry };
    grid.makeCorners();
    grid.classifyQuads();
    grid.makeSides();
    for (int r = 0; r < GlobeGrid::rings; ++r)
        for (int s = 0; s < GlobeGrid::sectors; ++s) {
            bool outward = grid.facesOut(GlobeGrid::index(r, s), GlobeGrid::index(r + 1, s),
                GlobeGrid::index(r + 1, s + 1), GlobeGrid::index(r, s + 1));
            if (grid.isSplit[GlobeGrid::at(r, s)])
                grid.drawSplitQuad(r, s, outward);
            else
                grid.drawPlainQuad(r, s, outward);
        }
    auto sea = scene::Material::create(gfx::Color::fromHex(0x1f4e8a));
    sea->setName("sea");
    auto ground = scene::Material::create(gfx::Color::fromHex(0x6f9a4c));
    ground->setName("land");
    geometry->setMaterials({ sea, ground });
    return geometry;
}

std::shared_ptr<scene::Node> makeBar(double latitude, double longitude, double count)
{
    auto bar = scene::Node::create();
    bar->setName("inner " + std::to_string(static_cast<long long>(count)));
    double h = count / 3000;
    auto cylinder = scene::Geometry::cylinder(0.001f, float(h), 6);
    cylinder->setMaterials({ scene::Material::create(appColor()) });
    bar->setGeometry(cylinder);
    bar->setPosition(
        compassToSceneKitCoordinates(normaliseDegrees(180 - longitude), latitude, h / 2 + SpinningGlobe::radius));
    auto angles = bar->eulerAngles();
    angles.y = float(degreesToRadians(longitude));
    bar->setEulerAngles(angles);
    angles.x = degreesToRadians(float(90 - latitude));
    bar->setEulerAngles(angles);
    return bar;
}

/// Reads the resource list of places and calls `add` for each usable entry in file order.
void readPlaces(const std::function<void(double, double, double)>& add)
{
    auto path = pf::Bundle::main()->pathForResource("newLocations.plist");
    auto bytes = pf::readFile(path);
    if (bytes.isError())
        return;
    auto list = pf::PropertyList::parse(std::span<const uint8_t>(bytes.value()));
    const auto* entries = list.isError() ? nullptr : list.value().asArray();
    for (const auto& entry : entries ? *entries : pf::PropertyList::Array {}) {
        auto number = [&](const char* key) -> std::optional<double> {
            const auto* value = entry.find(key);
            return value ? value->asReal() : std::nullopt;
        };
        auto latitude = number("lat");
        auto longitude = number("long");
        auto count = number("count");
        if (!latitude || !longitude || !count || !std::isfinite(*latitude) || !std::isfinite(*longitude)
            || !std::isfinite(*count) || *count < 0)
            continue;
        add(*latitude, *longitude, *count);
    }
}

void spin(scene::Node& node)
{
    node.removeAllActions();
    node.runAction(scene::Action::repeatForever(scene::Action::rotateBy({ 0, 0.8f, 0 }, 4)));
}

}

bool isLandOnGlobe(double latitude, double longitude)
{
    return LandMap::shared().isLand(latitude, longitude);
}

std::shared_ptr<scene::Scene> makeGlobeScene()
{
    auto globeScene = scene::Scene::create();
    auto root = globeScene->rootNode();
    auto tilt = scene::Node::create();
    tilt->setName("tilt");
    auto longitude = scene::Node::create();
    longitude->setName("longitude");
    auto globeWithDot = scene::Node::create();
    globeWithDot->setName("globeWithDot");
    auto globe = scene::Node::create();
    globe->setName("globe");
    globe->setGeometry(globeGeometry(float(SpinningGlobe::radius)));
    root->addChild(tilt);
    tilt->addChild(longitude);
    longitude->addChild(globeWithDot);
    globeWithDot->addChild(globe);

    // The sun stands still while the globe turns under it, upper left and a little in front.
    auto sun = scene::Node::create();
    sun->setName("sun");
    sun->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 1.05 });
    sun->setEulerAngles({ float(-0.45), float(-0.75), 0 });
    root->addChild(sun);
    auto ambient = scene::Node::create();
    ambient->setLight(scene::Light { scene::Light::Type::ambient, gfx::Color::white(), 0.18 });
    root->addChild(ambient);

    auto camera = scene::Node::create();
    camera->setName("currentLocation");
    camera->setCamera(scene::Camera { 45, 0.05, 20, false });
    camera->setPosition({ 0, 0, startingDistance });
    root->addChild(camera);
    return globeScene;
}

SpinningGlobe::SpinningGlobe(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<SpinningGlobe> SpinningGlobe::create(gfx::Rect frame)
{
    std::shared_ptr<SpinningGlobe> globe(new SpinningGlobe(frame));
    globe->setUpScenekit();
    return globe;
}

void SpinningGlobe::setUpScenekit()
{
    m_sceneKitView = SceneRenderView::create(bounds());
    m_sceneKitView->setBackgroundColor(gfx::Color::clear());
    m_sceneKitView->setUserInteractionEnabled(false);
    addSubview(m_sceneKitView);
    m_scene = makeGlobeScene();
    m_sceneKitView->setScene(m_scene);
    auto root = m_scene->rootNode();
    m_tilt = root->childNode("tilt");
    m_longitude = m_tilt->childNode("longitude");
    m_globeWithDot = m_longitude->childNode("globeWithDot");
    m_globe = m_globeWithDot->childNode("globe");
    m_camera = root->childNode("currentLocation");
    m_sceneKitView->setPointOfView(m_camera);
    addPanGestures();
    addPoints();
    setBackgroundColor(gfx::Color::black());
    m_sceneKitView->setBackdropColor(gfx::Color::black());
}

void SpinningGlobe::layoutSubviews()
{
    ui::View::layoutSubviews();
    if (m_sceneKitView)
        m_sceneKitView->setFrame(bounds());
}

bool SpinningGlobe::coversBoundsOpaquely() const
{
    auto colour = presentedBackgroundColor();
    if (!window() || !colour || colour->alpha() < 1 || cornerRadius() > 0)
        return false;
    double scale = window()->scale();
    auto inWindow = convertRectTo(presentedBounds(), nullptr);
    auto whole = [&](double v) { return std::abs(v * scale - std::round(v * scale)) < 1e-6; };
    return whole(inWindow.minX()) && whole(inWindow.minY()) && whole(inWindow.width()) && whole(inWindow.height());
}

void SpinningGlobe::drawPresentation(gfx::GraphicsContext& context)
{
    if (!coversBoundsOpaquely())
        return;
    auto colour = *presentedBackgroundColor();
    context.setFillColor(colour);
    // The scene draws the part of its picture anything is drawn in opaque over the same colour: the rest is filled.
    auto fill = gfx::BezierPath::rect(presentedBounds());
    const auto& scene = *m_sceneKitView;
    if (scene.backdropColor() == colour && !scene.isHidden() && scene.presentedAlpha() >= 1) {
        auto drawn = scene.drawingExtent().offsetBy(scene.presentedFrame().minX(), scene.presentedFrame().minY());
        if (!drawn.isEmpty()) {
            fill.append(gfx::BezierPath::rect(drawn.intersection(presentedBounds())));
            fill.setUsesEvenOddFillRule(true);
        }
    }
    context.fillPath(fill);
}

bool SpinningGlobe::showsOnlyBlackAround(const ui::View& view, double clearance) const
{
    auto colour = presentedBackgroundColor();
    if (!window() || view.window() != window() || !colour || *colour != gfx::Color::black())
        return false;
    // In the globe's own points; only what lies inside the window is shown.
    auto around = view.convertRectTo(view.bounds(), this).insetBy(-clearance, -clearance);
    auto area = around.intersection(window()->convertRectTo(window()->bounds(), this));
    if (area.isNull() || area.isEmpty())
        return true;
    if (!bounds().contains(area))
        return false;
    return m_sceneKitView->drawsNothingWithin(convertRectTo(area, m_sceneKitView.get()));
}

std::vector<std::shared_ptr<scene::Node>> SpinningGlobe::bars() const
{
    std::vector<std::shared_ptr<scene::Node>> found;
    for (auto& child : m_globeWithDot->children())
        if (child != m_globe)
            found.push_back(child);
    return found;
}

bool SpinningGlobe::isSpinning() const
{
    return m_globeWithDot->hasActions();
}

void SpinningGlobe::startSpinning()
{
    spin(*m_globeWithDot);
    m_sceneKitView->setNeedsDisplay();
}

void SpinningGlobe::addPoints()
{
    readPlaces([this](double latitude, double longitude, double count) { addItem(latitude, longitude, count); });
    startSpinning();
}

void SpinningGlobe::addItem(double latitude, double longitude, double count)
{
    m_globeWithDot->addChild(makeBar(latitude, longitude, count));
    m_sceneKitView->setNeedsDisplay();
}

pf::Result<void> SpinningGlobe::saveMesh()
{
    auto saved = scene::Scene::create();
    saved->rootNode()->addChild(m_tilt);
    m_sceneKitView->setNeedsDisplay();
    return scene::SceneArchive::write(*saved, shell::fullURLforTempItem("globe.scn"));
}

void SpinningGlobe::addPanGestures()
{
    std::weak_ptr<SpinningGlobe> weak = std::static_pointer_cast<SpinningGlobe>(shared_from_this());
    auto pan = ui::PanGestureRecognizer::create();
    pan->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self)
            return;
        auto& drag = static_cast<ui::PanGestureRecognizer&>(recognizer);
        self->panned(drag.state(), drag.translation(self.get()));
    });
    addGestureRecognizer(pan);
    auto pinch = ui::PinchGestureRecognizer::create();
    pinch->addAction([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->pinched(recognizer.state(), static_cast<ui::PinchGestureRecognizer&>(recognizer).scale());
    });
    addGestureRecognizer(pinch);
}

void SpinningGlobe::panned(ui::GestureState state, gfx::Point translation)
{
    m_globeWithDot->removeAllActions();
    switch (state) {
    case ui::GestureState::began:
        if (movementIntiatedClosure)
            movementIntiatedClosure();
        m_startTilt = radiansToDegrees(m_tilt->eulerAngles().x);
        m_startLongitude = radiansToDegrees(m_longitude->eulerAngles().y);
        break;
    case ui::GestureState::changed: {
        auto turn = m_longitude->eulerAngles();
        turn.y = degreesToRadians(std::floor(standardiseDegrees(float(translation.x) + m_startLongitude)));
        m_longitude->setEulerAngles(turn);
        auto lean = m_tilt->eulerAngles();
        lean.x = degreesToRadians(std::floor(standardiseDegrees(float(translation.y) + m_startTilt)));
        m_tilt->setEulerAngles(lean);
        m_sceneKitView->setNeedsDisplay();
        break;
    }
    case ui::GestureState::ended:
        startSpinning();
        break;
    default:
        break;
    }
}

void SpinningGlobe::pinched(ui::GestureState state, double scale)
{
    if (state == ui::GestureState::began) {
        if (movementIntiatedClosure)
            movementIntiatedClosure();
        m_startZ = m_camera->position().z;
        m_globeWithDot->removeAllActions();
    } else if (state == ui::GestureState::ended) {
        startSpinning();
    }
    auto p = m_camera->position();
    p.z = float(m_startZ - (scale - 1) / 4);
    m_camera->setPosition(p);
    m_sceneKitView->setNeedsDisplay();
}

std::shared_ptr<SpiningGlobeNode> SpiningGlobeNode::create()
{
    std::shared_ptr<SpiningGlobeNode> node(new SpiningGlobeNode);
    auto globeScene = makeGlobeScene();
    node->m_tilt = globeScene->rootNode()->childNode("tilt");
    node->addChild(node->m_tilt);
    node->m_globeWithDot = node->m_tilt->childNode("globeWithDot");
    node->addPoints();
    return node;
}

void SpiningGlobeNode::startSpinning()
{
    spin(*m_globeWithDot);
}

void SpiningGlobeNode::addPoints()
{
    readPlaces([this](double latitude, double longitude, double count) { addItem(latitude, longitude, count); });
    startSpinning();
}

void SpiningGlobeNode::addItem(double latitude, double longitude, double count)
{
    m_globeWithDot->addChild(makeBar(latitude, longitude, count));
}

}
