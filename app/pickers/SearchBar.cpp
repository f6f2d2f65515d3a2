#include "app/pickers/SearchBar.h"

#include "app/foundation/DeviceFacts.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/ui/MyFont.h"
#include "app/ui/TextFieldClearButton.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView SearchBar::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto term = settings->searchTermBinding();
    auto field = TextFieldClearButton { term }.body(TextField("SEARCH FOR CAMERA", term))
                     .padding(10)
                     .frame(isIphone6OrSmaller() ? 400 : 500, std::nullopt)
                     .background(gfx::Color::gray().withAlpha(0.2));
    field = titleStyle(field, MyFont::FontSize::small, gfx::Color::white()).cornerRadius(5).padding(10);
    std::vector<AnyView> result;
    if (!settings->searchTerm().empty()) {
        result.push_back(titleStyle(Text(std::to_string(settings->searchResults().size()) + " found"),
            MyFont::FontSize::regular, gfx::Color::gray()));
    }
    result.push_back(Spacer());
    return HStack(VerticalAlignment::center, 4,
        {
            HStack(VerticalAlignment::center, 0, { Spacer() }),
            field,
            HStack(VerticalAlignment::center, 0, std::move(result)),
        });
}

}
