/*
 * Turns stored colours, fractions and unit end points into an axial gradient at draw time. The
 * setters only store a value and ask for a redraw, so they can be called in any order; draw alone
 * decides how the two lists fit together.
 */
#include "platform/ui/GradientView.h"

#include "platform/graphics/GraphicsContext.h"

namespace ui {

std::shared_ptr<GradientView> GradientView::create(gfx::Rect frame)
{
    return std::shared_ptr<GradientView>(new GradientView(frame));
}

GradientView::GradientView(gfx::Rect frame)
    : View(frame)
{
}

void GradientView::setColors(std::vector<gfx::Color> colors)
{
    m_colors = std::move(colors);
    setNeedsDisplay();
}

void GradientView::setLocations(std::vector<double> locations)
{
    m_locations = std::move(locations);
    setNeedsDisplay();
}

void GradientView::setStartPoint(gfx::Point point)
{
    m_start = point;
    setNeedsDisplay();
}

void GradientView::setEndPoint(gfx::Point point)
{
    m_end = point;
    setNeedsDisplay();
}

void GradientView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    if (m_colors.empty())
        return;
    std::vector<gfx::GradientStop> stops;
    // Fractions of another count are ignored as a whole: three colours then land at 0, 0.5 and 1.
    // A lone colour gets 0, which avoids dividing by zero.
    bool located = m_locations.size() == m_colors.size();
    for (size_t i = 0; i < m_colors.size(); ++i) {
        double location
            = located ? m_locations[i] : (m_colors.size() > 1 ? double(i) / double(m_colors.size() - 1) : 0);
        stops.push_back({ m_colors[i], location });
    }
    // A lone colour is repeated at 1, so it paints flat between the end points.
    if (stops.size() == 1)
        stops.push_back({ m_colors[0], 1 });
    gfx::Rect b = bounds();
    auto place = [&](gfx::Point unit) {
        return gfx::Point { b.minX() + unit.x * b.width(), b.minY() + unit.y * b.height() };
    };
    context.drawLinearGradient(stops, place(m_start), place(m_end), gfx::gradientDrawsNone);
}

}
