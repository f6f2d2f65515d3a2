#pragma once
// Sending a message to a drawing of the art library by class and selector, as the icon controls do.

#include "app/art/DrawingRegistry.h"

#include <string_view>

namespace orv {

/// Runs the drawing in the current graphics context; a drawing not yet in the registry paints nothing and is named
/// once on the console. Main thread only.
void drawArt(std::string_view className, std::string_view selector, const DrawingArguments&);

}
