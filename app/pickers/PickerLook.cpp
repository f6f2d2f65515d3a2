/*
 * Holds the drawing code shared by the picker's screens, and turns a record's address into a row
 * identity.
 */
#include "app/pickers/PickerLook.h"

#include "app/controls/IconView.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Focus.h"

namespace orv {

decl::ViewId objectId(const store::Object& object)
{
    // Identity is the address, not the contents: two records with equal fields stay two rows, and
    // a record loaded again as a new object counts as a new row.
    return decl::ViewId(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object)));
}

decl::AnyView clearableField(
    const std::string& placeholder, decl::Binding<std::string> text, double width, decl::Binding<bool> focus)
{
    using namespace decl;
    // The order of the modifiers matters: padding inside the frame, then the grey behind both.
    // With a width of 400 the box is 400 wide, its content gets 380, and the outer padding added
    // last makes 420.
    auto field = TextFieldClearButton { text }
                     .body(TextField(placeholder, text))
                     .padding(10)
                     .frame(width, std::nullopt)
                     .background(gfx::Color::gray().withAlpha(0.2));
    return titleStyle(field, MyFont::FontSize::small, gfx::Color::white())
        .cornerRadius(5)
        .submitLabel(SubmitLabel::done)
        .focused(std::move(focus))
        .padding(10);
}

decl::AnyView trashSymbol(double size)
{
    return decl::AnyView(IconView { systemRed, SimpleButtonType::deleteButton }).frame(size, size);
}

}
