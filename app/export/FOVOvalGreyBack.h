#pragma once
// FOVOvalGreyBack: a half disc on light grey with a wedge in the accent colour as wide as an angle of view.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace orv {

/// As wide as its frame and half as high; the wedge opens upwards from the middle of the bottom edge. Clear
/// background. Main thread only.
class FOVOvalGreyBack : public ui::View {
public:
    static std::shared_ptr<FOVOvalGreyBack> create(gfx::Rect frame);

    /// Degrees; 50 at first. Setting it redraws.
    double fov() const { return m_fov; }
    void setFov(double);

    /// The half disc of the view's width in the back colour and the wedge of the angle over it.
    static void drawOval(gfx::GraphicsContext&, double width, double fov, const gfx::Color& back);

protected:
    explicit FOVOvalGreyBack(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_fov { 50 };
};

}
