#pragma once
// AnimatingCloseButtonFromNothing: the round close button whose cross grows out of nothing.

#include "app/controls/StrokeGlyphButton.h"

namespace orv {

/// Half a second after it is made, a stroke grows from the centre to 22 points and splits into two strokes that
/// spring apart into an X. The strokes are views coloured `currentColor`; no icon is drawn. Made with a frame at the
/// origin, it moves itself up by half its height (its bottom edge at the strokes' y); creators place it afterwards.
/// Main thread only.
class AnimatingCloseButtonFromNothing : public StrokeGlyphButton {
public:
    static std::shared_ptr<AnimatingCloseButtonFromNothing> create(gfx::Rect frame);

    const std::shared_ptr<ui::View>& middle() const { return m_middle; }
    const std::shared_ptr<ui::View>& bottomLine() const { return m_bottomLine; }

    /// The other app's look: clear background, black strokes.
    void dravonColors();
    void updateColors() override;
    /// The stroke grows to full width, then both strokes spring to ±45°.
    void animateToClosed();
    /// The strokes spring back flat, then the stroke shrinks to the centre and the second one hides.
    void animateToOpen();

    static constexpr double appearanceDelaySeconds = 0.5;

protected:
    explicit AnimatingCloseButtonFromNothing(gfx::Rect frame);

private:
    std::shared_ptr<ui::View> m_middle;
    std::shared_ptr<ui::View> m_bottomLine;
};

}
