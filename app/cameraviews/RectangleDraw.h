#pragma once
// RectangleDraw and LensRectangularDraw: the overlay of the measurement screens that draws the rectangle found in the
// picture, shows the tilt of its edges and works out the camera's angle of view, or the rectangle's share of the
// picture.

#include "platform/imaging/RectangleDetector.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

class BlurredLabel;
class StandardLabel;

/// Laid exactly over the live picture; everything is evaluated in its drawing pass, which runs when a single new
/// rectangle is set or the object's width or distance changes. Main thread only.
class RectangleDraw : public ui::View {
public:
    static std::shared_ptr<RectangleDraw> create(gfx::Rect frame);

    const std::vector<img::RectangleObservation>& features() const { return m_features; }
    /// Redraws only for exactly one rectangle.
    void setFeatures(std::vector<img::RectangleObservation>);
    double distance() const { return m_distance; }
    void setDistance(double);
    double objectWidth() const { return m_objectWidth; }
    void setObjectWidth(double);
    gfx::Color verticalColor() const { return m_verticalColor; }
    /// The horizontal angle of view in degrees of the last evaluation; 0 before the first.
    double fov() const { return m_fov; }

    const std::shared_ptr<BlurredLabel>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<StandardLabel>& topAngle() const { return m_topAngle; }
    const std::shared_ptr<StandardLabel>& sideAngle() const { return m_sideAngle; }

    /// A point of the picture in normalised coordinates (origin at the lower left) in this view.
    gfx::Point convert(gfx::Point) const;
    struct Line {
        gfx::Point position;
        double angle;
    };
    /// The line through two view points across the whole view, drawn, with its start and its tilt in degrees.
    Line calculateLineEquation(gfx::GraphicsContext&, gfx::Point p1, gfx::Point p2, bool vertical) const;

protected:
    explicit RectangleDraw(gfx::Rect frame);
    void build();
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    void bezierFromFeature(gfx::GraphicsContext&, const img::RectangleObservation&) const;
    /// Turns the top edge's share of the picture width into the result and shows it.
    virtual void performMainCalculations(double rectangleWidth);
    double m_fov { 0 };

private:
    std::shared_ptr<BlurredLabel> m_infoLabel;
    std::shared_ptr<StandardLabel> m_topAngle;
    std::shared_ptr<StandardLabel> m_sideAngle;
    std::vector<img::RectangleObservation> m_features;
    double m_distance { 60 };
    double m_objectWidth { 48 };
    gfx::Color m_verticalColor;
};

/// Keeps and shows the top edge's share of the picture width instead of an angle.
class LensRectangularDraw : public RectangleDraw {
public:
    static std::shared_ptr<LensRectangularDraw> create(gfx::Rect frame);
    double rectangleProp() const { return m_rectangleProp; }

protected:
    using RectangleDraw::RectangleDraw;
    void performMainCalculations(double rectangleWidth) override;

private:
    double m_rectangleProp { 0 };
};

}
