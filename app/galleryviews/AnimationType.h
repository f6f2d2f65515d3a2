#pragma once
// AnimationType: the named cubic timing curves of the declarative screens, and the animation of one of them.

#include "platform/decl/Animation.h"

namespace orv {

/// The classic easing equations as cubic curves, and the two slow ease-outs.
enum class AnimationType {
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    /// Starts fast and settles slowly; always 0.8 seconds.
    lowEaseOut,
    /// The same curve over the duration asked for.
    lowEaseOutDuration,
};

/// An animation along the curve over `durationSeconds`, except lowEaseOut, which lasts 0.8 seconds whatever is asked.
decl::Animation animation(AnimationType, double durationSeconds = 0.4);

}
