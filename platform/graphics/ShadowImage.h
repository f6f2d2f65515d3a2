#pragma once
// ShadowImage: the shadow a picture's alpha casts, made once and drawn as often as the picture.

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace gfx {

/// The caster's alpha blurred as the graphics context blurs shadows (`blur` in points, at the caster's scale) and
/// filled with `color`; `padding` pixels wider than the caster on every side, so its pixel (padding, padding) lies
/// under the caster's (0, 0). A null image when the caster is null or wholly clear.
struct ShadowImage {
    Image image;
    int padding { 0 };

    static ShadowImage cast(const Image& caster, double blur, const Color&);
};

}
