// FCColorSwatchView: the swatch's look.

#include "app/storyboard/FCColorSwatchView.h"

#include "app/viewkit/Palette.h"

namespace orv {

// Shows one colour as the background of a rounded, edged view. Creation stores the accent colour
// and then applies the look; later changes go through setColor, which refills the background.
gfx::Color colorPickerEdgeColor()
{
    return gfx::Color::rgba(0.9, 0.9, 0.9, 0.8);
}

FCColorSwatchView::FCColorSwatchView(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<FCColorSwatchView> FCColorSwatchView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<FCColorSwatchView>(new FCColorSwatchView(frame));
    view->m_color = appColor();
    // Must follow the colour's assignment, since it fills the background from m_color.
    view->setupLayers();
    return view;
}

void FCColorSwatchView::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    setBackgroundColor(color);
    setNeedsDisplay();
}

void FCColorSwatchView::setupLayers()
{
    setBackgroundColor(m_color);
    setCornerRadius(7);
    setBorderWidth(2);
    setBorderColor(colorPickerEdgeColor());
}

}
