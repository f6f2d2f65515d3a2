// The slider track drawings: one horizontal gradient inside round ends.

#include "app/controls/TintBarView.h"

#include "app/controls/ColoredBarView.h"
#include "app/controls/DarkToLightBarView.h"
#include "app/controls/WBTintView.h"
#include "app/foundation/ColorConversions.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace orv {

TintBarView::TintBarView(gfx::Rect frame)
    : ui::View(frame)
{
}

void TintBarView::roundEnds()
{
    setCornerRadius(bounds().height() / 2);
    setClipsToBounds(true);
}

std::shared_ptr<TintBarView> TintBarView::create(gfx::Rect frame)
{
    return make<TintBarView>(frame);
}

void TintBarView::draw(
    gfx::GraphicsContext& context, const std::vector<std::string>& colors, const std::vector<double>& positions)
{
    size_t count = std::min(colors.size(), positions.size());
    if (count == 0)
        return;
    std::vector<gfx::GradientStop> stops;
    for (size_t i = 0; i < count; ++i)
        stops.push_back({ colorFromHexString(colors[i], 1), positions[i] });
    // Stops must ascend for the context; the colour at each position is what matters.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.location < b.location; });
    gfx::Rect area = bounds();
    double y = area.midY();
    // The rendered picture keeps the round ends, so the gradient is cut to them here too.
    context.saveState();
    context.clipToPath(gfx::BezierPath::roundedRect(area, cornerRadius()));
    context.drawLinearGradient(stops, { area.maxX(), y }, { area.minX(), y });
    context.restoreState();
}

void TintBarView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    draw(context, { "ae169c", "117b10" }, { 0, 1 });
}

std::shared_ptr<DarkToLightBarView> DarkToLightBarView::create(gfx::Rect frame)
{
    return make<DarkToLightBarView>(frame);
}

void DarkToLightBarView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    draw(context, { "2a2a2a", "ffffff" }, { 1, 0 });
}

std::shared_ptr<WBTintView> WBTintView::create(gfx::Rect frame)
{
    return make<WBTintView>(frame);
}

double WBTintView::pixelPositionForKelvin(double kelvin) const
{
    return (kelvin - 1000) / 9000;
}

void WBTintView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    std::vector<std::string> colors { "07cdff", "a2ecff", "fffcf0", "ffcc00" };
    std::vector<double> positions;
    for (double kelvin : { 3500.0, 5500.0, 6500.0, 8000.0 })
        positions.push_back(pixelPositionForKelvin(kelvin));
    // The colours run warm to cold against rising positions, so amber ends up at the right edge.
    std::reverse(colors.begin(), colors.end());
    draw(context, colors, positions);
}

std::shared_ptr<ColoredBarView> ColoredBarView::create(gfx::Rect frame)
{
    return make<ColoredBarView>(frame);
}

}
