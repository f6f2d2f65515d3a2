#pragma once
// The graphics font of one of the program's text faces.

#include "platform/graphics/Font.h"

namespace shell {
struct TextFace;
}

namespace orv {

/// The font the face names at its size; the system font at that size when no installed font serves the name.
gfx::Font uiFont(const shell::TextFace&);

}
