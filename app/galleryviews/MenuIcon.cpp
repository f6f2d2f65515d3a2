/*
 * Builds the gallery menus' icons by wrapping plain values in constant bindings, and puts such an
 * icon inside a button.
 */
#include "app/galleryviews/MenuIcon.h"

#include "app/controls/BindingIconView.h"

#include "platform/decl/Button.h"
#include "platform/decl/Context.h"

namespace orv {

decl::AnyView menuIcon(gfx::Color color, SimpleButtonType type)
{
    return BindingIconView { decl::Binding<gfx::Color>::constant(color),
        decl::Binding<SimpleButtonType>::constant(type) };
}

decl::AnyView menuIconButton(gfx::Color color, SimpleButtonType type, std::function<void()> action, double iconSide)
{
    // The inner frame sizes the icon, the outer one the button: a side of 24 leaves 8 points
    // around it.
    return decl::Button(menuIcon(color, type).frame(iconSide, iconSide), std::move(action)).frame(40, 40);
}

}
