/*
 * Lays one square box per colour from left to right inside the constructor, then fits the strip's
 * own width to them.
 */
#include "app/export/SimplePalette.h"

#include "app/viewkit/ViewGeometry.h"

namespace orv {

std::shared_ptr<SimplePalette> SimplePalette::create(
    gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin)
{
    return std::shared_ptr<SimplePalette>(new SimplePalette(frame, colors, margin));
}

SimplePalette::SimplePalette(gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin)
    : View(frame)
{
    setBackgroundColor(gfx::Color::white());
    double side = frame.height() - 2 * margin;
    for (size_t i = 0; i < colors.size(); ++i) {
        // With a height of 100 and a margin of 10 the side is 80: boxes start at 10, 90 and 170
        // with no gap between, and the width ends at 260.
        auto box = ui::View::create({ static_cast<double>(i) * side + margin, margin, side, side });
        box->setBackgroundColor(colors[i]);
        addSubview(box);
        setWidth(*this, rightX(*box) + margin);
    }
}

}
