#pragma once
// QXLogo: the maker's logo mark drawn in one-point lines.

#include "platform/ui/View.h"

namespace orv {

/// A hexagon with three triangle shapes inside, about 81 by 70 points around the view's centre whatever its size,
/// in `color` on black (for a white mark) or white. Main thread only.
class QXLogo : public ui::View {
public:
    /// One straight line of the mark: a view one point high filled with the line colour.
    class QXLength : public ui::View {
    public:
        static std::shared_ptr<QXLength> create(double width, gfx::Color color);

    protected:
        explicit QXLength(gfx::Rect frame);
    };

    static std::shared_ptr<QXLogo> create(gfx::Rect frame, gfx::Color color = gfx::Color::black());

    gfx::Color color() const { return m_color; }

    /// `sides` lines of the length: the first horizontal with its middle at `centerPoint`, each further one turned
    /// a further `angle` degrees about `rotationPoint`.
    void addPolygon(int sides, gfx::Point centerPoint, gfx::Point rotationPoint, double length, double angle);
    /// The point turned about the centre; with y pointing down a positive angle turns clockwise.
    static gfx::Point rotatePoint(gfx::Point point, gfx::Point centerPoint, double angleInDegrees);

protected:
    QXLogo(gfx::Rect frame, gfx::Color color);

private:
    void build();

    gfx::Color m_color;
};

}
