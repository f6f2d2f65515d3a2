// Turning the program's face names into fonts.

#include "app/viewkit/AppFonts.h"

#include "app/shell/TextFaces.h"

namespace orv {

gfx::Font uiFont(const shell::TextFace& face)
{
    return gfx::Font::named(face.name, face.pointSize).value_or(gfx::Font::systemFont(face.pointSize));
}

}
