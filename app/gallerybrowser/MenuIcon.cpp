/*
 * Feeds BindingIconView from constant bindings, so a change arrives through a new call with new
 * values.
 */
#include "app/gallerybrowser/MenuIcon.h"

#include "app/ui/BindingIconView.h"

namespace orv {

decl::AnyView menuIcon(gfx::Color color, SimpleButtonType type)
{
    return BindingIconView { decl::Binding<gfx::Color>::constant(color), decl::Binding<SimpleButtonType>::constant(type) };
}

}
