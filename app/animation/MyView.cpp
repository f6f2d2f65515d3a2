/*
 * Provides a view that passes its animated number on to a closure, a thin separator line, and a
 * function that splits a pinch into two axis scales. The views are made through their create
 * functions because their constructors are protected.
 */
#include "app/animation/MyView.h"

#include "platform/ui/GestureRecognizer.h"

#include <cmath>

namespace orv {

std::shared_ptr<MyView> MyView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<MyView>(new MyView(frame));
    view->setNeedsDisplay();
    return view;
}

MyView::MyView(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
}

void MyView::displayAnimatedValue(double value)
{
    // Calling an empty std::function would throw, so a cleared closure is tested for first.
    if (changeClosure)
        changeClosure(value);
}

std::shared_ptr<HorizontalSeparatorLine> HorizontalSeparatorLine::create(double width)
{
    return std::shared_ptr<HorizontalSeparatorLine>(new HorizontalSeparatorLine(width));
}

HorizontalSeparatorLine::HorizontalSeparatorLine(double width)
    : View(gfx::Rect(0, 0, width, 1))
{
    setBackgroundColor(gfx::Color::black());
    setUserInteractionEnabled(false);
}

std::optional<AxisScale> scale(const ui::PinchGestureRecognizer& pinch, const ui::View* view)
{
    if (pinch.numberOfTouches() < 2)
        return std::nullopt;
    gfx::Point first = pinch.locationOfTouch(0, view);
    gfx::Point second = pinch.locationOfTouch(1, view);
    double dx = std::fabs(first.x - second.x);
    double dy = std::fabs(first.y - second.y);
    double s = dx + dy;
    // Written as a negation so that a NaN distance is rejected as well as 0, before the divisions
    // below.
    if (!(s > 0))
        return std::nullopt;
    double change = pinch.scale() - 1;
    // With fingers 30 apart across and 10 down, a pinch scale of 1.4 gives 1.3 for x and 1.1 for
    // y.
    return AxisScale { 1 + change * dx / s, 1 + change * dy / s };
}

}
