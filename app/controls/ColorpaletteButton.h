#pragma once
// ColorpaletteButton: a round button showing a colour wheel on black.

#include "app/controls/SimpleMenuButton.h"

namespace ui {
class ImageView;
}

namespace orv {

/// Draws no icon; a child image view shows the wheel in a square as high as the button. A press dims the whole
/// button to half opacity. Main thread only.
class ColorpaletteButton : public SimpleMenuButton {
public:
    static std::shared_ptr<ColorpaletteButton> create(gfx::Rect frame);
    static std::shared_ptr<ColorpaletteButton> create(gfx::Rect frame, std::function<void()> closure);

    const std::shared_ptr<ui::ImageView>& wheelView() const { return m_wheel; }

    void touchDownEffects() override { setAlpha(0.5); }
    void touchUpEffects() override { setAlpha(1.0); }

protected:
    explicit ColorpaletteButton(gfx::Rect frame);
    void draw(gfx::GraphicsContext&, gfx::Rect) override { }

private:
    std::shared_ptr<ui::ImageView> m_wheel;
};

}
