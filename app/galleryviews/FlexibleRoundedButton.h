#pragma once
// FlexibleRoundedButton: a capsule text button as wide as its title and a margin.

#include "platform/decl/Context.h"

#include <functional>
#include <string>

namespace orv {

/// As StretchyRoundedButton, but the frame is the title's width plus 10 points on each side, 35 points high.
/// Main thread only.
struct FlexibleRoundedButton {
    static constexpr double margin = 10;

    std::string title;
    bool filled { false };
    std::function<void()> tap;

    decl::AnyView body(decl::Context&) const;
};

}
