#pragma once
// SliderBarView: the program's slider bar, a value-tracking slider with its track picture and value pop-up.

#include "platform/ui/ValueTrackingSlider.h"

#include <memory>

namespace orv {

/// Makes value-tracking sliders in the program's look: no automatic track tint, a black pop-up with 2-point
/// corners and the program's font at 25 points in off-white, at least 80 points wide, and the default thumb.
/// Main thread only.
class SliderBarView {
public:
    /// The picture, stretched between 4-point caps at the left and right, is the track on both sides of the thumb.
    static std::shared_ptr<ui::ValueTrackingSlider> create(gfx::Rect frame, const gfx::Image& backImage);
    /// A 2-point bar in `color` left of the thumb and in `backColor` right of it.
    static std::shared_ptr<ui::ValueTrackingSlider> create(gfx::Rect frame, gfx::Color color, gfx::Color backColor);

    /// Makes the owner (held weakly) the bar's text source through its `stringForValue(slider, value)`, and shows
    /// ten fraction digits when the owner answers an empty text.
    template <class Owner>
    static void answerTextRequests(ui::ValueTrackingSlider& bar, const std::shared_ptr<Owner>& owner)
    {
        std::weak_ptr<Owner> weak = owner;
        bar.textSource = [weak](ui::ValueTrackingSlider& asking, float value) -> std::optional<std::string> {
            auto live = weak.lock();
            return live ? live->stringForValue(&asking, value) : std::nullopt;
        };
        bar.setFractionDigits(10);
    }

private:
    static std::shared_ptr<ui::ValueTrackingSlider> makeBar(gfx::Rect frame);
};

}
