#pragma once
// PulsingRings: circles that grow from a point and fade as they grow, one after another.

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class DisplayLink;
}

namespace orv {

/// A square view whose centre is the rings' centre and whose half width is their largest radius. Each ring grows
/// from nothing to that radius over one period while its opacity falls from full to none; the pulses start at
/// even intervals within the period. Runs on the window clock from start() for as long as the view lives. Main
/// thread only.
class PulsingRings : public ui::View {
public:
    static std::shared_ptr<PulsingRings> create(double radius, gfx::Color, int pulses);
    int pulses() const { return m_pulses; }
    double radius() const { return m_radius; }
    /// Seconds for one ring to grow to its full radius; a speed of 0.5 doubles it.
    double period() const { return m_period / m_speed; }
    void setSpeed(double speed) { m_speed = speed > 0 ? speed : 1; }
    void start();
    /// How far through its growth the ring is at this time, 0 to 1.
    double progress(int ring, double seconds) const;

protected:
    PulsingRings(double radius, gfx::Color, int pulses);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    double m_radius;
    gfx::Color m_color;
    int m_pulses;
    double m_period { 3 };
    double m_speed { 1 };
    double m_startTime { -1 };
    double m_now { 0 };
    std::shared_ptr<ui::DisplayLink> m_link;
};

}
