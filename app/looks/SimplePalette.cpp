// SimplePalette: the row of boxes.

#include "app/looks/SimplePalette.h"

#include "app/ui/ViewGeometry.h"

#include <algorithm>

namespace orv {

SimplePalette::SimplePalette(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<SimplePalette> SimplePalette::create(gfx::Rect frame)
{
    return std::shared_ptr<SimplePalette>(new SimplePalette(frame));
}

// The frame's width is replaced once there is a box; without colours it stays. With a height of
// 50, a margin of 5 and three colours the side is 40, the boxes start at 5, 45 and 85, and the
// strip is 130 wide.
std::shared_ptr<SimplePalette> SimplePalette::create(gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin)
{
    auto strip = create(frame);
    strip->setBackgroundColor(gfx::Color::white());
    // A margin of half the height or more leaves the boxes no area.
    double side = std::max(0.0, height(*strip) - 2 * margin);
    for (size_t i = 0; i < colors.size(); ++i) {
        auto box = ui::View::create({ 0, 0, side, side });
        box->setBackgroundColor(colors[i]);
        setX(*box, double(i) * side + margin);
        setY(*box, margin);
        strip->addSubview(box);
        strip->m_boxes.push_back(box);
        setWidth(*strip, rightX(*box) + margin);
    }
    return strip;
}

}
