// ColorSwatches: the circular grid and its painting.

#include "app/looks/ColorSwatches.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

ColorSwatches::ColorSwatches(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<ColorSwatches> ColorSwatches::create(gfx::Rect frame)
{
    auto swatches = std::shared_ptr<ColorSwatches>(new ColorSwatches(frame));
    makeCircle(*swatches);
    swatches->setBorderColor(gfx::Color::white());
    swatches->setBorderWidth(3);
    // The extra cell turns an even number into an odd count, so that one cell lies exactly in the
    // middle: 4 gives 5 cells a side and a middle index of 2.
    int cells = int(swatches->m_numberColumnsAndRows) + 1;
    // The cell size comes from the width alone, so the grid fills the view only if the frame is
    // square.
    double s = swatches->bounds().width() / cells;
    int middle = int(swatches->m_numberColumnsAndRows / 2);
    // Columns are the outer loop, so cell (c, r) has index c * 5 + r at the default size and the
    // centre is cell 12. setColors() paints by that index, so its list must run down each column
    // in turn.
    for (int c = 0; c < cells; ++c) {
        for (int r = 0; r < cells; ++r) {
            auto cell = ui::View::create({ c * s, r * s, s, s });
            if (c == middle && r == middle) {
                cell->setBorderColor(gfx::Color::white());
                cell->setBorderWidth(1);
            } else {
                cell->setBorderColor(colorByChangingAlphaTo(gfx::Color::lightGray(), 0.2));
                cell->setBorderWidth(0.5);
            }
            cell->setUserInteractionEnabled(false);
            swatches->addSubview(cell);
            swatches->m_grid.push_back(cell);
        }
    }
    return swatches;
}

void ColorSwatches::setColors(std::optional<std::vector<gfx::Color>> colors)
{
    m_colors = std::move(colors);
    // Clearing the list repaints nothing; the cells keep the colours they last had.
    if (!m_colors)
        return;
    for (size_t i = 0; i < m_colors->size() && i < m_grid.size(); ++i)
        m_grid[i]->setBackgroundColor((*m_colors)[i]);
}

}
