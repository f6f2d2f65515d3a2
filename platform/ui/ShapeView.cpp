/*
 * Paints a path and cuts its stroke to the stretch between two fractions of its length. Setters
 * store model values and ask for a redraw; drawing reads the presented width and trim, which can
 * differ from the stored ones during an animation. Measuring and trimming share one flattening
 * step, so a fraction means the same distance in both. The key path strings tie the setters, the
 * model lookup and the drawing together and must match in all three.
 */
#include "platform/ui/ShapeView.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Straight pieces per curve, at equal steps of t rather than of length. More pieces bring the
// measured length closer to the true curve but cost time on every trimmed draw.
constexpr int curveSegments = 24;

// Each subpath as a polyline; a closed subpath repeats its first point at the end.
std::vector<std::vector<gfx::Point>> flatten(const gfx::BezierPath& path)
{
    std::vector<std::vector<gfx::Point>> polylines;
    gfx::Point current;
    for (const auto& element : path.elements()) {
        switch (element.kind) {
        case gfx::PathElement::Kind::moveTo:
            polylines.push_back({ element.point });
            current = element.point;
            break;
        case gfx::PathElement::Kind::lineTo:
            if (polylines.empty())
                polylines.push_back({ current });
            polylines.back().push_back(element.point);
            current = element.point;
            break;
        case gfx::PathElement::Kind::curveTo: {
            if (polylines.empty())
                polylines.push_back({ current });
            gfx::Point p0 = current, p1 = element.control1, p2 = element.control2, p3 = element.point;
            // Starts at 1 because p0 already ends the polyline. At i = 24, t is 1 and u is 0, so
            // the last point is exactly p3.
            for (int i = 1; i <= curveSegments; ++i) {
                double t = double(i) / curveSegments, u = 1 - t;
                polylines.back().push_back(
                    p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
            }
            current = p3;
            break;
        }
        case gfx::PathElement::Kind::close:
            if (!polylines.empty() && !polylines.back().empty()) {
                gfx::Point first = polylines.back().front();
                polylines.back().push_back(first);
                current = first;
                // Drawing continues from the subpath's start in a new polyline.
                polylines.push_back({ first });
            }
            break;
        }
    }
    // Drops subpaths without a segment, such as a lone moveTo or the one-point polyline a final
    // close leaves behind.
    std::erase_if(polylines, [](auto& line) { return line.size() < 2; });
    return polylines;
}

double segmentLength(gfx::Point a, gfx::Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

}

std::shared_ptr<ShapeView> ShapeView::create(gfx::Rect frame)
{
    return std::shared_ptr<ShapeView>(new ShapeView(frame));
}

ShapeView::ShapeView(gfx::Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

void ShapeView::setPath(gfx::BezierPath path)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_path == path)
        return;
    m_path = std::move(path);
    setNeedsDisplay();
}

void ShapeView::setFillColor(std::optional<gfx::Color> color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    setNeedsDisplay();
}

void ShapeView::setStrokeColor(std::optional<gfx::Color> color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    setNeedsDisplay();
}

void ShapeView::setLineWidth(double width)
{
    // Runs before the member changes, so modelValue() still gives the old width at this point.
    willChangeAnimatableValue("lineWidth");
    if (m_lineWidth == std::max(0.0, width))
        return;
    m_lineWidth = std::max(0.0, width);
    setNeedsDisplay();
}

void ShapeView::setLineCap(gfx::LineCap cap)
{
    m_lineCap = cap;
    setNeedsDisplay();
}

void ShapeView::setLineJoin(gfx::LineJoin join)
{
    m_lineJoin = join;
    setNeedsDisplay();
}

void ShapeView::setStrokeStart(double start)
{
    willChangeAnimatableValue("strokeStart");
    m_strokeStart = start;
    setNeedsDisplay();
}

void ShapeView::setStrokeEnd(double end)
{
    willChangeAnimatableValue("strokeEnd");
    m_strokeEnd = end;
    setNeedsDisplay();
}

