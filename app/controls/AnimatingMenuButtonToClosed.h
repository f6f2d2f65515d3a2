#pragma once
// AnimatingMenuButtonToClosed: a round menu button whose three strokes fold into an X and back.

#include "app/controls/StrokeGlyphButton.h"

namespace orv {

/// Three strokes half the button wide and 3 points high, `spacing` above and below the centre. `toggleMenu()`
/// folds them into an X or back; `isMenu` says which way the next toggle goes and changes as soon as a fold
/// starts. White strokes on white until a caller picks colours. Main thread only.
class AnimatingMenuButtonToClosed : public StrokeGlyphButton {
public:
    static std::shared_ptr<AnimatingMenuButtonToClosed> create(gfx::Rect frame);

    const std::shared_ptr<ui::View>& topLine() const { return m_topLine; }
    const std::shared_ptr<ui::View>& middleLine() const { return m_middleLine; }
    const std::shared_ptr<ui::View>& bottomLine() const { return m_bottomLine; }
    /// A sixth of the button's width.
    double spacing() const;
    bool isMenu() const { return m_isMenu; }
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }

    /// A black stroke half the button wide and 3 high, centred horizontally, taking no touches.
    std::shared_ptr<ui::View> addLine();
    void toggleMenu();
    void updateColors() override;
    void animateToClose();
    void animateToMenu();

protected:
    explicit AnimatingMenuButtonToClosed(gfx::Rect frame);

private:
    std::shared_ptr<ui::View> m_topLine;
    std::shared_ptr<ui::View> m_middleLine;
    std::shared_ptr<ui::View> m_bottomLine;
    bool m_isMenu { true };
    double m_animationDuration { 0.4 };
};

}
