/*
 * Lays out one form row whose label box has a fixed width and whose field writes straight into the
 * caller's binding.
 */
#include "app/pickers/FloatInputSegment.h"

#include "app/controls/TextFieldClearButton.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView FloatInputSegment::body(decl::Context& context) const
{
    using namespace decl;
    // One text serves as both the label and the field's placeholder, so the two agree.
    auto label = context.state(title);
    auto field = TextFieldClearButton { textToEdit }
                     .body(TextField(label.get(), textToEdit))
                     .padding(10)
                     .frame({ .minWidth = 300, .maxWidth = 600 })
                     .background(gfx::Color::black().withAlpha(0.2))
                     .cornerRadius(5);
    // Rows given the same `leftWidth` have their fields start at the same distance from the left,
    // which keeps a stacked form aligned.
    return HStack(VerticalAlignment::center, std::nullopt,
        {
            titleStyle(Text(label.get()), MyFont::FontSize::title, gfx::Color::gray(), true)
                .frame(leftWidth, 30, Alignment::trailing),
            Spacer().frame(50, std::nullopt),
            titleStyle(field, MyFont::FontSize::regular, gfx::Color::gray()),
            Spacer(),
        })
        .frame(std::nullopt, 60);
}

}
