/*
 * Integrates the spring's motion with the classic fourth-order Runge-Kutta method. proceed cuts
 * the given time into short slices and proceedStep advances position and velocity by one slice,
 * until both are close enough to rest to be fixed there.
 */
#include "app/animation/Spring.h"

#include <cmath>

namespace orv {

namespace {

constexpr double tolerence = 0.00001;
constexpr double maxDT = 0.016;

}

std::shared_ptr<Spring> Spring::create(double tension, double friction)
{
    return std::shared_ptr<Spring>(new Spring(tension, friction));
}

Spring::Spring(double tension, double friction)
    : m_tension(tension)
    , m_friction(friction)
{
}

void Spring::proceed(double dt)
{
    // An infinite slice would never finish slicing; a NaN one would poison the state.
    if (!std::isfinite(dt))
        return;
    // Short slices keep the integration accurate after a long frame: 0.04 becomes 0.016, 0.016 and
    // about 0.008.
    while (dt > maxDT) {
        proceedStep(maxDT);
        dt -= maxDT;
    }
    if (dt > 0)
        proceedStep(dt);
}

void Spring::proceedStep(double dt)
{
    // Time goes on counting after the spring has come to rest.
    m_elapsed += dt;
    if (m_ended)
        return;

    // The equations use the displacement from the rest point 1, so a new spring starts at x = -1.
    double x = m_current - 1;
    double v = m_velocity;

    double a1 = accelerationFor(x, v);
    double w2 = v + a1 * dt * 0.5;
    double a2 = accelerationFor(x + v * dt * 0.5, w2);
    double w3 = v + a2 * dt * 0.5;
    double a3 = accelerationFor(x + w2 * dt * 0.5, w3);
    double w4 = v + a3 * dt;
    double a4 = accelerationFor(x + w3 * dt, w4);

    constexpr double sixth = 0.16666666666666666;
    double dx = (v + 2 * (w2 + w3) + w4) * sixth;
    double dv = (a1 + 2 * (a2 + a3) + a4) * sixth;
    x += dx * dt;
    v += dv * dt;

    // Both must be small: a spring passing through 1 at speed has not ended.
    m_ended = std::fabs(x) < tolerence && std::fabs(v) < tolerence;
    if (m_ended) {
        m_current = 1;
        m_velocity = 0;
    } else {
        m_current = 1 + x;
        m_velocity = v;
    }
}

}
