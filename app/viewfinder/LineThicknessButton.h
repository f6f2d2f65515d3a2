#pragma once
// LineThicknessButton: an option-panel button that shows one line width as a short horizontal line of that width.

#include "app/controls/SimpleMenuButton.h"

namespace orv {

/// Draws no icon: a line from 5 points in to 10 points before the right edge at mid-height, in `colorToUse`. A press
/// shows as half alpha. The host decides what a tap does and marks the chosen width by colour. Main thread only.
class LineThicknessButton : public SimpleMenuButton {
public:
    static std::shared_ptr<LineThicknessButton> create(gfx::Rect frame);
    static std::shared_ptr<LineThicknessButton> create(
        gfx::Rect frame, double lineThickness, std::function<void()> closure);

    /// Points.
    double lineThickness() const { return m_lineThickness; }
    void setLineThickness(double);

    void touchDownEffects() override;
    void touchUpEffects() override;

protected:
    explicit LineThicknessButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_lineThickness { 2 };
};

}
