// The text field of the name and number sheets, with its focus flag.

#include "app/galleryscreens/FocusedTextField.h"

#include "platform/decl/Controls.h"
#include "platform/decl/Focus.h"

#include <optional>

namespace orv {

decl::AnyView FocusedTextField::body(decl::Context&) const
{
    // No submit action: Return (labelled Done) only ends the editing.
    return decl::TextField(placeholder, text)
        .focused(focused)
        .submitLabel(decl::SubmitLabel::done)
        .keyboardType(numberPad ? decl::KeyboardType::numbersAndPunctuation : decl::KeyboardType::standard)
        .onSubmit({})
        .frame(std::nullopt, 30);
}

}
