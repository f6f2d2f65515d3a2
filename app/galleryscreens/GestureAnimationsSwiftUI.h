#pragma once
// GestureAnimationsSwiftUI: a short clip of a touch gesture, played once, that then clears its caller's flag.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pf {
class Bundle;
}

namespace orv {

/// Each time it comes on screen it plays its clip from the start, once, with no controls; at the clip's end it sets
/// `visible` false, animated, once. A clip missing from the resources clears `visible` at once, so the caller shows
/// its own content again. Main thread only.
struct GestureAnimationsSwiftUI {
    enum class GestureType { pinch, swipe };
    static std::string videoTitle(GestureType);
    /// The clip "<title>.mp4" of the resources; none when they have no such file.
    static std::optional<std::filesystem::path> url(GestureType, const pf::Bundle&);

    GestureType gestureType { GestureType::swipe };
    decl::Binding<bool> visible = decl::Binding<bool>::constant(true);
    /// Where the clips are looked up; the program's own resources when none.
    std::shared_ptr<const pf::Bundle> resources;

    decl::AnyView body(decl::Context&) const;
};

}
