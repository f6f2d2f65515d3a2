/*
 * Shows a cross that, a set delay after appearing, turns to 90 degrees and becomes opaque, and
 * runs the close action when tapped. Angle and opacity live in the context's state, which the
 * delayed step changes.
 */
#include "app/galleryviews/RotatingCloseButton.h"

#include "app/controls/IconView.h"
#include "app/foundation/Dispatch.h"
#include "app/galleryviews/AnimationType.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Button.h"
#include "platform/ui/ViewController.h"

namespace orv {

decl::AnyView RotatingCloseButton::body(decl::Context& context) const
{
    auto turned = context.state(rotation);
    auto shown = context.state(opacity);
    // Copied so that the button's closure does not depend on this view value.
    auto action = closeAction;
    return decl::Button(decl::AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(30, 30),
        [action] {
            if (action)
                action();
        })
        .frame(galleryTopMenuHeight, galleryTopMenuHeight)
        .rotationEffect(decl::Angle::degrees(*turned))
        .opacity(*shown)
        .animation(animation(AnimationType::lowEaseOutDuration, 1), *turned)
        .onAppear([turned, shown] {
            delay(appearanceDelaySeconds, [turned, shown] {
                // The angle is animated by the modifier keyed to it above, the opacity by
                // withAnimation.
                turned.set(90);
                decl::withAnimation([&] { shown.set(1); });
            });
        });
}

}
