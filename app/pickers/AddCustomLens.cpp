/*
 * Builds a card over a dimmed backdrop, holding two text fields, an explanatory note and two
 * buttons. The typed texts live in the shared picker settings, not in this view: the fields write
 * them through bindings, so the add button can call the settings without passing anything. Both
 * buttons end by clearing the settings' flag for this panel.
 */
#include "app/pickers/AddCustomLens.h"

#include "app/foundation/StringLayout.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Focus.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

decl::AnyView AddCustomLens::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    decl::FocusState markedIsFocussed = context.focusState();
    // The third phrase is also part of the second, but it stands alone in the text's second
    // sentence and needs an entry of its own to be marked there.
    auto explanation = hilightWords(
        "The Marked Focal Length of a lens will always be a bit different to the Actual or Real Focal Length of a "
        "lens. You can thefore increase the accuracy in Orvane by conducting tests and entering the Real Focal "
        "Length data here. If not, you can just ignore it.",
        { "Marked Focal Length", "Actual or Real Focal Length", "Real Focal Length" },
        MyFont { MyFont::FontSize::small }.font(), MyFont { MyFont::FontSize::small, gfx::Color::white(), true }.font(),
        gfx::Color::white(), gfx::Color::gray());
    auto button = [](const char* title, gfx::Color color, std::function<void()> action) {
        return Button(titleStyle(Text(title), MyFont::FontSize::regular, color).frame(250, 40), std::move(action));
    };
    // The order of the modifiers sets the size: content up to 500 wide, then 20 of padding on each
    // side, so at most 540. The background follows the padding and therefore covers it too.
    auto card = VStack({
                           HStack({
                                      clearableField("MARKED FOCAL LENGTH", settings->markedLengthBinding(), 200,
                                          markedIsFocussed.binding()),
                                      clearableField("REAL FOCAL LENGTH", settings->actualLengthBinding(), 200,
                                          markedIsFocussed.binding()),
                                  })
                               .keyboardType(KeyboardType::decimalPad),
                           Text(explanation),
                           HStack({
                               button("Add Custom Focal Length", galleryAppColor(),
                                   [settings] {
                                       settings->addNewCustomLens();
                                       settings->setAddCustomLens(false);
                                   }),
                               button("Cancel", gfx::Color::gray(), [settings] { settings->setAddCustomLens(false); }),
                           }),
                       })
                    .frame({ .maxWidth = 500 })
                    .padding(20)
                    .background(mainViewBack())
                    .cornerRadius(10);
    // The backdrop's empty tap handler takes the taps that miss the card, so that they do not
    // reach the picker underneath. The card comes last in order to lie on top.
    return ZStack({
        ColorView(gfx::Color::black().withAlpha(0.6)).ignoresSafeArea().onTapGesture([] {}),
        card,
    });
}

}
