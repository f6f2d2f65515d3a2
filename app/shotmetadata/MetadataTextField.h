#pragma once
// MetadataTextField: the editing box of a shot's description or notes, one line or three, with its clear button.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <string>

namespace orv {

/// The field bound to `text` (every keystroke and the clear button write through at once; nothing is saved), the
/// white clear button at its end, 10 points of padding, 300 to 600 points wide, on black at 0.2 opacity with corners
/// of radius 5, typed text in white at the small size. One line, or with `multipleLines` a box always three lines
/// high whose longer text scrolls inside it. `focused` reads true while the box holds the keyboard; turning it true
/// gives the box the keyboard unless another view of the window already has it, turning it false takes the
/// keyboard away. Main thread only.
struct MetadataTextField {
    std::string placeholder;
    decl::Binding<std::string> text;
    bool multipleLines { false };
    decl::Binding<bool> focused { decl::Binding<bool>::constant(false) };

    decl::AnyView body(decl::Context&) const;
};

}
