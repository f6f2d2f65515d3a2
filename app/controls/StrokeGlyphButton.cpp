// The stroke buttons' colours.

#include "app/controls/StrokeGlyphButton.h"

#include "app/foundation/ColorConversions.h"

namespace orv {

StrokeGlyphButton::StrokeGlyphButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

// With none, the current and highlight colours stay as they were, and the strokes are still
// refreshed.
void StrokeGlyphButton::setColorToUse(std::optional<gfx::Color> color)
{
    SimpleMenuButton::setColorToUse(color);
    if (color) {
        setCurrentColor(*color);
        setHighlightColor(colorByChangingAlphaTo(*color, 0.5));
    }
    updateColors();
}

void StrokeGlyphButton::touchDownEffects()
{
    if (highlightColor())
        setCurrentColor(*highlightColor());
    // Comes last because the strokes take `currentColor`, which must already hold the highlight.
    updateColors();
}

void StrokeGlyphButton::touchUpEffects()
{
    if (colorToUse())
        setCurrentColor(*colorToUse());
    updateColors();
}

}
