#pragma once
// FOVOval: a filled wedge whose opening is a horizontal angle of view, apex at the middle of the bottom edge.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// A plan view of a camera looking up the screen. Made with a square frame, it halves its own height; the apex stays
/// at (w / 2, w / 2) if the view is made taller later. Main thread only.
class FOVOval : public ui::View {
public:
    static std::shared_ptr<FOVOval> create(gfx::Rect frame, gfx::Color color = gfx::Color::white());

    /// Degrees.
    double fov() const { return m_fov; }
    void setFov(double degrees);
    const std::optional<gfx::Color>& color() const { return m_color; }
    /// Used at the next drawing.
    void setColor(std::optional<gfx::Color> color) { m_color = color; }

    /// The sector of the angle in a view of width w: radius w / 2 about (w / 2, w / 2), symmetric about the vertical.
    static gfx::BezierPath wedge(double width, double degrees);

protected:
    FOVOval(gfx::Rect frame, gfx::Color color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_fov { 50 };
    std::optional<gfx::Color> m_color;
};

}
