#include "app/help/SpinningGlobe.h"

#include "app/foundation/NumberRounding.h"
#include "app/ui/ColorConversions.h"
#include "app/ui/Palette.h"
#include "platform/core/Bundle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DisplayLink.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double pi = std::numbers::pi;
/// Where the viewer starts: far enough to see the whole globe with room around it.
constexpr float startingDistance = 1.2f;

double radians(double degrees) { return degrees * pi / 180; }
double degrees(double radians) { return radians * 180 / pi; }

struct Vec {
    double x, y, z;
};

Vec rotateX(Vec v, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return { v.x, v.y * c - v.z * s, v.y * s + v.z * c };
}

Vec rotateY(Vec v, double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return { v.x * c + v.z * s, v.y, -v.x * s + v.z * c };
}

}

std::array<float, 3> compassToSceneKitCoordinates(double azimuth, double elevation, double radius)
{
    double a = radians(azimuth + 90);
    double e = radians(elevation);
    return { float(-radius * std::cos(a) * std::cos(e)), float(radius * std::sin(e)),
        float(-radius * std::sin(a) * std::cos(e)) };
}

SpinningGlobe::SpinningGlobe(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<SpinningGlobe> SpinningGlobe::create(gfx::Rect frame)
{
    std::shared_ptr<SpinningGlobe> globe(new SpinningGlobe(frame));
    globe->setUpScene();
    return globe;
}

void SpinningGlobe::setUpScene()
{
    m_camera.position = { 0, 0, startingDistance };
    std::weak_ptr<SpinningGlobe> weak = std::static_pointer_cast<SpinningGlobe>(shared_from_this());
    m_spin = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        auto self = weak.lock();
        if (!self || !self->m_spinning)
            return;
        self->m_globeWithDot.eulerAngles[1] = float(self->m_globeWithDot.eulerAngles[1] + spinRate * link.duration());
        self->setNeedsDisplay();
    });
    addPanGestures();
    addPoints();
    setBackgroundColor(gfx::Color::black());
}

void SpinningGlobe::startSpinning()
{
    m_spinning = true;
}

void SpinningGlobe::addPoints()
{
    auto path = pf::Bundle::main()->pathForResource("newLocations.plist");
    auto bytes = pf::readFile(path);
    if (!bytes.isError()) {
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
            addItem(*latitude, *longitude, *count);
        }
    }
    startSpinning();
}

void SpinningGlobe::addItem(double latitude, double longitude, double count)
{
    Node bar;
    bar.name = "inner " + std::to_string(static_cast<long long>(count));
    bar.height = count / 3000;
    bar.position = compassToSceneKitCoordinates(normaliseDegrees(180 - longitude), latitude, bar.height / 2 + radius);
    bar.eulerAngles[1] = float(radians(longitude));
    bar.eulerAngles[0] = float(radians(float(90 - latitude)));
    m_bars.push_back(std::move(bar));
    setNeedsDisplay();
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
    m_spinning = false;
    switch (state) {
    case ui::GestureState::began:
        if (movementIntiatedClosure)
            movementIntiatedClosure();
        m_startTilt = float(degrees(m_tilt.eulerAngles[0]));
        m_startLongitude = float(degrees(m_longitude.eulerAngles[1]));
        break;
    case ui::GestureState::changed:
        m_longitude.eulerAngles[1]
            = float(radians(std::floor(standardiseDegrees(float(translation.x) + m_startLongitude))));
        m_tilt.eulerAngles[0] = float(radians(std::floor(standardiseDegrees(float(translation.y) + m_startTilt))));
        setNeedsDisplay();
        break;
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
        m_startZ = m_camera.position[2];
        m_spinning = false;
    } else if (state == ui::GestureState::ended) {
        startSpinning();
    }
    m_camera.position[2] = float(m_startZ - (scale - 1) / 4);
    setNeedsDisplay();
}

void SpinningGlobe::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double width = bounds().size.width;
    double height = bounds().size.height;
    double focal = std::min(width, height) * 0.9;
    double cameraZ = m_camera.position[2];
    auto place = [&](Vec p) {
        p = rotateY(p, m_globeWithDot.eulerAngles[1]);
        p = rotateY(p, m_longitude.eulerAngles[1]);
        return rotateX(p, m_tilt.eulerAngles[0]);
    };
    // A point of the globe faces the viewer when the viewer lies above its tangent plane.
    auto facing = [&](Vec p) { return p.x * -p.x + p.y * -p.y + p.z * (cameraZ - p.z) > 0; };
    auto project = [&](Vec p) -> std::optional<gfx::Point> {
        double depth = cameraZ - p.z;
        if (depth <= 0.01)
            return std::nullopt;
        return gfx::Point { width / 2 + focal * p.x / depth, height / 2 - focal * p.y / depth };
    };

    if (cameraZ > radius) {
        double outline = focal * radius / std::sqrt(cameraZ * cameraZ - radius * radius);
        context.setFillColor(gfx::Color::fromHex(0x1c2733));
        context.fillPath(gfx::BezierPath::oval({ width / 2 - outline, height / 2 - outline, 2 * outline, 2 * outline }));
    }

    auto line = [&](const std::vector<Vec>& points, gfx::Color color, double thickness) {
        gfx::BezierPath path;
        bool open = false;
        for (const auto& point : points) {
            auto placed = place(point);
            auto projected = facing(placed) ? project(placed) : std::nullopt;
            if (!projected) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(*projected);
            else
                path.moveTo(*projected);
            open = true;
        }
        path.setLineWidth(thickness);
        context.setStrokeColor(color);
        context.strokePath(path);
    };
    auto grid = colorByChangingAlphaTo(gfx::Color::white(), 0.18);
    for (int latitude = -60; latitude <= 60; latitude += 30) {
        std::vector<Vec> ring;
        for (int step = 0; step <= 72; ++step) {
            auto p = compassToSceneKitCoordinates(step * 5.0, latitude, radius);
            ring.push_back({ p[0], p[1], p[2] });
        }
        line(ring, grid, 1);
    }
    for (int azimuth = 0; azimuth < 360; azimuth += 30) {
        std::vector<Vec> meridian;
        for (int step = -18; step <= 18; ++step) {
            auto p = compassToSceneKitCoordinates(azimuth, step * 5.0, radius);
            meridian.push_back({ p[0], p[1], p[2] });
        }
        line(meridian, grid, 1);
    }

    context.setStrokeColor(appColor());
    for (const auto& bar : m_bars) {
        Vec centre { bar.position[0], bar.position[1], bar.position[2] };
        double length = std::sqrt(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z);
        if (length <= 0)
            continue;
        Vec direction { centre.x / length, centre.y / length, centre.z / length };
        Vec foot { direction.x * radius, direction.y * radius, direction.z * radius };
        Vec tip { direction.x * (radius + bar.height), direction.y * (radius + bar.height),
            direction.z * (radius + bar.height) };
        auto placedFoot = place(foot);
        if (!facing(placedFoot))
            continue;
        auto from = project(placedFoot);
        auto to = project(place(tip));
        if (!from || !to)
            continue;
        gfx::BezierPath path;
        path.moveTo(*from);
        path.lineTo(*to);
        path.setLineWidth(1.5);
        context.strokePath(path);
    }
}

}
