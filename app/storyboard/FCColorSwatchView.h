#pragma once
// FCColorSwatchView: the colour picker's swatch of the picked colour.

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// A rounded swatch (radius 7) with a light two-point edge, filled with its colour. Main thread only.
class FCColorSwatchView : public ui::View {
public:
    /// Starts in the accent colour, as the picker's layout makes it.
    static std::shared_ptr<FCColorSwatchView> create(gfx::Rect frame);

    const std::optional<gfx::Color>& color() const { return m_color; }
    void setColor(std::optional<gfx::Color>);
    void setupLayers();

private:
    explicit FCColorSwatchView(gfx::Rect frame);
    std::optional<gfx::Color> m_color;
};

/// The light edge of the picker's swatch and markers: white level 0.9 at alpha 0.8.
gfx::Color colorPickerEdgeColor();

}
