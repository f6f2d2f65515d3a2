#pragma once
// FolderScroller: the projects panel: the projects column, the show-projects strip and the folder tiles of the
// current project, ending in the move banner or the show-all bar, with the sheets it presents.

#include "platform/decl/Context.h"

namespace orv {

/// Everything it shows follows the gallery state from the environment; its own state is only whether the projects
/// column shows, true at every opening. While selected shots wait to be moved the panel ends in a blue banner that
/// counts them, otherwise in the bar that opens the listing choice. It presents, full screen, the folder name sheet
/// (for custom folders) or the new scenes sheet while `newFolder` is raised, the listing choice, the project name
/// sheet (renaming while a project is to be edited) and the folder settings sheet. Main thread only.
struct FolderScroller {
    /// The width of the projects column.
    static constexpr double leftWidth = 250;
    static constexpr double bannerHeight = 30;

    decl::AnyView body(decl::Context&) const;
};

}
