#pragma once
// GradientView: a view that paints an axial gradient between two points given in unit coordinates of its bounds.

#include "platform/ui/View.h"

#include <vector>

namespace ui {

/// Colours are spread evenly unless `locations` holds one fraction per colour. Nothing is painted beyond the end
/// points. The default runs from the top middle (0.5, 0) to the bottom middle (0.5, 1). Main thread only.
class GradientView : public View {
public:
    static std::shared_ptr<GradientView> create(gfx::Rect frame = {});

    const std::vector<gfx::Color>& colors() const { return m_colors; }
    void setColors(std::vector<gfx::Color>);
    const std::vector<double>& locations() const { return m_locations; }
    void setLocations(std::vector<double>);
    gfx::Point startPoint() const { return m_start; }
    void setStartPoint(gfx::Point);
    gfx::Point endPoint() const { return m_end; }
    void setEndPoint(gfx::Point);

protected:
    explicit GradientView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::vector<gfx::Color> m_colors;
    std::vector<double> m_locations;
    gfx::Point m_start { 0.5, 0 };
    gfx::Point m_end { 0.5, 1 };
};

}