std::optional<AnimationValue> ShapeView::modelValue(std::string_view keyPath) const
{
    if (keyPath == "strokeStart")
        return m_strokeStart;
    if (keyPath == "strokeEnd")
        return m_strokeEnd;
    if (keyPath == "lineWidth")
        return m_lineWidth;
    return View::modelValue(keyPath);
}

// Sums inside each polyline only, so the jump from one subpath to the next adds nothing.
double ShapeView::length(const gfx::BezierPath& path)
{
    double total = 0;
    for (auto& line : flatten(path)) {
        for (size_t i = 1; i < line.size(); ++i)
            total += segmentLength(line[i - 1], line[i]);
    }
    return total;
}

gfx::BezierPath ShapeView::trimmed(const gfx::BezierPath& path, double start, double end)
{
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    // Keeps the true curves and closed joins when nothing is cut; the flattened result below has
    // neither.
    if (start <= 0 && end >= 1)
        return path;
    gfx::BezierPath result;
    result.setLineWidth(path.lineWidth());
    result.setLineCap(path.lineCap());
    result.setLineJoin(path.lineJoin());
    if (end <= start)
        return result;
    double total = length(path);
    double from = start * total, to = end * total;
    // Distance covered so far, carried across subpaths. Two lines of 60 and 40 trimmed from 0.5 to
    // 0.8 give from = 50 and to = 80: the first line yields its last 10, the second its first 20.
    double run = 0;
    for (auto& line : flatten(path)) {
        // Reset for each polyline, so every subpath gets its own moveTo; without that a line would
        // bridge the gap between them.
        bool drawing = false;
        for (size_t i = 1; i < line.size(); ++i) {
            double piece = segmentLength(line[i - 1], line[i]);
            double a = run, b = run + piece;
            run = b;
            // Zero-length pieces, as when a path returns to its start before closing, must go here
            // because at() divides by piece.
            if (b < from || a > to || piece <= 0)
                continue;
            auto at = [&](double distance) { return line[i - 1] + (line[i] - line[i - 1]) * ((distance - a) / piece); };
            gfx::Point begin = a >= from ? line[i - 1] : at(from);
            gfx::Point finish = b <= to ? line[i] : at(to);
            if (!drawing) {
                result.moveTo(begin);
                drawing = true;
            }
            result.lineTo(finish);
        }
    }
    return result;
}

gfx::Rect ShapeView::drawingExtent() const
{
    // The path may lie anywhere; its stroke reaches half a width past it, a miter join further.
    gfx::Rect extent = View::drawingExtent();
    if (m_path.isEmpty())
        return extent;
    // The larger of the stored and presented widths covers the stroke while the width animates
    // either way. For width 4, a miter join reaches 5 * 4 + 3 = 23, other joins 4 + 3 = 7.
    double width = std::max(m_lineWidth, presentedNumber("lineWidth", m_lineWidth));
    double reach = (m_lineJoin == gfx::LineJoin::miter ? 5 : 1) * width + 3;
    return extent.unionWith(m_path.bounds().insetBy(-reach, -reach));
}

bool ShapeView::drawsStrokes() const
{
    return m_strokeColor && m_strokeColor->alpha() > 0 && std::max(m_lineWidth, presentedNumber("lineWidth", 0)) > 0;
}

void ShapeView::drawPresentation(gfx::GraphicsContext& context)
{
    if (m_path.isEmpty())
        return;
    if (m_fillColor && m_fillColor->alpha() > 0) {
        context.setFillColor(*m_fillColor);
        // The fill takes the full path; the trim applies to the stroke alone.
        context.fillPath(m_path);
    }
    double width = presentedNumber("lineWidth", m_lineWidth);
    if (m_strokeColor && m_strokeColor->alpha() > 0 && width > 0) {
        gfx::BezierPath stroke
            = trimmed(m_path, presentedNumber("strokeStart", m_strokeStart), presentedNumber("strokeEnd", m_strokeEnd));
        stroke.setLineWidth(width);
        stroke.setLineCap(m_lineCap);
        stroke.setLineJoin(m_lineJoin);
        context.setStrokeColor(*m_strokeColor);
        context.strokePath(stroke);
    }
}

}
