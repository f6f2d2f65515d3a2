#pragma once
// TextInputSegment: a labelled row of one line of text, written straight through its binding.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// The label (16-point bold white, right-aligned in a column `leftWidth` wide) then, 50 points on, a text field
/// with a clear button, 300 to 600 points wide on a dark rounded ground, its placeholder the label; every edit and
/// the clear button write through `textToEdit` at once. The label is the row's own state from its first showing.
/// 60 points high. Main thread only.
struct TextInputSegment {
    decl::Binding<std::string> textToEdit;
    std::string title;
    double leftWidth { 150 };
    /// The label and the typed text in the typewriter face.
    bool courier { true };

    decl::AnyView body(decl::Context&) const;
};

}
