#pragma once
// ProjectScroller: the projects column of the projects panel, one tile per project, with its rename and delete
// choices.

#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class GallerySettings;
class ProjectFolder;

/// Lists the gallery's projects in title order on the list grey, the current one outlined and titled in the
/// highlight blue. A tap makes a project current on its newest folder; a long press offers "RENAME", "DELETE" (while
/// there are two projects or more) and "CANCEL"; a project that holds shots is deleted only after a second warning
/// that counts them. Takes the gallery state from the environment; keeps only which alert is up. Main thread only.
struct ProjectScroller {
    static constexpr double listWidth = 249;
    static constexpr double tileHeight = 40;

    decl::AnyView body(decl::Context&) const;

    static bool isCurrentProject(const GallerySettings&, const std::shared_ptr<ProjectFolder>&);
    /// Makes the first project by title that is not the store's current one current, on its newest folder.
    static void selectFirstProjectThatsNotCurrent(GallerySettings&);
    /// Deletes `projectToEdit` at once when it holds no shots; else raises the warning through `showWarning`.
    static void deletOptions(GallerySettings&, const std::function<void()>& showWarning);
    /// Deletes the project with its folders and shots, first moving the current folder out of it.
    static void deleteProject(GallerySettings&, const std::shared_ptr<ProjectFolder>&);
};

}
