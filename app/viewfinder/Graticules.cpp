/*
 * Turns a height into a list of ticks and strokes each as a horizontal line centred in the view.
 * ticks() depends on the height alone, and draw() calls it afresh on each pass.
 */
#include "app/viewfinder/Graticules.h"

#include "platform/graphics/GraphicsContext.h"

namespace orv {

std::shared_ptr<Graticules> Graticules::create(gfx::Rect frame)
{
    std::shared_ptr<Graticules> view(new Graticules(frame));
    view->setBackgroundColor(gfx::Color::clear());
    view->setNeedsDisplay();
    return view;
}

Graticules::Graticules(gfx::Rect frame)
    : ui::View(frame)
{
}

std::vector<Graticules::Tick> Graticules::ticks(double height)
{
    std::vector<Tick> result;
    // Forty steps make forty-one ticks: a height of 400 gives a step of 10 and puts the middle
    // tick at 201.
    double step = height / 40;
    for (int i = 0; i <= 40; ++i) {
        Tick tick;
        tick.y = step * i + 1;
        // The order of these rules matters, as later ones override earlier ones. Tick 20 is also a
        // multiple of 5, and so are 0, 5, 35 and 40, which must end up as dots; 10 and 30 still
        // count as in range.
        tick.length = i % 5 == 0 ? 20 : 10;
        if (i == 20) {
            tick.length = 40;
            tick.lineWidth = 2;
        }
        if (i < 10 || i > 30) {
            tick.length = 2;
            tick.lineWidth = 1;
            tick.inRange = false;
        }
        result.push_back(tick);
    }
    return result;
}

void Graticules::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double middle = bounds().width() / 2;
    for (const Tick& tick : ticks(bounds().height())) {
        gfx::BezierPath line;
        line.moveTo({ middle - tick.length / 2, tick.y });
        line.lineTo({ middle + tick.length / 2, tick.y });
        line.setLineWidth(tick.lineWidth);
        context.setStrokeColor(tick.inRange ? gfx::Color::white() : gfx::Color::darkGray());
        context.strokePath(line);
    }
}

}
