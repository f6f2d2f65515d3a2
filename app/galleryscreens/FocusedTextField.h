#pragma once
// FocusedTextField: a one-line text field whose keyboard focus follows a flag of its owner.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <string>

namespace orv {

/// Shows and edits the bound text (each edit written through at once), with the placeholder while it is empty, in
/// the environment's font and foreground colour. When `focused` turns true the field takes the keyboard (a request
/// made before it is in a window waits for one); when it turns false the keyboard goes at once. A tap into the field
/// raises the flag, the end of editing lowers it. Return, labelled Done, ends the editing and runs the submit action
/// the sheet around it gives (`onSubmit`), none by default.
/// The declarative layer's text field with its focus. Main thread only.
struct FocusedTextField {
    std::string placeholder;
    decl::Binding<std::string> text;
    decl::Binding<bool> focused;
    /// Numbers and punctuation in place of the full keyboard.
    bool numberPad { false };

    decl::AnyView body(decl::Context&) const;
};

}
