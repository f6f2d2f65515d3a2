#pragma once
// View motion: the program's fixed fades, spring entrances and exits, shake, pulse, blink and delayed re-enable.

#include "platform/graphics/Image.h"

#include <memory>

namespace ui {
class ImageView;
class View;
}

namespace orv {

/// Seconds of the standard fade, and of the wait before a faded view is hidden, removed or re-enabled.
inline constexpr double standardFadeDuration = 0.4;

/// Shows the view, then fades it in.
void fadeIn(ui::View&);
/// Fades in without touching `hidden`.
void fadeIn(ui::View&, double seconds);
void fadeInFromInvisible(ui::View&);
void fadeOut(ui::View&);
void fadeOut(ui::View&, double seconds);
void fadeOutTo(ui::View&, double alpha);
/// Fades out, and hides the view 0.4 s after the call whatever happened meanwhile.
void fadeOutAndHide(const std::shared_ptr<ui::View>&);
/// Fades out, and removes the view from its superview 0.4 s after the call whatever happened meanwhile.
void fadeOutAndRemove(const std::shared_ptr<ui::View>&);
/// Blinks, one fade each `seconds`, while the view lives and is in a window; it is held weakly.
void fadeInAndOut(const std::shared_ptr<ui::View>&, double seconds);
/// From a fifth of its size and half alpha, springs to full size and alpha in 0.6 s.
void bounceIn(ui::View&);
/// From full size and alpha, springs to a tenth and invisible; the view stays where it is.
void bounceOut(ui::View&);
/// Shakes horizontally for 0.6 s; a second shake replaces a running one.
void shake(ui::View&);
/// Breathes (scale 0.8, alpha 0.5, a second each way) until `stopPulsing` or the view leaves its window.
void pulse(const std::shared_ptr<ui::View>&);
void stopPulsing(ui::View&);
/// Turns touches off, and back on 0.4 s after the call.
void temporarilyDisable(const std::shared_ptr<ui::View>&);
/// Cross-dissolves to the new image over `seconds`.
void fadeToNewImage(const std::shared_ptr<ui::ImageView>&, const gfx::Image&, double seconds);

}
