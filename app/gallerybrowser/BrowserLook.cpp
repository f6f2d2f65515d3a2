// The project browser's shared look and the closing step of its sheets.

#include "app/gallerybrowser/BrowserLook.h"

#include "app/foundation/Dispatch.h"
#include "app/foundation/DeviceFacts.h"
#include "app/ui/IconView.h"
#include "app/ui/Palette.h"

#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/store/Object.h"

#include <cstdint>

namespace orv {

namespace {
// Never instantiated: its type alone identifies the cross's body.
struct CloseCrossTag { };
}

const gfx::Color& browserPanelBack()
{
    return universalGreyBack();
}

const gfx::Color& browserListGrey()
{
    return darkerGrayBack();
}

decl::AnyView browserCloseCross(std::function<void()> close)
{
    // Wrapped in a body because the default action comes from the environment, which is at hand
    // only through a context.
    return decl::Body([close](decl::Context& context) {
        auto dismiss = context.environment<decl::DismissKey>();
        auto action = close ? close : std::function<void()>([dismiss] { dismiss(); });
        decl::AnyView icon = decl::AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(20, 20);
        // The button's frame is 40 points square around a 20-point icon, which leaves room around
        // the drawn cross.
        return decl::Button(icon.frame(browserBarHeight, browserBarHeight), action)
            .padding(decl::edgeTrailing, isIphone() ? 0 : 20);
    }, typeid(CloseCrossTag));
}

decl::AnyView browserPage(decl::AnyView menuBar, decl::AnyView content)
{
    decl::AnyView front = decl::VStack(decl::HorizontalAlignment::center, 0,
        { menuBar.frame(std::nullopt, browserBarHeight),
            content.frame(decl::FrameBounds { .maxWidth = decl::infinity, .maxHeight = decl::infinity }) });
    // Repeats the front's split, with the same bar height and no spacing, to put the darker band
    // behind the bar. Only this layer ignores the safe areas, so the greys reach the edges while
    // bar and content stay inside.
    decl::AnyView back = decl::VStack(decl::HorizontalAlignment::center, 0,
        { decl::AnyView(decl::Rectangle().fill(browserListGrey())).frame(std::nullopt, browserBarHeight),
            decl::Rectangle().fill(browserPanelBack()) })
                             .ignoresSafeArea();
    return front.background(back);
}

decl::ViewId rowId(const store::Object& object)
{
    // The address identifies the row only while the object lives, as a later object may get the
    // same one. The list has to keep its objects alive while it uses these ids.
    return decl::ViewId(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&object)));
}

// The flag is a pointer to member, so one function serves any of the boolean sheet flags. The
// settings are held weakly during the delay: a pending close doesn't keep them alive and does
// nothing once they have gone.
void closeSheetLater(const std::shared_ptr<GallerySettings>& settings, decl::Announced<bool> GallerySettings::*flag)
{
    std::weak_ptr<GallerySettings> weak = settings;
    delay(sheetCloseDelaySeconds, [weak, flag] {
        if (auto strong = weak.lock())
            decl::withAnimation([&] { ((*strong).*flag) = false; });
    });
}

}
