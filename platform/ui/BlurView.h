#pragma once
// BlurView: a backdrop that shows what lies behind it in the window, blurred and lightened.

#include "platform/ui/View.h"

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
    BlurStyle m_style;
    double m_radius { 20 };
};

}
