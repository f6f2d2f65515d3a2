/*
 * Keeps the time of one animated value and blends between its start and target. prepare rewinds
 * the clock; each proceed adds a frame, derives the progress, lets the subclass write through
 * update and calls the completion at the end. update calls back into the calculate functions,
 * which read the progress, easing or spring that proceed has just advanced. The cheetahSum
 * overloads give calc its relative targets.
 */
#include "app/animation/CheetahProperty.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace orv {

CheetahProperty::CheetahProperty() = default;
CheetahProperty::~CheetahProperty() = default;

void CheetahProperty::prepare()
{
    m_elapsed = 0;
    m_current = 0;
    m_finished = false;
}

bool CheetahProperty::proceed(double dt)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_finished)
        return true;
    // A NaN, infinite or negative frame counts as no time, so it cannot spoil m_elapsed.
    if (!std::isfinite(dt) || dt < 0)
        dt = 0;
    m_dt = dt;
    double duration = std::max(0.0, m_duration);
    // Only time past the delay may reach the spring: with delay 0.5, duration 2 and m_elapsed 0.4,
    // a frame of 0.2 makes active 0.1 and activeBefore 0, a spring step of 0.05.
    double activeBefore = std::max(0.0, m_elapsed - m_delay);

    if (m_spring) {
        // A spring runs until it settles, however long that takes past the nominal duration.
        m_elapsed += dt;
        if (m_elapsed < m_delay)
            return false;
        double active = m_elapsed - m_delay;
        m_current = duration > 0 ? std::min(1.0, active / duration) : 1;
        if (duration > 0)
            m_spring->proceed((active - activeBefore) / duration);
        // This must be set before update: with a zero duration the spring is not stepped, and
        // fraction() returns 1 only when it sees the flag.
        m_finished = duration <= 0 || m_spring->ended();
        update();
    } else {
        double end = m_delay + duration;
        // The cap stops a long last frame from overshooting: delay 0.5 and duration 2 hold
        // m_elapsed at 2.5, which is progress 1.
        m_elapsed = std::min(m_elapsed + dt, end);
        if (m_elapsed >= m_delay) {
            m_current = duration > 0 ? (m_elapsed - m_delay) / duration : 1;
            update();
        }
        m_finished = m_elapsed >= end;
    }
    if (m_finished && m_completion) {
        // The handler may replace itself or tear the chain down; keep it alive for the call.
        auto completion = m_completion;
        completion();
    }
    return m_finished;
}

double CheetahProperty::fraction() const
{
    if (m_spring)
        return (m_finished && m_duration <= 0) ? 1 : m_spring->current();
    return m_easing ? m_easing(m_current, 0, 1) : m_current;
}

double CheetahProperty::calculateCGFloat(double from, double to) const
{
    // The spring's fraction is not clamped, so 1.1 between 10 and 30 gives 32. An easing instead
    // receives the start and the change, here 10 and 20.
    if (m_spring)
        return from + (to - from) * fraction();
    return m_easing ? m_easing(m_current, from, to - from) : from + (to - from) * m_current;
}

gfx::Point CheetahProperty::calculateCGPoint(gfx::Point from, gfx::Point to) const
{
    return { calculateCGFloat(from.x, to.x), calculateCGFloat(from.y, to.y) };
}

gfx::Size CheetahProperty::calculateCGSize(gfx::Size from, gfx::Size to) const
{
    return { calculateCGFloat(from.width, to.width), calculateCGFloat(from.height, to.height) };
}

gfx::Rect CheetahProperty::calculateCGRect(const gfx::Rect& from, const gfx::Rect& to) const
{
    return { calculateCGPoint(from.origin, to.origin), calculateCGSize(from.size, to.size) };
}

gfx::Color CheetahProperty::calculateUIColor(const gfx::Color& from, const gfx::Color& to) const
{
    return gfx::Color::rgba(calculateCGFloat(from.red(), to.red()), calculateCGFloat(from.green(), to.green()),
        calculateCGFloat(from.blue(), to.blue()), calculateCGFloat(from.alpha(), to.alpha()));
}

double cheetahSum(double from, double to)
{
    return from + to;
}

gfx::Point cheetahSum(gfx::Point from, gfx::Point to)
{
    return { from.x + to.x, from.y + to.y };
}

gfx::Size cheetahSum(gfx::Size from, gfx::Size to)
{
    return { from.width + to.width, from.height + to.height };
}

gfx::Rect cheetahSum(const gfx::Rect& from, const gfx::Rect& to)
{
    return { from.origin.x + to.origin.x, from.origin.y + to.origin.y,
        std::abs(from.size.width) + std::abs(to.size.width), std::abs(from.size.height) + std::abs(to.size.height) };
}

std::optional<gfx::Color> cheetahSum(const std::optional<gfx::Color>& from, const std::optional<gfx::Color>& to)
{
    // With no start colour there is nothing to offset, so a relative target acts as an absolute
    // one.
    if (!from || !to)
        return to;
    return gfx::Color::rgba(
        from->red() + to->red(), from->green() + to->green(), from->blue() + to->blue(), from->alpha() + to->alpha());
}

}
