#pragma once
// HideProjectsBar: the narrow strip of the projects panel that shows or hides the projects column.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

namespace orv {

/// A 30-point strip of the panel grey with two arrows and, turned on its side between them, "HIDE PROJECTS" or
/// "SHOW PROJECTS"; the arrows turn half round while the column is hidden. A tap on the strip flips the flag in the
/// default animation. Main thread only.
struct HideProjectsBar {
    static constexpr double width = 30;
    static constexpr double captionLength = 150;

    decl::Binding<bool> showProjects;

    decl::AnyView body(decl::Context&) const;
};

}
