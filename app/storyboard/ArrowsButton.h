#pragma once
// ArrowsButton: an icon button that paints the arrows icon in its idle colour.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// Paints in `colorToUse`, so a press shows no change. No tap is reported until a caller assigns a closure.
/// Main thread only.
class ArrowsButton : public SimpleMenuButton {
public:
    static std::shared_ptr<ArrowsButton> create(gfx::Rect frame);

protected:
    explicit ArrowsButton(gfx::Rect frame);
    void layoutSubviews() override { setNeedsDisplay(); }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
