#include "app/viewfinder/GuideShadow.h"

namespace orv {

void strokeWithShadow(gfx::GraphicsContext& context, const std::optional<GuideShadow>& shadow, gfx::Color lineColor,
    const std::function<void(gfx::Color)>& stroke)
{
    if (shadow && shadow->opacity > 0 && shadow->color.alpha() > 0 && lineColor.alpha() > 0) {
        context.saveState();
        context.translate(shadow->offset.x, shadow->offset.y);
        context.setAlpha(context.alpha() * shadow->opacity * shadow->color.alpha());
        context.beginTransparencyLayer();
        // The lines' own alpha in the shadow's colour: the group's alpha is what the lines cover.
        stroke(shadow->color.withAlpha(lineColor.alpha()));
        context.endTransparencyLayer();
        context.restoreState();
    }
    stroke(lineColor);
}

}
