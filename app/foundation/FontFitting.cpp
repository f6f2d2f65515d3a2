// Font fitting by measuring candidate sizes with the graphics layer's text.

#include "app/foundation/FontFitting.h"

#include <algorithm>
#include <cmath>

namespace orv {

double bestFittingFontSize(const std::string& text, const gfx::Rect& in, const gfx::Font& fontDescriptor,
    const std::optional<gfx::TextAttributes>& additionalAttributes)
{
    // A 200 by 40.5 rectangle tries 40.5, 39.5 and so on down to 0.5, so a fractional start keeps
    // its fraction.
    double start = std::min(in.width(), in.height());
    gfx::Rect fitBox { 0, 0, in.width(), in.height() };
    gfx::TextAttributes attributes = additionalAttributes.value_or(gfx::TextAttributes {});
    for (double size = start; size >= 0; size -= 1) {
        attributes.font = fontDescriptor.withSize(size);
        gfx::Rect measured = gfx::AttributedString(text, attributes).boundingRect({ 0, 0 });
        // A text that measures zero both ways is accepted at the first candidate, whatever
        // contains() says of an empty box.
        if (fitBox.contains(measured) || (measured.width() == 0 && measured.height() == 0))
            return size;
    }
    // Reached when no candidate fitted, so the caller still gets a size, but the text may
    // overflow.
    return start;
}

gfx::Font bestFittingFont(const std::string& text, const gfx::Rect& in, const gfx::Font& fontDescriptor,
    const std::optional<gfx::TextAttributes>& additionalAttributes)
{
    return fontDescriptor.withSize(bestFittingFontSize(text, in, fontDescriptor, additionalAttributes));
}

}
