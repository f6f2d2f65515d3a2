/*
 * Makes the toolkit's icon view usable in declarative views: each body gathers a colour and a
 * kind, kept as state or read through get(), and hands both to plainIconView(), which creates the
 * hosted icon and updates it.
 */
#include "app/controls/IconView.h"
#include "app/controls/BindingIconView.h"
#include "app/controls/SwiftUIPlainIcon.h"

#include "platform/decl/ViewRepresentable.h"

namespace orv {

decl::AnyView plainIconView(gfx::Color color, SimpleButtonType type)
{
    return decl::ViewRepresentable::of<SwiftUIPlainIcon>([] { return SwiftUIPlainIcon::create(); },
        [color, type](SwiftUIPlainIcon& icon, const decl::EnvironmentValues&) {
            // An icon redraws on every assignment: one described again as it was is left as drawn.
            if (icon.colorToUse() != color)
                icon.setColorToUse(color);
            // Compared apart from the colour, so a change of one costs a single redraw.
            if (icon.simpleButtonType() != type)
                icon.setSimpleButtonType(type);
        });
}

decl::AnyView IconView::body(decl::Context& context) const
{
    auto color = context.state(this->color);
    auto type = context.state(this->type);
    return plainIconView(*color, *type);
}

decl::AnyView BindingIconView::body(decl::Context&) const
{
    return plainIconView(color.get(), type.get());
}

// Follows a changing colour but keeps the kind as state.
decl::AnyView UpdatableIconView::body(decl::Context& context) const
{
    auto type = context.state(this->type);
    return plainIconView(color.get(), *type);
}

}
