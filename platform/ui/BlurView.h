#pragma once
// BlurView: a backdrop that shows what lies behind it in the window, blurred and lightened.

#include "platform/ui/View.h"

#include <optional>

namespace ui {

enum class BlurStyle { light, dark };

/// Each frame it draws the window's views that lie behind it (everything drawn before it), over its own area and as
/// far around it as the blur reaches, at a quarter of the window's scale, blurred by `radius` points and washed with
/// the style's tint; the view's own transform is not applied to the picture behind. Takes no touches by default.
/// Main thread only.
class BlurView : public View {
public:
    static std::shared_ptr<BlurView> create(gfx::Rect frame = {}, BlurStyle = BlurStyle::light);

    BlurStyle style() const { return m_style; }
    double radius() const { return m_radius; }
    void setRadius(double);

    /// A box blur of three passes over an image's pixels, `radius` in pixels; the image itself when below 1.
    static gfx::Image blurred(const gfx::Image&, int radius);

protected:
    BlurView(gfx::Rect frame, BlurStyle);
    void drawPresentation(gfx::GraphicsContext&) override;
    double backdropReach() const override;

private:
    gfx::Color tint() const;
    /// The context's pixels a point, where a whole number of them make a pixel of the reduced backdrop.
    static std::optional<double> pixelScale(const gfx::GraphicsContext&);
    /// The backdrop made from the target's pixels under `read` (what the blur reads, in the view's space), drawn
    /// over `shown`; false, and nothing drawn, where the target's pixels cannot be used so.
    bool drawInPlace(gfx::GraphicsContext&, const gfx::Rect& read, const gfx::Rect& shown, double scale);
    /// The same made from a drawing of what lies behind within `area` (window points), drawn over `read` under
    /// the view's shape.
    bool drawFromBackdrop(gfx::GraphicsContext&, Window&, const gfx::Rect& area, const gfx::Rect& read,
        const gfx::BezierPath& shape, double scale);

    BlurStyle m_style;
    double m_radius { 20 };
};

}
