#pragma once
// TextFieldClearButton: a one-tap clear button beside a text field, and the three-word-address form with its prefix.

#include "platform/decl/AnyView.h"

#include <string>

namespace orv {

/// The field and, after it in a row, a white "x.circle" button that writes "" into the bound text (always shown,
/// also when the text is empty). Main thread only.
struct TextFieldClearButton {
    decl::Binding<std::string> text;
    decl::AnyView body(const decl::AnyView& content) const;
};

/// A red "///" label (not part of the text), the field, and the clear button in light grey. Main thread only.
struct W3WTextFieldClearButton {
    decl::Binding<std::string> text;
    decl::AnyView body(const decl::AnyView& content) const;
};

/// The "x.circle" symbol: a circle outline with a cross, in the colour, at the size of a line of body text.
decl::AnyView clearSymbol(gfx::Color);

}
