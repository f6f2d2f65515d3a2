#pragma once
// NewProjectSwiftUI: the sheet that names a new project or retitles the project to edit.

#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// Decides its mode when it appears: renaming ("RENAME PROJECT", the field filled with the old title) while the
/// gallery state holds a project to edit, else adding ("ADD NEW PROJECT"). "SAVE PROJECT" does nothing for an empty
/// title; a rename stores the title as typed and clears the project to edit; an add reuses a project of exactly
/// that title or makes one, and relists the projects. Both buttons drop the keyboard at once and lower `newProject`
/// half a second later. `newTitle` and `edit` only seed the sheet's state. Main thread only.
struct NewProjectSwiftUI {
    std::string newTitle;
    bool edit { false };

    decl::AnyView body(decl::Context&) const;
};

}
