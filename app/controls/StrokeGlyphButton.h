#pragma once
// StrokeGlyphButton: an icon button whose glyph is made of stroke views instead of a drawing.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// Paints no icon. The strokes take `currentColor`: the press shows the highlight colour, a completed tap the idle
/// colour, and a new idle colour recolours them at once with the highlight at alpha 0.5. Main thread only.
class StrokeGlyphButton : public SimpleMenuButton {
public:
    void setColorToUse(std::optional<gfx::Color>) override;
    void touchDownEffects() override;
    void touchUpEffects() override;
    /// Gives every stroke view `currentColor` as its background.
    virtual void updateColors() = 0;

protected:
    explicit StrokeGlyphButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }
};

}
