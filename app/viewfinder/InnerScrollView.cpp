/*
 * Turns the exposure kind being edited into a list of coloured stops and paints them as one
 * vertical gradient. The stops method is the single source of the scale: setType asks it whether
 * there is anything to fade in, and draw asks it again for the colours. The kind is the only
 * stored state, so a change needs no more than a repaint and a fade.
 */
#include "app/viewfinder/InnerScrollView.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace orv {

std::shared_ptr<InnerScrollView> InnerScrollView::create(gfx::Rect frame, ExposureButtonType type)
{
    std::shared_ptr<InnerScrollView> view(new InnerScrollView(frame));
    view->m_type = type;
    view->setNeedsDisplay();
    return view;
}

InnerScrollView::InnerScrollView(gfx::Rect frame)
    : ui::View(frame)
{
}

void InnerScrollView::setType(std::optional<ExposureButtonType> type)
{
    ORV_ASSERT_MAIN_THREAD();
    m_type = type;
    setNeedsDisplay();
    // The fade belongs to the repaint: a kind with a scale shows it, focus hides the strip.
    if (stops(m_type).colors.empty())
        fadeOut(*this);
    else
        fadeIn(*this);
}

double InnerScrollView::pixelPositionForKelvin(double kelvin)
{
    return (kelvin - 1000) / 9000;
}

InnerScrollView::Stops InnerScrollView::stops(std::optional<ExposureButtonType> type)
{
    if (!type)
        return {};
    switch (*type) {
    case ExposureButtonType::whitebalance: {
        // The colours run cold to warm while the temperatures run low to high, so one list is turned round.
        std::vector<std::string> colors { "07cdff", "a2ecff", "fffcf0", "ffcc00" };
        // After the turn "ffcc00" pairs with 3500 K, at (3500 - 1000) / 9000 = 0.28, and "07cdff"
        // with 8000 K, at 0.78.
        std::reverse(colors.begin(), colors.end());
        std::vector<double> positions;
        for (double kelvin : { 3500.0, 5500.0, 6500.0, 8000.0 })
            positions.push_back(pixelPositionForKelvin(kelvin));
        return { colors, positions };
    }
    case ExposureButtonType::tint:
        return { { "ae169c", "117b10" }, { 0, 1 } };
    case ExposureButtonType::exposure:
        return { { "2a2a2a", "ffffff" }, { 1, 0 } };
    case ExposureButtonType::focus:
        return {};
    }
    ORV_UNREACHABLE("an exposure kind outside the enumeration");
}

void InnerScrollView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    Stops scale = stops(m_type);
    if (scale.colors.empty() || scale.colors.size() != scale.positions.size())
        return;
    std::vector<gfx::GradientStop> gradient;
    for (size_t i = 0; i < scale.colors.size(); ++i)
        gradient.push_back({ colorFromHexString(scale.colors[i]), scale.positions[i] });
    // Exposure lists its stops as 1 then 0, so they are put in ascending order before the gradient
    // is drawn.
    std::stable_sort(gradient.begin(), gradient.end(),
        [](const gfx::GradientStop& a, const gfx::GradientStop& b) { return a.location < b.location; });
    double w = bounds().width();
    double h = bounds().height();
    // The gradient starts at y = h, which puts location 0 at the bottom edge and 1 at the top.
    context.drawLinearGradient(gradient, { w - 10, h }, { w - 10, 0 });
}

}
