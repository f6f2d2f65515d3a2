#pragma once
// BrushButton: a button that looks like a drawing style: an icon for the pens, a drawn shape for the others.

#include "app/controls/SimpleMenuButton.h"
#include "app/storyboard/Canvas.h"

#include <optional>

namespace orv {

/// Rectangles are 1.3 times as wide as high, circles round, filled styles filled and outlined styles ringed in
/// the button's current colour; the pencil and the eraser paint their icon. Main thread only.
class BrushButton : public SimpleMenuButton {
public:
    static std::shared_ptr<BrushButton> create(double width, Canvas::DrawingStyle type);

    const std::optional<Canvas::DrawingStyle>& brushType() const { return m_brushType; }
    /// Every assignment reshapes the button.
    void setBrushType(std::optional<Canvas::DrawingStyle>);
    /// Reshapes and recolours the button for its style; without a style it stays as it is.
    void updateForType();

protected:
    explicit BrushButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<Canvas::DrawingStyle> m_brushType { Canvas::DrawingStyle::pencil };
};

}
