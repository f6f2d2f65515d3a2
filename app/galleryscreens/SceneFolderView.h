#pragma once
// SceneFolderView: one folder tile of the projects panel, with its shot count and title.

#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class SceneFolder;

/// A folder icon (with a plus while selected shots wait to be moved) in the highlight blue for the current folder,
/// else the folder grey, with the shot count at its top left and the title (at most three lines) over it. A tap
/// moves the waiting shots into the folder, closes the panel and makes the folder current; a long press opens the
/// folder's settings sheet. Takes the gallery state from the environment. Main thread only.
struct SceneFolderView {
    std::shared_ptr<SceneFolder> item;

    decl::AnyView body(decl::Context&) const;
};

}
