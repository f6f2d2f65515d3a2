// The paged help overlay's coloured panel.

#include "app/calibration/ColoredBackGround.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"

namespace orv {

std::shared_ptr<ColoredBackGround> ColoredBackGround::create(gfx::Rect frame)
{
    return std::shared_ptr<ColoredBackGround>(new ColoredBackGround(frame));
}

ColoredBackGround::ColoredBackGround(gfx::Rect frame)
    : ui::View(frame)
{
}

void ColoredBackGround::animateTo(std::optional<gfx::Rect> frame, std::optional<gfx::Color> color)
{
    // Both targets are settled before the animation is set up, so an absent argument means the
    // value at the time of the call, not one read later.
    auto targetColor = color ? color : backgroundColor();
    auto targetFrame = frame.value_or(this->frame());
    // Weak, so that the animation's closure does not keep the panel alive; a panel already gone is
    // skipped.
    std::weak_ptr<ui::View> weak = weak_from_this();
    orv::animate(*this, 0.6, 0, UIPropertyEasing::easeOutCubic(), [weak, targetColor, targetFrame] {
        if (auto self = weak.lock()) {
            self->setBackgroundColor(targetColor);
            self->setFrame(targetFrame);
        }
    });
}

}
