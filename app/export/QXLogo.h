#pragma once
// QXLogo: the maker's logo mark drawn in one-point lines, a hexagon around three triangle shapes.

#include "platform/graphics/Point.h"
#include "platform/ui/View.h"

namespace orv {

/// The mark measures about 81 by 70 points around the view's centre whatever the frame, on white (black when the
/// lines are white). The PDF writers render it at 100 by 100 points. Main thread only.
class QXLogo : public ui::View {
public:
    static std::shared_ptr<QXLogo> create(gfx::Rect frame, gfx::Color color = gfx::Color::black());

    gfx::Color color() const { return m_color; }

    /// The point turned about the centre; with y pointing down a positive angle turns clockwise on the screen.
    static gfx::Point rotatePoint(gfx::Point, gfx::Point centerPoint, double angleInDegrees);

protected:
    QXLogo(gfx::Rect frame, gfx::Color color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    /// `sides` lines of the length: the first horizontal, centred on `centerPoint`, each further one the first
    /// turned by a further `angle` degrees about `rotationPoint`.
    void addPolygon(gfx::GraphicsContext&, int sides, gfx::Point centerPoint, gfx::Point rotationPoint, double length,
        double angle) const;

    gfx::Color m_color;
};

}
