#pragma once
// SceneDelete: the folder settings sheet: rename, delete, move to another project, or open the scene details.

#include "platform/decl/Context.h"

#include <memory>
#include <string>

namespace orv {

class GallerySettings;

/// Works on the gallery state's folder to edit; its heading is the folder's full title ("FOLDER" without one).
/// Shows the main choices, then the delete confirmation (only for a folder holding listed shots) or the list of
/// projects to move it into, each sliding up from below. A project's only folder cannot be deleted or moved. Closes
/// by lowering `editScene`; every close but RENAME and SCENE SETTINGS also clears the folder to edit. Its own state
/// is only the screen shown and the slide's offset. Main thread only.
struct SceneDelete {
    enum class ViewOptions { mainButtons, areyouSure, moveFolder };
    static constexpr double slideDistance = 500;

    decl::AnyView body(decl::Context&) const;

    static std::string sceneTitle(const GallerySettings&);
    static bool thereAreImages(const GallerySettings&);
    static int numberProjectFolders(const GallerySettings&);
    /// Lowers `editScene`, then clears the folder to edit, in the default animation.
    static void animateOut(GallerySettings&);
    /// Deletes the folder to edit with its listed shots, first making another folder current when it is the
    /// current one, and closes.
    static void deleteThisFolder(GallerySettings&);
    /// Makes the first other numbered scene of the current project current, else the newest folder of the first
    /// other project; a folder of the same project when there is neither.
    static void selectFirstSceneThatsNotCurrent(GallerySettings&);
};

}
