/*
 * Lays out a heading, an editing box and a button, and closes by setting the caller's flag to
 * false. The box writes straight into the caller's text, so closing has nothing to commit and
 * there is no way to discard an edit.
 */
#include "app/shotmetadata/EditTextPopUp.h"

#include "app/shotmetadata/MetadataTextField.h"

#include "app/controls/RoundedButton.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/ui/KeyTarget.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Focus.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView EditTextPopUp::body(decl::Context& context) const
{
    std::string title = context.state(defaultTitle).get();
    bool multiple = context.state(multipleLines).get();
    decl::FocusState nameIsFocused = context.focusState();

    decl::AnyView heading = titleStyle(decl::Text(title), MyFont::FontSize::regular, gfx::Color::white());
    decl::AnyView box = MetadataTextField { title, textToEdit, multiple, nameIsFocused.binding() };
    // The binding is copied so that the button and key closures own what they use and do not point
    // back into this view value.
    auto close = presented;
    decl::AnyView save = RoundedButton { .text = "SAVE", .closure = [close] { close.set(false); } };

    std::vector<decl::AnyView> column { heading };
    // A tall box has the button beside it, aligned to its top; a one-line box has it underneath.
    if (multiple) {
        column.push_back(
            decl::HStack(decl::VerticalAlignment::top, std::nullopt, { box, save.padding(decl::edgeLeading, 20) }));
    } else {
        column.push_back(box);
        column.push_back(save);
    }
    column.push_back(decl::Spacer());

    // On the desktop Escape leaves the pop-up, and so does Return once the typing has ended, as "SAVE" does: what
    // was typed is kept either way.
    auto keys = [close](std::string_view chord) {
        // Other chords report false, as they were not acted on here.
        if (chord != "Escape" && chord != "Return" && chord != "Keypad Enter")
            return false;
        close.set(false);
        return true;
    };
    // Raising the focus flag on appearance makes the box ask for the keyboard at its next update.
    return decl::ZStack({ decl::ColorView(mainViewBack()).ignoresSafeArea(),
                            decl::VStack(decl::HorizontalAlignment::center, std::nullopt, std::move(column))
                                .padding(decl::edgeTop, 20)
                                .onAppear([nameIsFocused] { nameIsFocused.set(true); }) })
        .background(keyTarget(std::move(keys)));
}

}
