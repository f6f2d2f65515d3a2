#include "app/ui/MyView.h"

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

}
