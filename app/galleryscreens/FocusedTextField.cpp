// The text field of the name and number sheets, with its focus flag.

#include "app/galleryscreens/FocusedTextField.h"

#include "platform/decl/Controls.h"
#include "platform/decl/Focus.h"

#include <optional>

namespace orv {

decl::AnyView FocusedTextField::body(decl::Context&) const
{
    // Return (labelled Done) ends the editing and runs the submit action of the sheet that holds the field, if any.
    return decl::TextField(placeholder, text)
        .focused(focused)
        .submitLabel(decl::SubmitLabel::done)
        .keyboardType(numberPad ? decl::KeyboardType::numbersAndPunctuation : decl::KeyboardType::standard)
        .frame(std::nullopt, 30);
}

}
