// The colour-wheel button.

#include "app/controls/ColorpaletteButton.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/ImageView.h"

namespace orv {

ColorpaletteButton::ColorpaletteButton(gfx::Rect frame)
    : SimpleMenuButton(frame)
{
}

std::shared_ptr<ColorpaletteButton> ColorpaletteButton::create(gfx::Rect frame)
{
    std::shared_ptr<ColorpaletteButton> button(new ColorpaletteButton(frame));
    button->prepare();
    const double h = frame.height();
    // The square's side is the height and it starts at the left edge, so it fills the button only
    // when width and height are equal; in a 60 by 40 frame it covers x 0 to 40.
    button->m_wheel = ui::ImageView::create(gfx::Rect { 0, 0, h, h });
    button->m_wheel->setImage(colorWheelOfSize(160, false));
    button->setBackgroundColor(gfx::Color::black());
    button->addSubview(button->m_wheel);
    makeCircle(*button);
    return button;
}

std::shared_ptr<ColorpaletteButton> ColorpaletteButton::create(gfx::Rect frame, std::function<void()> closure)
{
    // The plain overload does all the building; this one only adds the action.
    auto button = create(frame);
    button->setDidTouchUpInside(std::move(closure));
    return button;
}

}
