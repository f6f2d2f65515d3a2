#pragma once
// ProjectsTopBar: the header of the projects column, whose plus starts a new project.

#include "platform/decl/Context.h"

namespace orv {

/// "PROJECTS" with a plus icon; a tap clears the project to edit and raises the project name sheet. Takes the
/// gallery state from the environment. Main thread only.
struct ProjectsTopBar {
    decl::AnyView body(decl::Context&) const;
};

}
