#pragma once
// CloseCross: the close button of the declarative pop-up screens.

#include "platform/decl/AnyView.h"

#include <functional>

namespace orv {

/// The cross icon in the accent colour, 20 points square, centred in a `galleryTopMenuHeight` square with 20
/// points after it on a tablet; a tap runs `close`, by default dismissing the top-most presented screen. A value;
/// main thread only.
struct CloseCross {
    std::function<void()> close;

    decl::AnyView body(decl::Context&) const;
};

}
