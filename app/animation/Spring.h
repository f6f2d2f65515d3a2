#pragma once
// Spring: a damped unit-mass spring pulled from 0 to rest at 1, giving an animated value its progress.

#include <memory>

namespace orv {

/// Stepped by its animated value with time in units of that value's duration. Main thread only.
class Spring {
public:
    static std::shared_ptr<Spring> create(double tension = 500, double friction = 20);
    virtual ~Spring() = default;
    Spring(const Spring&) = delete;
    Spring& operator=(const Spring&) = delete;

    double tension() const { return m_tension; }
    double friction() const { return m_friction; }
    double velocity() const { return m_velocity; }
    double current() const { return m_current; }
    double elapsed() const { return m_elapsed; }
    bool ended() const { return m_ended; }

    /// Advances by `dt` in slices of at most 0.016. Zero, negative and non-finite slices do nothing.
    virtual void proceed(double dt);

protected:
    Spring(double tension, double friction);

private:
    double accelerationFor(double x, double v) const { return -m_tension * x - m_friction * v; }
    void proceedStep(double dt);

    double m_tension;
    double m_friction;
    double m_velocity { 0 };
    double m_current { 0 };
    double m_elapsed { 0 };
    bool m_ended { false };
};

}
