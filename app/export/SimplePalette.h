#pragma once
// SimplePalette: a white strip of square colour boxes side by side.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <vector>

namespace orv {

/// Each colour a square of the frame's height less twice the margin, from the left; the strip's width ends one
/// margin after the last box (the frame's width when there are no colours). Main thread only.
class SimplePalette : public ui::View {
public:
    static std::shared_ptr<SimplePalette> create(
        gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin = 0);

protected:
    SimplePalette(gfx::Rect frame, const std::vector<gfx::Color>& colors, double margin);
};

}
