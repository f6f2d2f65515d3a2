#pragma once
// ColorSwatches: the colour sampler's round magnifier, a grid of cells showing the pixels around the dropper.

#include "platform/ui/View.h"

#include <optional>
#include <vector>

namespace orv {

/// `numberColumnsAndRows` + 1 cells a side, stored column by column; the centre cell is outlined in white. Main
/// thread only.
class ColorSwatches : public ui::View {
public:
    static std::shared_ptr<ColorSwatches> create(gfx::Rect frame);

    const std::vector<std::shared_ptr<ui::View>>& grid() const { return m_grid; }
    /// Read when the grid is built; a later change does not rebuild it.
    double numberColumnsAndRows() const { return m_numberColumnsAndRows; }
    const std::optional<std::vector<gfx::Color>>& colors() const { return m_colors; }
    /// Paints entry i into cell i; cells past the list keep their colour, entries past the grid are dropped.
    void setColors(std::optional<std::vector<gfx::Color>>);

private:
    explicit ColorSwatches(gfx::Rect frame);
    std::vector<std::shared_ptr<ui::View>> m_grid;
    double m_numberColumnsAndRows { 4 };
    std::optional<std::vector<gfx::Color>> m_colors;
};

}
