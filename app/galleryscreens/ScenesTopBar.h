#pragma once
// ScenesTopBar: the header of the folder tiles: a new folder, the scenes or custom folders choice, and the close
// cross.

#include "platform/decl/Context.h"

namespace orv {

/// "FOLDERS" (only the plus on small phones) with a plus icon that clears the folder to edit and raises the new
/// folder sheet; "Scenes (n)" / "Custom (n)" counted from the current project at every update and bound to the
/// folder kind; the close cross, which closes the panel and changes nothing else. Takes the gallery state from the
/// environment. Main thread only.
struct ScenesTopBar {
    static constexpr double choiceWidth = 250;

    decl::AnyView body(decl::Context&) const;
};

}
