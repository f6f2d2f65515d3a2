#pragma once
// The program's standard caption label as the location views make it (private to app/location).

#include "platform/graphics/Rect.h"

#include <memory>

namespace ui {
class Label;
}

namespace orv {

/// One line of centred text in the default face at the size, in the label grey (white) in this program and black in the
/// other app's look, on a clear background. Main thread only.
std::shared_ptr<ui::Label> makeStandardLabel(gfx::Rect frame, double fontSize);

}
