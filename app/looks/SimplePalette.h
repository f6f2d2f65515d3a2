#pragma once
// SimplePalette: the printed palette, a row of touching square boxes on a white ground.

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

/// Boxes as high as the strip less twice the margin, side by side; the strip ends a margin after the last box.
/// Main thread only.
class SimplePalette : public ui::View {
public:
    static constexpr double spacing = 0;

    static std::shared_ptr<SimplePalette> create(gfx::Rect frame);
    static std::shared_ptr<SimplePalette> create(gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin = 0);

    const std::vector<std::shared_ptr<ui::View>>& boxes() const { return m_boxes; }

private:
    explicit SimplePalette(gfx::Rect frame);
    std::vector<std::shared_ptr<ui::View>> m_boxes;
};

}
