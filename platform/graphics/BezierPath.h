#pragma once
// A path of straight and cubic segments in several subpaths, with the fill rule and line style it is painted with.

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"

#include <vector>

namespace gfx {

class GraphicsContext;

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct PathElement {
    enum class Kind { moveTo, lineTo, curveTo, close };
    Kind kind { Kind::moveTo };
    Point point; // The end point; unused by close.
    Point control1; // Curves only; nearer the start.
    Point control2;

    bool operator==(const PathElement&) const = default;
};

/// A value type. Painting goes to the current graphics context (GraphicsContext::current()) unless one is given.
/// Confined to the thread that uses it, like any value.
class BezierPath {
public:
    /// An empty path: non-zero rule, line width 1, butt caps, miter joins, miter limit 10.
    BezierPath() = default;
    static BezierPath rect(const Rect&);
    /// An oval inscribed in the rectangle: four cubic quarters, clockwise on screen, starting at the right.
    static BezierPath oval(const Rect&);
    /// A rectangle with all four corners rounded; the radius is limited to half the shorter side.
    static BezierPath roundedRect(const Rect&, double radius);
    enum Corner : unsigned { topLeft = 1, topRight = 2, bottomLeft = 4, bottomRight = 8, allCorners = 15 };
    static BezierPath roundedRect(const Rect&, unsigned corners, Size radii);
    /// A circular arc; angles in radians from +x towards +y (y down), so `clockwise` on screen is increasing angle.
    static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point);
    void lineTo(Point);
    void curveTo(Point end, Point control1, Point control2);
    void quadCurveTo(Point end, Point control);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void close();
    void append(const BezierPath&);
    void removeAllPoints() { m_elements.clear(); }

    bool isEmpty() const { return m_elements.empty(); }
    Point currentPoint() const { return m_current; }
    const std::vector<PathElement>& elements() const { return m_elements; }

    bool usesEvenOddFillRule() const { return m_evenOdd; }
    void setUsesEvenOddFillRule(bool value) { m_evenOdd = value; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double value) { m_lineWidth = value; }
    LineCap lineCap() const { return m_lineCap; }
    void setLineCap(LineCap value) { m_lineCap = value; }
    LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(LineJoin value) { m_lineJoin = value; }
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double value) { m_miterLimit = value; }
    const std::vector<double>& lineDash() const { return m_dash; }
    double lineDashPhase() const { return m_dashPhase; }
    void setLineDash(std::vector<double> lengths, double phase);

    /// The box of every point and control point.
    Rect bounds() const;
    /// The box of the curve itself (cubic extremes), never larger than bounds().
    Rect tightBounds() const;
    /// Whether the point lies in the fill of the path under its fill rule.
    bool contains(Point) const;
    void apply(const AffineTransform&);

    void fill() const;
    void stroke() const;
    void addClip() const;
    void fill(GraphicsContext&) const;
    void stroke(GraphicsContext&) const;
    void addClip(GraphicsContext&) const;

    bool operator==(const BezierPath&) const = default;

private:
    std::vector<PathElement> m_elements;
    Point m_current;
    Point m_subpathStart;
    bool m_evenOdd { false };
    double m_lineWidth { 1 };
    LineCap m_lineCap { LineCap::butt };
    LineJoin m_lineJoin { LineJoin::miter };
    double m_miterLimit { 10 };
    std::vector<double> m_dash;
    double m_dashPhase { 0 };
};

}
