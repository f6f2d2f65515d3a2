/*
 * Draws five dots turning around a circle, each on its own easing curve, and wraps them as a
 * declarative view. Entering a window creates a display link whose ticks reach `setTime`; the
 * first tick fixes the start, and each one asks for a redraw. `draw` derives every dot from the
 * elapsed time alone, so no state is kept per dot. Leaving the window drops the link but keeps the
 * start.
 */
#include "app/export/ActivityIndicator.h"

#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double turnSeconds = 1.5;
constexpr int dotCount = 5;

}

std::shared_ptr<ActivityDots> ActivityDots::create(gfx::Rect frame)
{
    return std::shared_ptr<ActivityDots>(new ActivityDots(frame));
}

ActivityDots::ActivityDots(gfx::Rect frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
}

double ActivityDots::calcScale(int index, bool isAnimating)
{
    return isAnimating ? 0.2 + index / 5.0 : 1 - index / 5.0;
}

double ActivityDots::calcYOffset(gfx::Size size)
{
    return size.width / 10 - size.height / 2;
}

double ActivityDots::progress(int index, double secondsSinceStart)
{
    // Wraps the time into one turn: 4 s leaves 1 s, a fraction of about 0.67. Times before the
    // start count as 0.
    double fraction = std::fmod(std::max(secondsSinceStart, 0.0), turnSeconds) / turnSeconds;
    // A higher index raises the curve's first control point, so later dots run ahead early in the
    // turn.
    return ui::TimingFunction::cubicBezier(0.5, 0.15 + index / 5.0, 0.25, 1.0).progress(fraction);
}

void ActivityDots::setColor(std::optional<gfx::Color> color)
{
    m_color = color;
    setNeedsDisplay();
}

void ActivityDots::setTime(double now)
{
    if (!m_start)
        m_start = now;
    m_now = now;
    setNeedsDisplay();
}

void ActivityDots::didMoveToWindow()
{
    if (!window()) {
        if (m_link)
            m_link->invalidate();
        m_link.reset();
        return;
    }
    if (m_link)
        return;
    // The view owns the link, so the callback holds the view weakly to avoid a cycle.
    std::weak_ptr<ActivityDots> weak = std::static_pointer_cast<ActivityDots>(shared_from_this());
    m_link = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        if (auto dots = weak.lock())
            dots->setTime(link.timestamp());
    });
}

void ActivityDots::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    double side = std::min(bounds().width(), bounds().height());
    if (side <= 0)
        return;
    gfx::Point centre { bounds().width() / 2, bounds().height() / 2 };
    double elapsed = m_start ? m_now - *m_start : 0;
    context.saveState();
    context.setFillColor(m_color.value_or(gfx::Color::black()));
    for (int i = 0; i < dotCount; ++i) {
        double p = m_start ? progress(i, elapsed) : 0;
        double scale = calcScale(i, false) + (calcScale(i, true) - calcScale(i, false)) * p;
        double angle = 2 * std::numbers::pi * p;
        double radius = side / 10 * scale;
        // For a side of 100 the distance is 40; a full-size dot has radius 10 and just touches the
        // square's edge.
        double distance = -calcYOffset({ side, side });
        gfx::Point dot { centre.x + std::sin(angle) * distance, centre.y - std::cos(angle) * distance };
        context.fillPath(gfx::BezierPath::oval({ dot.x - radius, dot.y - radius, 2 * radius, 2 * radius }));
    }
    context.restoreState();
}

ActivityIndicator::ActivityIndicator()
    : AnyView(decl::ViewRepresentable::of<ActivityDots>([] { return ActivityDots::create(); },
        [](ActivityDots& dots, const decl::EnvironmentValues& environment) {
            dots.setColor(environment.get<decl::ForegroundColorKey>());
        }).aspectRatio(1, decl::ContentMode::fit))
{
}

}
