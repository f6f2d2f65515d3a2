#pragma once
// GestureAnimation: a round hint that plays a short clip of a gesture once and then goes away by itself.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace pf {
class Bundle;
}

namespace orv {

/// A clip missing from the resources leaves an empty round outline until the owner removes the hint.
/// Main thread only.
class GestureAnimation : public ui::View {
public:
    enum class GestureType { pinch = 0, swipe = 1 };
    static std::string videoTitle(GestureType);

    /// A circle of that diameter at the origin with a white rim, playing the clip "<title>.mp4" of `resources` (the
    /// program's own when empty).
    static std::shared_ptr<GestureAnimation> create(
        double width, GestureType, std::shared_ptr<const pf::Bundle> resources = {});

protected:
    using ui::View::View;
};

}
