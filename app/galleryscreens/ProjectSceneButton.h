#pragma once
// ProjectSceneButton: the read-out at the left of the gallery's top menu: the current project and folder, or the
// listing across folders with a way back to the shot sequence.

#include "platform/decl/Context.h"

namespace orv {

/// For a listing of one folder: the current folder's project over its full title (and, for a numbered scene, its
/// slug line). For a listing across folders: "SHOWING ALL ASSETS IN:" over the listing's name, and "CANCEL",
/// which returns the gallery to the shot sequence in the default animation. Nothing but its paddings when a listing
/// of one folder has no current folder. Takes the gallery state from the environment. Main thread only.
struct ProjectSceneButton {
    decl::AnyView body(decl::Context&) const;
};

}
