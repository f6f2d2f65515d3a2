// The declarative streaming menu.

#include "app/remote/OrvaneRemoteMenu.h"

#include "app/controls/RoundedButton.h"
#include "app/ui/CloseCross.h"
#include "app/ui/MainBarViewWithTopMenuBar.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"

#include "platform/decl/Context.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

// Composes the menu from a header and a main body and hands both to the bar view that frames them.
decl::AnyView OrvaneRemoteMenu::body(decl::Context& context) const
{
    using namespace decl;
    // Registers the flag with the context; the cast to void only keeps the unused result from
    // raising a warning.
    auto showHelpState = context.state(showHelp);
    (void)showHelpState;
    auto regular = MyFont::FontSize::regular;
    // Title and cross are layered instead of sharing one row, so the cross takes no width from the
    // title.
    auto header = ZStack({
        titleStyle(Text("ORVANE STREAM"), regular),
        HStack({ Spacer(), AnyView(CloseCross {}) }),
    });
    auto mainBody = VStack({
        VStack({ HStack({
            titleStyle(Text("Share your screen with nearby crew members:"), regular),
            AnyView(RoundedButtonFixedWidth { "SHARE STREAM", galleryAppColor(), false, 200, [] {} }),
        }) }),
        HStack(VerticalAlignment::center, 20, {}),
        Spacer(),
    });
    return ZStack({ AnyView(MainBarViewWithTopMenuBar { header, mainBody }) });
}

}
