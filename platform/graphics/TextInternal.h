#pragma once
// Pango helpers shared by the font and text sources of this library.

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"

#include <pango/pangocairo.h>

namespace gfx {

/// A new description the caller frees.
PangoFontDescription* pangoFontDescription(const Font&);
/// A per-thread context in user space for measuring and drawing, with hinting of metrics off so sizes do not depend
/// on the target.
PangoContext* measuringPangoContext();
/// A new layout of the text on the context, `width` in points (0 or less: unlimited); `alpha` scales every colour.
PangoLayout* makeLayout(PangoContext*, const AttributedString&, double width, double height, double alpha);

}
