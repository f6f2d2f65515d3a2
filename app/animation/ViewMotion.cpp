/*
 * Builds the view effects from a few shared steps: the fades end in animateAlpha(), the bounces in
 * springTo(), and pulse() runs a chain of pulseHalf() calls. Start values are set outside the
 * animation block, so they apply at once, and end values inside it. Effects that finish later, by
 * timer or completion handler, hold the view either strongly, to complete their work, or weakly,
 * to stop when it goes.
 */
#include "app/animation/ViewMotion.h"

#include "app/foundation/Dispatch.h"

#include "platform/core/Assert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace orv {

namespace {

void animateAlpha(ui::View& view, double alpha, double seconds)
{
    // shared_from_this() needs a view already owned by a shared_ptr, so these effects cannot be
    // used on a stack object or inside a constructor.
    auto target = view.shared_from_this();
    ui::View::animate(seconds, [&] { target->setAlpha(alpha); });
}

void springTo(ui::View& view, double scale, double alpha)
{
    auto target = view.shared_from_this();
    // Damping 0.55 is below 1, so the spring overshoots its target before settling.
    ui::View::animateWithSpring(0.6, 0, 0.55, 0.3, [&] {
        target->setTransform(gfx::AffineTransform::scaling(scale, scale));
        target->setAlpha(alpha);
    });
}

void pulseHalf(const std::weak_ptr<ui::View>& weak, bool inward)
{
    // The strong pointer lasts for this call only; the completion handler takes the weak one, so
    // an endless pulse does not keep the view alive.
    auto view = weak.lock();
    if (!view)
        return;
    ui::AnimationOptions options;
    ui::View::animate(
        1, 0, options,
        [&] {
            view->setTransform(inward ? gfx::AffineTransform::scaling(0.8, 0.8) : gfx::AffineTransform());
            view->setAlpha(inward ? 0.5 : 1);
        },
        [weak, inward](bool finished) {
            // Cut short means stopPulsing() took the animations away; a view out of its window stops breathing.
            auto view = weak.lock();
            if (finished && view && view->window())
                pulseHalf(weak, !inward);
        });
}

}

void fadeIn(ui::View& view)
{
    view.setHidden(false);
    animateAlpha(view, 1, standardFadeDuration);
}

void fadeIn(ui::View& view, double seconds)
{
    animateAlpha(view, 1, seconds);
}

void fadeInFromInvisible(ui::View& view)
{
    // Without this a view already at alpha 1 would have nothing to fade.
    view.setAlpha(0);
    fadeIn(view);
}

void fadeOut(ui::View& view)
{
    animateAlpha(view, 0, standardFadeDuration);
}

void fadeOut(ui::View& view, double seconds)
{
    animateAlpha(view, 0, seconds);
}

void fadeOutTo(ui::View& view, double alpha)
{
    animateAlpha(view, alpha, standardFadeDuration);
}

void fadeOutAndHide(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT(view, "fadeOutAndHide() needs a view");
    fadeOut(*view);
    // The timer's copy of the pointer keeps the view alive until it has been hidden. Alpha stays
    // at 0 afterwards, so showing the view again takes more than clearing `hidden`.
    delay(standardFadeDuration, [view] { view->setHidden(true); });
}

void fadeOutAndRemove(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT(view, "fadeOutAndRemove() needs a view");
    fadeOut(*view);
    delay(standardFadeDuration, [view] { view->removeFromSuperview(); });
}

void fadeInAndOut(const std::shared_ptr<ui::View>& view, double seconds)
{
    ORV_ASSERT(view, "fadeInAndOut() needs a view");
    std::weak_ptr<ui::View> weak = view;
    // Only an alpha of exactly 1 fades out; a view at 0.5 first goes up to 1 and alternates from
    // there.
    ui::View::animate(
        seconds, 0, ui::AnimationOptions {}, [&] { view->setAlpha(view->alpha() == 1 ? 0 : 1); },
        [weak, seconds](bool) {
            // Off screen an animation ends at once, so blinking there would spin; it ends with the window.
            auto view = weak.lock();
            if (view && view->window())
                fadeInAndOut(view, seconds);
        });
}

void bounceIn(ui::View& view)
{
    view.setTransform(gfx::AffineTransform::scaling(0.2, 0.2));
    view.setAlpha(0.5);
    springTo(view, 1, 1);
}

void bounceOut(ui::View& view)
{
    // Clears any leftover scale first, so the exit starts from full size.
    view.setTransform(gfx::AffineTransform());
    view.setAlpha(1);
    springTo(view, 0.1, 0);
}

void shake(ui::View& view)
{
    auto animation = ui::KeyframeAnimation::create("transform.translation.x");
    animation->setTimingFunction(ui::TimingFunction::linear());
    animation->setDuration(0.6);
    // The swings shrink from 20 to 5 and end at 0, which brings the view back to its own place
    // without a jump.
    animation->values = { -20.0, 20.0, -20.0, 20.0, -10.0, 10.0, -5.0, 5.0, 0.0 };
    view.addAnimation(animation, "shake");
}

void pulse(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT(view, "pulse() needs a view");
    pulseHalf(view, true);
}

void stopPulsing(ui::View& view)
{
    // Ends the chain by making the running half report that it did not finish. The resets are
    // needed because an inward half has already set scale 0.8 and alpha 0.5 on the view. Other
    // animations on the view go too.
    view.removeAllAnimations();
    view.setTransform(gfx::AffineTransform());
    view.setAlpha(1);
}

void temporarilyDisable(const std::shared_ptr<ui::View>& view)
{
    ORV_ASSERT(view, "temporarilyDisable() needs a view");
    view->setUserInteractionEnabled(false);
    delay(standardFadeDuration, [view] { view->setUserInteractionEnabled(true); });
}

void fadeToNewImage(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, double seconds)
{
    ORV_ASSERT(view, "fadeToNewImage() needs a view");
    // The old picture fades out over the new one, in a copy of the view laid on top.
    auto old = ui::ImageView::create(view->bounds());
    // Must be read before setImage() below, or the overlay would show the new picture.
    old->setImage(view->image());
    old->setContentMode(view->contentMode());
    view->setImage(image);
    view->addSubview(old);
    // The handler's copy of `old` keeps the overlay reachable until it is removed, whether or not
    // the fade finished.
    ui::View::animate(
        seconds, [&] { old->setAlpha(0); }, [old](bool) { old->removeFromSuperview(); });
}

}
