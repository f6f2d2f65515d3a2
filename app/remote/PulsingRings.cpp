// Rings that pulse out from a point.

#include "app/remote/PulsingRings.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DisplayLink.h"

#include <cmath>

namespace orv {

// Each tick of the display link stores the time since the first tick and asks for a repaint, and
// draw works out one radius and opacity per ring from that time. Nothing is kept per ring.
std::shared_ptr<PulsingRings> PulsingRings::create(double radius, gfx::Color color, int pulses)
{
    return std::shared_ptr<PulsingRings>(new PulsingRings(radius, color, pulses));
}

PulsingRings::PulsingRings(double radius, gfx::Color color, int pulses)
    : ui::View(gfx::Rect(0, 0, 2 * radius, 2 * radius))
    , m_radius(radius)
    , m_color(color)
    , m_pulses(pulses > 0 ? pulses : 1)
{
}

void PulsingRings::start()
{
    // The callback holds the view weakly because the view owns the link; a strong capture would
    // let neither be freed.
    std::weak_ptr<PulsingRings> weak = std::static_pointer_cast<PulsingRings>(shared_from_this());
    m_link = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        auto self = weak.lock();
        if (!self)
            return;
        // A negative start time means no tick has come yet, so the first tick becomes time zero.
        if (self->m_startTime < 0)
            self->m_startTime = link.timestamp();
        self->m_now = link.timestamp() - self->m_startTime;
        self->setNeedsDisplay();
    });
}

double PulsingRings::progress(int ring, double seconds) const
{
    // Ring i lags by i / m_pulses of a period. With 3 pulses and a period of 3 s, ring 1 at 2.5 s
    // is at 0.833 - 0.333 = 0.5. A negative phase gives 0, which draw skips; floor would wrap it
    // into a ring already half grown.
    double phase = seconds / period() - double(ring) / m_pulses;
    if (phase < 0)
        return 0;
    return phase - std::floor(phase);
}

void PulsingRings::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Point centre { bounds().width() / 2, bounds().height() / 2 };
    for (int ring = 0; ring < m_pulses; ++ring) {
        double grown = progress(ring, m_now);
        if (grown <= 0)
            continue;
        double r = grown * m_radius;
        context.setFillColor(m_color.withAlpha(m_color.alpha() * (1 - grown)));
        context.fillPath(gfx::BezierPath::oval({ centre.x - r, centre.y - r, 2 * r, 2 * r }));
    }
}

}
