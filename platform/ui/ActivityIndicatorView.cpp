/*
 * Draws a ring of spokes whose brightness trails off behind a leading one, and moves the lead by
 * elapsed time. A display link adds up frame durations, turns the sum into a phase and asks for a
 * redraw, and drawing reads only that phase. The link's presence is also the running flag that
 * starting, stopping and hiding test.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/DisplayLink.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr int spokes = 12;

}

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorStyle style)
{
    return std::shared_ptr<ActivityIndicatorView>(new ActivityIndicatorView(style));
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View({ 0, 0, style == ActivityIndicatorStyle::large ? 37.0 : 20.0,
        style == ActivityIndicatorStyle::large ? 37.0 : 20.0 })
    , m_style(style)
{
    // Touches are not for this view, and it starts hidden to match the default of hiding while
    // stopped.
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    if (m_link)
        m_link->invalidate();
}

void ActivityIndicatorView::startAnimating()
{
    if (m_link)
        return;
    setHidden(false);
    m_elapsed = 0;
    // Held weakly so that the callback does not keep the view alive. This needs a view already
    // owned by a shared_ptr, as create() gives.
    std::weak_ptr<View> weak = weak_from_this();
    m_link = DisplayLink::create([weak](DisplayLink& link) {
        auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
        if (!self)
            return;
        self->m_elapsed += link.duration();
        // Twelve steps a second, wrapped: 1.25 s gives 15, so phase 3.
        int phase = int(std::floor(self->m_elapsed * spokes)) % spokes;
        // Frames that fall within the same step cause no redraw.
        if (phase != self->m_phase) {
            self->m_phase = phase;
            self->setNeedsDisplay();
        }
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_link)
        return;
    m_link->invalidate();
    // Dropping the link makes isAnimating() false and lets a later start create a new one.
    m_link.reset();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // Passing false shows the view even while stopped; passing true leaves a running one visible.
    setHidden(hides && !m_link);
}

void ActivityIndicatorView::setColor(gfx::Color color)
{
    m_color = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::drawPresentation(gfx::GraphicsContext& context)
{
    gfx::Rect b = bounds();
    double radius = std::min(b.width(), b.height()) / 2;
    double inner = radius * 0.45;
    double width = m_style == ActivityIndicatorStyle::large ? 3.5 : 2;
    for (int i = 0; i < spokes; ++i) {
        double angle = 2 * std::numbers::pi * i / spokes - std::numbers::pi / 2;
        // Steps since the lead passed this spoke; adding 12 keeps it from going negative. With
        // phase 2, spoke 5 has age 9.
        int age = (m_phase - i + spokes) % spokes;
        gfx::BezierPath spoke;
        spoke.moveTo({ b.midX() + std::cos(angle) * inner, b.midY() + std::sin(angle) * inner });
        // Stops half a line width short so the round cap ends at the radius: for a 37-point
        // square, 16.75 plus 1.75 is 18.5.
        spoke.lineTo(
            { b.midX() + std::cos(angle) * (radius - width / 2), b.midY() + std::sin(angle) * (radius - width / 2) });
        spoke.setLineWidth(width);
        spoke.setLineCap(gfx::LineCap::round);
        // Opacity falls evenly from the full color at age 0 to a quarter of it at age 11.
        context.setStrokeColor(m_color.withAlpha(m_color.alpha() * (1 - 0.75 * age / double(spokes - 1))));
        context.strokePath(spoke);
    }
}

}
