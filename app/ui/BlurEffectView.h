#pragma once
// BlurEffectView: a view that shows what lies behind it in its window, blurred and tinted by a style.

#include "platform/ui/View.h"

namespace orv {

enum class BlurEffectStyle { light, extraLight, dark, regular };

/// Renders the window behind it (everything painted before it, without itself and what lies in front) each
/// frame, blurred by `radius` points and washed with the style's tint. Outside a window it shows the tint only.
/// Takes no touches. Main thread only.
class BlurEffectView : public ui::View {
public:
    static std::shared_ptr<BlurEffectView> create(BlurEffectStyle = BlurEffectStyle::light, gfx::Rect frame = {});

    BlurEffectStyle style() const { return m_style; }
    double radius() const { return m_radius; }
    void setRadius(double points);

    /// A box blur of three passes (close to a Gaussian) of straight RGBA pixels, in place.
    static gfx::Image blurred(const gfx::Image&, double radiusPixels);

protected:
    BlurEffectView(BlurEffectStyle, gfx::Rect frame);
    void drawPresentation(gfx::GraphicsContext&) override;

private:
    gfx::Image backdrop();

    BlurEffectStyle m_style;
    double m_radius { 12 };
};

}
