/*
 * Turns one detected rectangle into drawn edges, two tilt figures and one measured result. The
 * setters only store values and ask for a redraw; draw() then checks the rectangle, paints it,
 * updates the labels and ends with the virtual performMainCalculations(), the one step in which
 * the two classes differ. Corners arrive in normalised picture coordinates and pass through
 * convert() for drawing, while the size is measured before that conversion.
 */
#include "app/cameraviews/RectangleDraw.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/GeometryHelpers.h"
#include "app/foundation/NumberTexts.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace orv {

std::shared_ptr<RectangleDraw> RectangleDraw::create(gfx::Rect frame)
{
    std::shared_ptr<RectangleDraw> view(new RectangleDraw(frame));
    view->build();
    return view;
}

std::shared_ptr<LensRectangularDraw> LensRectangularDraw::create(gfx::Rect frame)
{
    std::shared_ptr<LensRectangularDraw> view(new LensRectangularDraw(frame));
    view->build();
    return view;
}

RectangleDraw::RectangleDraw(gfx::Rect frame)
    : View(frame)
    , m_verticalColor(accentYellow())
{
    setBackgroundColor(gfx::Color::clear());
}

void RectangleDraw::build()
{
    auto size = bounds().size;
    m_infoLabel = BlurredLabel::create({ 0, 0, 200, 40 }, true);
    addSubview(m_infoLabel);
    setCenterX(*m_infoLabel, size.width / 2);
    setY(*m_infoLabel, size.height - 10 - 40);
    for (auto* label : { &m_topAngle, &m_sideAngle }) {
        *label = StandardLabel::create({ 0, 0, 60, 20 }, 10);
        addSubview(*label);
        makeRounded(**label);
        (*label)->setBackgroundColor(m_verticalColor);
        (*label)->setTextColor(gfx::Color::white());
    }
}

void RectangleDraw::setFeatures(std::vector<img::RectangleObservation> features)
{
    m_features = std::move(features);
    // With no rectangle or several, the last drawing stays until something else causes a redraw,
    // and draw() then paints nothing.
    if (m_features.size() == 1)
        setNeedsDisplay();
}

void RectangleDraw::setDistance(double distance)
{
    m_distance = distance;
    setNeedsDisplay();
}

void RectangleDraw::setObjectWidth(double width)
{
    m_objectWidth = width;
    setNeedsDisplay();
}

// The picture's axes are fixed while the interface turns, so each orientation flips or swaps them.
// In landscapeRight only y is flipped: (0.25, 0.75) in a view of 400 by 200 becomes (100, 50). In
// portrait the axes change places.
gfx::Point RectangleDraw::convert(gfx::Point p) const
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    switch (currentOrientation()) {
    case InterfaceOrientation::landscapeRight:
        return { w * p.x, h * (1 - p.y) };
    case InterfaceOrientation::landscapeLeft:
        return { w * (1 - p.x), h * p.y };
    case InterfaceOrientation::portraitUpsideDown:
        return { w * (1 - p.y), h * (1 - p.x) };
    case InterfaceOrientation::portrait:
        break;
    }
    return { w * p.y, h * p.x };
}

void RectangleDraw::bezierFromFeature(gfx::GraphicsContext& context, const img::RectangleObservation& feature) const
{
    gfx::BezierPath path;
    path.moveTo(convert(feature.topLeft));
    path.lineTo(convert(feature.topRight));
    path.lineTo(convert(feature.bottomRight));
    path.lineTo(convert(feature.bottomLeft));
    path.close();
    context.setFillColor(colorByChangingAlphaTo(accentYellow(), 0.5));
    context.fillPath(path);
}

RectangleDraw::Line RectangleDraw::calculateLineEquation(
    gfx::GraphicsContext& context, gfx::Point p1, gfx::Point p2, bool vertical) const
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    double run = p2.x - p1.x;
    // A run of 0 would divide by zero; the slope 0 then sends a vertical edge to the upright case
    // below.
    double m = run == 0 ? 0 : (p2.y - p1.y) / run;
    double b = p1.y - m * p1.x;
    gfx::Point start { 0, b };
    gfx::Point end { w, m * w + b };
    if (vertical) {
        // A perfectly upright edge has no slope to follow: it is drawn upright through its points.
        if (m == 0) {
            start = { p1.x, 0 };
            end = { p1.x, h };
        } else {
            // Solves the line for x at the top and bottom edges. With m = 10, b = -1000 and h =
            // 200 it runs from (100, 0) to (120, 200).
            start = { -b / m, 0 };
            end = { (h - b) / m, h };
        }
    }
    // Vertical edges are measured against upright, hence the 90 taken off. Values above 180 wrap
    // to small negative tilts, so 359 becomes -1.
    double raw = angle(start, end);
    if (vertical)
        raw -= 90;
    if (raw > 180)
        raw -= 360;
    gfx::BezierPath line;
    line.moveTo(start);
    line.lineTo(end);
    line.setLineWidth(2);
    context.setStrokeColor(m_verticalColor);
    context.strokePath(line);
    return { start, raw };
}

void RectangleDraw::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (m_features.size() != 1)
        return;
    const auto& feature = m_features.front();
    // The qualifier is needed because the member distance() hides the free function. The raw
    // corners give a share of the picture: from (0.2, 0.7) to (0.7, 0.7) it is 0.5.
    double share = orv::distance(feature.topLeft, feature.topRight);
    // A share of exactly 0.3 is still too small. The last result is kept, but both tilt labels are
    // hidden.
    if (!(share > 0.3)) {
        m_infoLabel->label()->setText("MOVE CLOSER");
        m_sideAngle->setHidden(true);
        m_topAngle->setHidden(true);
        return;
    }
    bezierFromFeature(context, feature);
    // The top line starts at the view's left edge, so its y puts the label beside that end.
    auto top = calculateLineEquation(context, convert(feature.topLeft), convert(feature.topRight), false);
    setCenterY(*m_topAngle, top.position.y);
    m_topAngle->setText(roundTo(top.angle, 1));
    calculateLineEquation(context, convert(feature.bottomLeft), convert(feature.bottomRight), false);
    calculateLineEquation(context, convert(feature.topLeft), convert(feature.bottomLeft), true);
    auto side = calculateLineEquation(context, convert(feature.topRight), convert(feature.bottomRight), true);
    m_sideAngle->setText(roundTo(side.angle, 1));
    auto corner = convert(feature.topRight);
    m_sideAngle->setCenter({ corner.x, corner.y - 20 });
    m_sideAngle->setHidden(false);
    m_topAngle->setHidden(false);
    performMainCalculations(share);
}

void RectangleDraw::performMainCalculations(double rectangleWidth)
{
    // Object width over share is the width the whole picture covers at that distance; half of it
    // over the distance is the tangent of half the angle. With 48, 60 and a share of 0.5 that is
    // 96 across, 48 / 60 = 0.8, and about 77.32 degrees. Width and distance must be in the same
    // unit; draw() lets no share of 0.3 or less through.
    m_fov = 2 * std::atan((m_objectWidth / rectangleWidth) / 2 / m_distance) * 180 / std::numbers::pi;
    m_infoLabel->label()->setText("Fov: " + roundToDegrees(m_fov, 2));
}

void LensRectangularDraw::performMainCalculations(double rectangleWidth)
{
    // No angle is worked out here, so fov() stays 0 for this class.
    m_rectangleProp = rectangleWidth;
    infoLabel()->label()->setText("Prop: " + roundToDegrees(rectangleWidth, 2));
}

}
