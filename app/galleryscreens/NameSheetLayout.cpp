// The shared layout of the name sheets.

#include "app/galleryscreens/NameSheetLayout.h"

#include "app/galleryscreens/FocusedTextField.h"
#include "app/galleryviews/BrowserLook.h"

#include "app/controls/TextFieldClearButton.h"

#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

// The field and its clear button work on the same `text` binding, so the clear button empties the
// very string that the sheet saves.
decl::AnyView nameSheetField(
    const std::string& placeholder, decl::Binding<std::string> text, decl::Binding<bool> focused)
{
    decl::AnyView field
        = decl::AnyView(FocusedTextField { placeholder, text, focused }).foregroundColor(sheetTextColor());
    return TextFieldClearButton { text }
        .body(field)
        .padding(10)
        .frame(decl::FrameBounds { .minWidth = 300, .maxWidth = 600 })
        .background(gfx::Color::gray().withAlpha(0.2))
        .cornerRadius(5);
}

// The pointer to member lets one closer serve sheets with different flags, such as `newProject`
// and `newFolder`. The returned closure holds the settings weakly; if they are gone it still drops
// the focus and skips the flag.
std::function<void()> sheetCloser(
    std::weak_ptr<GallerySettings> weak, decl::State<bool> focused, decl::Announced<bool> GallerySettings::*flag)
{
    return [weak, focused, flag] {
        focused.set(false);
        if (auto settings = weak.lock())
            closeSheetLater(settings, flag);
    };
}

decl::AnyView sheetHeading(const std::string& text)
{
    return decl::Text(text).foregroundColor(sheetTextColor());
}

decl::AnyView nameSheetLayout(const std::string& heading, decl::AnyView field, decl::AnyView buttons)
{
    // Stack spacing is zero so that the spacers alone set the gaps and divide the free height
    // among them.
    decl::AnyView column = decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::Spacer(), sheetHeading(heading), decl::Spacer(), field, decl::Spacer(), buttons, decl::Spacer() });
    return decl::ZStack({ decl::AnyView(decl::Rectangle().fill(galleryOffWhite())).ignoresSafeArea(), column })
        .background(decl::AnyView(decl::Rectangle().fill(mainViewBack())).ignoresSafeArea());
}

}
