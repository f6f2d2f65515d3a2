#pragma once
// Keyboard focus for the text fields inside a view, and the label of their return key.

#include "platform/decl/Binding.h"
#include "platform/decl/State.h"

#include <optional>

namespace decl {

/// A focus state is a Boolean state (`context.focusState()`) bound to text fields with `focused`: true while one of
/// them is being edited. Setting it true makes such a field the first responder (the keyboard comes up), setting it
/// false ends the editing; the fields write it back when the user starts or ends editing one of them. Several fields
/// may share one focus state: setting it true then focuses the first of them unless one of them has the focus.
using FocusState = State<bool>;

struct FocusBindingKey {
    using Value = std::optional<Binding<bool>>;
    static Value defaultValue() { return std::nullopt; }
};

/// What the return key of the text fields inside says it does; Return always ends the editing and runs the submit
/// action, whatever its label.
enum class SubmitLabel { returnKey, done, go, next, search, send };

struct SubmitLabelKey {
    using Value = SubmitLabel;
    static Value defaultValue() { return SubmitLabel::returnKey; }
};

/// Which keys the keyboard of the text fields inside offers (an on-screen keyboard shows them; typing is the same).
enum class KeyboardType { standard, numbersAndPunctuation, decimalPad };

struct KeyboardTypeKey {
    using Value = KeyboardType;
    static Value defaultValue() { return KeyboardType::standard; }
};

}
