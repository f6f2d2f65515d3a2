/*
 * Lays out the search field with the count of hits beside it. Typing goes through the settings'
 * binding, and the count is read from the same settings whenever the body is built.
 */
#include "app/pickers/SearchBar.h"

#include "app/foundation/DeviceFacts.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Context.h"
#include "platform/decl/Focus.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView SearchBar::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto term = settings->searchTermBinding();
    decl::FocusState nameIsFocused = context.focusState();
    // The field takes the focus as soon as the bar is on screen, so the keyboard comes up at once.
    auto field = clearableField("SEARCH FOR CAMERA", term, isIphone6OrSmaller() ? 400 : 500, nameIsFocused.binding())
                     .onAppear([nameIsFocused] { nameIsFocused.set(true); });
    std::vector<AnyView> result;
    // The term decides, not the hits: a search that finds nothing shows "0 found", an empty field
    // shows no count.
    if (!settings->searchTerm().empty()) {
        result.push_back(titleStyle(Text(std::to_string(settings->searchResults().size()) + " found"),
            MyFont::FontSize::regular, gfx::Color::gray()));
    }
    result.push_back(Spacer());
    // Both side stacks stretch by a spacer and share the width left over, which keeps the field in
    // the middle whether or not the count is there.
    return HStack(VerticalAlignment::center, 4,
        {
            HStack(VerticalAlignment::center, 0, { Spacer() }),
            field,
            HStack(VerticalAlignment::center, 0, std::move(result)),
        });
}

}
