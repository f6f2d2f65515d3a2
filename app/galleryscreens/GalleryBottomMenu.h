#pragma once
// GalleryBottomMenu: the gallery's bottom bar, which changes with the layout: the map, single-shot, information,
// location and grid bars, the "Projects" button they begin with and the delete confirmation they share.

#include "platform/decl/AnyView.h"

#include <optional>
#include <string>

namespace orv {

/// With no shots in the current batch only "Projects" stands, at the leading edge; otherwise the bar of the
/// gallery's layout (`medium` and `all` show the grid bar). The bars act on the gallery's `GallerySettings` from the
/// environment, and exports go through the export service of the environment. The swipe-clip flag and the two
/// confirmation flags are the menu's own and survive a change of bar. Main thread only.
struct GalleryBottomMenu {
    enum class ViewType { metaData = 0, location = 1 };
    static std::optional<ViewType> viewTypeFromRawValue(int);
    static std::string title(ViewType);

    int viewType { 0 };
    bool swipeVisible { true };
    bool deleteConfirmation { false };
    bool exportConfirmation { false };

    /// The seconds between the location bar's export tap and the shot-plan export.
    static constexpr double shotPlanDelaySeconds = 0.5;

    decl::AnyView body(decl::Context&) const;
};

}
