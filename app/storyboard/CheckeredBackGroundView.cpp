// CheckeredBackGroundView: the squares of different row and column parity, painted grey.

#include "app/storyboard/CheckeredBackGroundView.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace orv {

// Paints a checkerboard by filling only the squares whose row and column differ in parity, leaving
// the background to show as the others. Changing the size or opacity asks for a repaint, which
// reads both values again.
CheckeredBackGroundView::CheckeredBackGroundView(gfx::Rect frame, double squareSize)
    : View(frame)
    , m_squareSize(squareSize)
{
    setBackgroundColor(gfx::Color::white().withAlpha(m_opacity));
}

std::shared_ptr<CheckeredBackGroundView> CheckeredBackGroundView::create(gfx::Rect frame, double squareSize)
{
    return std::shared_ptr<CheckeredBackGroundView>(new CheckeredBackGroundView(frame, squareSize));
}

void CheckeredBackGroundView::setSquareSize(double size)
{
    m_squareSize = size;
    setNeedsDisplay();
}

void CheckeredBackGroundView::setOpacity(double opacity)
{
    m_opacity = opacity;
    setNeedsDisplay();
}

void CheckeredBackGroundView::drawCheckers(gfx::GraphicsContext& context) const
{
    double s = m_squareSize;
    // A size of zero or less paints nothing; it would otherwise divide by zero or break the loop
    // bounds.
    if (s <= 0)
        return;
    double w = bounds().width();
    double h = bounds().height();
    context.setFillColor(colorByChangingAlphaTo(gfx::Color::lightGray(), m_opacity));
    // The floor includes the partly visible last square: at height 12 and size 5 the rows run to
    // 2, covering 10 to 15. Row and column -1 lie outside the bounds.
    for (double row = -1; row <= std::floor(h / s); ++row) {
        for (double column = -1; column <= std::floor(w / s); ++column) {
            bool paint = (isOdd(row) && isEven(column)) || (isEven(row) && isOdd(column));
            if (paint)
                context.fillRect({ column * s, row * s, s, s });
        }
    }
}

void CheckeredBackGroundView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    drawCheckers(context);
}

}
