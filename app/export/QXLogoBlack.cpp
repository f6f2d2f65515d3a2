/*
 * Builds a logo as a single path and fills it in near black. The corners are kept as fractions of
 * a group rectangle derived from the frame, so the mark scales with whatever rectangle it is
 * given. The hole in the ring depends on the direction in which each outline runs, which is worked
 * out from its signed area while the path is put together. The view and outside callers share the
 * same static drawing routine.
 */
#include "app/export/QXLogoBlack.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <vector>

namespace orv {

namespace {

// A corner as fractions of the group rectangle: 0, 0 is its top left and 1, 1 its bottom right.
struct Corner {
    double fx;
    double fy;
};

using Polygon = std::vector<Corner>;

/// Twice the signed area in the fractions' space; the sign tells the turning direction.
double signedArea(const Polygon& polygon)
{
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        // The remainder pairs the last corner with the first, which closes the outline.
        const auto& b = polygon[(i + 1) % polygon.size()];
        sum += a.fx * b.fy - b.fx * a.fy;
    }
    return sum;
}

const Polygon& outerHexagon()
{
    static const Polygon corners { { 0.24999, 0 }, { 0, 0.50002 }, { 0.24999, 1 }, { 0.74999, 1 }, { 1, 0.50002 },
        { 0.75, 0 } };
    return corners;
}

const Polygon& innerHexagon()
{
    // The inset of 0.01706 sets the ring's thickness: about 1.6 points at the side tips of a group
    // 95.32 wide.
    static const Polygon corners { { 0.01706, 0.50002 }, { 0.25851, 0.01706 }, { 0.74147, 0.01706 },
        { 0.98294, 0.50002 }, { 0.74146, 0.98295 }, { 0.25851, 0.98295 } };
    return corners;
}

/// The mark inside the ring: two lower wings, the keel between them, the upper chevron and the base bar.
const std::vector<Polygon>& innerShapes()
{
    static const std::vector<Polygon> shapes {
        { { 0.31, 0.50 }, { 0.43, 0.50 }, { 0.50, 0.64 }, { 0.44, 0.75 } },
        { { 0.50, 0.66 }, { 0.56, 0.77 }, { 0.44, 0.77 } },
        { { 0.57, 0.50 }, { 0.69, 0.50 }, { 0.56, 0.75 }, { 0.50, 0.64 } },
        { { 0.36, 0.45 }, { 0.50, 0.14 }, { 0.64, 0.45 }, { 0.57, 0.45 }, { 0.50, 0.30 }, { 0.43, 0.45 },
            { 0.40, 0.45 } },
        { { 0.40, 0.81 }, { 0.60, 0.81 }, { 0.62, 0.84 }, { 0.58, 0.86 }, { 0.42, 0.86 }, { 0.38, 0.84 } },
    };
    return shapes;
}

void addPolygon(gfx::BezierPath& path, const gfx::Rect& group, const Polygon& polygon, bool reversed)
{
    auto point = [&](const Corner& c) {
        return gfx::Point { group.minX() + c.fx * group.width(), group.minY() + c.fy * group.height() };
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        // Walking the corners backwards keeps the shape and flips the sign of its area.
        const auto& corner = polygon[reversed ? polygon.size() - 1 - i : i];
        if (i == 0)
            path.moveTo(point(corner));
        else
            path.lineTo(point(corner));
    }
    path.close();
}

}

std::shared_ptr<QXLogoBlack> QXLogoBlack::create(gfx::Rect frame)
{
    return std::shared_ptr<QXLogoBlack>(new QXLogoBlack(frame));
}

QXLogoBlack::QXLogoBlack(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    setNeedsDisplay();
}

gfx::Rect QXLogoBlack::groupRect(const gfx::Rect& f)
{
    // The floor calls snap the edges to whole points before the fixed offsets are added. For a
    // width of 100, x is floor(1.5) + 1 = 2 and w is 97 - 1 - 0.68 = 95.32.
    double x = f.minX() + std::floor(f.width() * 0.02 - 0.5) + 1;
    double y = f.minY() + std::floor(f.height() * 0.09001 + 0.5);
    double w = std::floor(f.width() * 0.97316 + 0.18) - std::floor(f.width() * 0.02 - 0.5) - 0.68;
    double h = std::floor(f.height() * 0.91309 + 0.19) - std::floor(f.height() * 0.09001 + 0.5) + 0.31;
    return { x, y, w, h };
}

gfx::BezierPath QXLogoBlack::logoPath(const gfx::Rect& frame)
{
    gfx::Rect group = groupRect(frame);
    gfx::BezierPath path;
    bool outerSign = signedArea(outerHexagon()) > 0;
    addPolygon(path, group, outerHexagon(), false);
    // The inner hexagon must run against the outer one, so that the windings cancel to zero and
    // leave a hole. The outer area is negative and the inner positive as listed, so neither is
    // reversed.
    addPolygon(path, group, innerHexagon(), (signedArea(innerHexagon()) > 0) == outerSign);
    for (const auto& shape : innerShapes())
        addPolygon(path, group, shape, (signedArea(shape) > 0) != outerSign);
    return path;
}

void QXLogoBlack::drawLogo(gfx::GraphicsContext& context, const gfx::Rect& frame)
{
    // The graphics state is not saved here, so this fill colour stays set in the context after the
    // call.
    context.setFillColor(gfx::Color::rgba(0.006, 0.01, 0.008, 1));
    context.fillPath(logoPath(frame));
}

void QXLogoBlack::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawLogo(context, bounds());
}

}
