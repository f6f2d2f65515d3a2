#pragma once
// SceneDescriptionButton: the current scene's slug line under a caption, in a thin capsule outline.

#include "platform/decl/Context.h"

namespace orv {

/// "Scene Description" over the current folder's slug line ("Add Slug" when it has none); empty inside its outline
/// without a current folder. No action of its own. Takes the gallery state from the environment. Main thread only.
struct SceneDescriptionButton {
    decl::AnyView body(decl::Context&) const;
};

}
