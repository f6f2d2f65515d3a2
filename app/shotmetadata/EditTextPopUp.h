#pragma once
// EditTextPopUp: the full-screen pop-up in which one text of a shot (its description or its notes) is typed.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <string>

namespace orv {

/// A heading, the editing box and "SAVE" on the gallery's dark backdrop. Every edit goes straight into `textToEdit`;
/// "SAVE" only sets `presented` false, as Escape and (once the typing has ended) Return do; nothing else closes the
/// pop-up. `defaultTitle` (heading and placeholder)
/// and `multipleLines` are the pop-up's own state, fixed when it first shows. The box takes the keyboard as the
/// pop-up comes on screen. Main thread only.
struct EditTextPopUp {
    decl::Binding<std::string> textToEdit;
    decl::Binding<bool> presented;
    std::string defaultTitle;
    bool multipleLines { false };

    decl::AnyView body(decl::Context&) const;
};

}
