#pragma once
// menuIcon: an icon of the gallery's menus whose colour and kind follow every update, for icons that light up.

#include "app/ui/SimpleButtonType.h"

#include "platform/decl/AnyView.h"
#include "platform/graphics/Color.h"

namespace orv {

/// The icon in the colour, filling the frame it is given; unlike IconView it takes a new colour or kind at its place
/// on every update, so a lit icon follows the gallery's state. Main thread only.
decl::AnyView menuIcon(gfx::Color color, SimpleButtonType type);

}
