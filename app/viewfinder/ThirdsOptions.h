#pragma once
// ThirdsOptions: the full-screen chooser of the viewfinder's composition guide, with a drawn preview per kind.

#include "app/viewfinder/ThirdsType.h"

#include "platform/decl/AnyView.h"
#include "platform/graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace decl {
class Context;
}

namespace orv {

/// Three rows of previews under a title bar. A tap on a preview makes that kind the guide, or takes it away when it
/// already is, and closes the screen; "REMOVE EXISTING" (shown only while a guide is set) takes it away and closes.
/// The chooser keeps no copy: it reads the synced setting each time it builds and writes it on a tap, so what it
/// highlights never goes stale. A value; main thread only.
struct ThirdsOptions {
    enum class ThirdsGrouping { snail, squares, thirds };
    /// The rows shown, in this order.
    static const std::vector<ThirdsGrouping>& options();
    static std::string title(ThirdsGrouping);
    /// The kinds of the row, in the order shown.
    static std::vector<ThirdsType> groups(ThirdsGrouping);

    /// How the screen closes; empty dismisses the top-most presented screen, animated.
    std::function<void()> close;

    decl::AnyView body(decl::Context&) const;
};

/// The preview of one guide kind: the guide view drawing the kind in the colour, over whatever box it is given.
decl::AnyView ThirdsSlug(ThirdsType thirdsType, gfx::Color color);

}
