#pragma once
// AllImagesChoice: the full-screen choice of listing the current project, all projects or the archive.

#include "platform/decl/Context.h"

namespace orv {

/// "SHOW ALL ASSETS IN:" over three tiles, "This Project", "All Projects" and "Archive", each with the number of
/// shots it would list as of the choice's opening. A tap on a tile sets the gallery's listing, which closes the
/// choice and the projects panel; the close cross closes the choice alone. Takes the gallery state from the
/// environment. Main thread only.
struct AllImagesChoice {
    decl::AnyView body(decl::Context&) const;
};

}
