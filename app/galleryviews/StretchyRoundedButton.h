#pragma once
// StretchyRoundedButton: the common action button of the declarative screens, a fixed-width capsule.

#include "platform/decl/Context.h"

#include <functional>
#include <string>

namespace orv {

/// A 14-point title centred in a frame of `width` by 35 points on the capsule of `roundedButton`: white on a filled
/// accent capsule, or accent-coloured in an accent outline. The whole frame takes taps; each tap runs `tap` once.
/// `filled` is the button's own state, kept from its first showing at its place. Main thread only.
struct StretchyRoundedButton {
    static constexpr double defaultWidth = 200;
    static constexpr double height = 35;

    double width { defaultWidth };
    std::string title;
    bool filled { false };
    std::function<void()> tap;

    decl::AnyView body(decl::Context&) const;
};

}
