#pragma once
// menuIcon: an icon of the gallery's menus whose colour and kind follow every update, and the menus' icon button.

#include "app/viewkit/SimpleButtonType.h"

#include "platform/decl/AnyView.h"
#include "platform/graphics/Color.h"

#include <functional>

namespace orv {

/// The icon in the colour, filling the frame it is given; unlike IconView it takes a new colour or kind at its place
/// on every update, so a lit icon follows the gallery's state. Main thread only.
decl::AnyView menuIcon(gfx::Color color, SimpleButtonType type);
/// A plain button framed 40 by 40 points whose label is the icon, `iconSide` points square, in the middle.
decl::AnyView menuIconButton(
    gfx::Color color, SimpleButtonType type, std::function<void()> action, double iconSide = 40);

}
