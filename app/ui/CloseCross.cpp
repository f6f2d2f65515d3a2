/*
 * Builds the close button as a small icon inside a larger square, so the area that takes the tap
 * exceeds the drawing. The tap runs the caller's action, or closeModalPopUp when none was given.
 */
#include "app/ui/CloseCross.h"

#include "app/controls/IconView.h"
#include "app/foundation/DeviceFacts.h"
#include "app/ui/CloseModalPopUp.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/decl/Button.h"
#include "platform/decl/Context.h"

namespace orv {

decl::AnyView CloseCross::body(decl::Context&) const
{
    using namespace decl;
    // Chosen while the body is built, so an empty close is never called.
    auto action = close ? close : std::function<void()>(closeModalPopUp);
    return Button(AnyView(IconView { appColor(), SimpleButtonType::cross })
                      .frame(20, 20)
                      .frame(galleryTopMenuHeight, galleryTopMenuHeight),
        action)
        .padding(edgeTrailing, isIpad() ? 20 : 0);
}

}
