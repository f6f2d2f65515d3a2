#pragma once
// Toggle and TextField: a switch and a line of editable text, each bound to a value that lives elsewhere.

#include "platform/decl/AnyView.h"
#include "platform/decl/Binding.h"

#include <functional>
#include <string>

namespace decl {

/// The label at the leading edge and a switch at the trailing edge, taking the proposed width; flipping the switch
/// writes through the binding, and the binding's value sets the switch on every update. Drawn by a ui switch.
/// Main thread only.
class Toggle : public AnyView {
public:
    Toggle(AnyView label, Binding<bool> isOn);
    Toggle(std::string title, Binding<bool> isOn);
};

/// A line of text as wide as proposed and as tall as its font's line with a small margin; each edit writes the
/// text through the binding, and the binding's value sets the field's text on every update (kept while it equals
/// what the field shows, so the caret stays). The placeholder shows while the text is empty. In the environment's
/// font and foreground colour. Return runs the environment's submit action (`onSubmit`) and ends the editing.
/// Drawn by a ui text field. Main thread only.
class TextField : public AnyView {
public:
    TextField(std::string placeholder, Binding<std::string> text);
};

/// What Return in a text field inside does.
struct SubmitKey {
    using Value = std::function<void()>;
    static Value defaultValue() { return {}; }
};

}
