#pragma once
// ZoomableImageView: one picture full screen on black, zoomed by a pinch, moved by a drag, closed by its cross.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include "platform/graphics/Image.h"

namespace orv {

/// The picture fitted to the screen, scaled by every pinch so far times the one in progress (kept between a quarter
/// and ten times the fitted size, so it can neither vanish nor grow without end) and moved by every drag so far plus
/// the one in progress (in screen points, after the scale); both act in one touch sequence. Nothing resets them:
/// they go with the view. The cross in the top right corner sets `show` false, animated. Main thread only.
struct ZoomableImageView {
    static constexpr double minimumScale = 0.25;
    static constexpr double maximumScale = 10;
    /// The zoom after a pinch of that magnification, within the limits.
    static double zoomed(double scale, double magnification);

    gfx::Image uiimage;
    decl::Binding<bool> show = decl::Binding<bool>::constant(true);

    decl::AnyView body(decl::Context&) const;
};

}
