/*
 * Converts between a number in a range and the left edge of the thumb, in both directions. Drawing
 * and hit testing go from value to position, dragging goes from position to value. Code and drags
 * alike change the value through applyValue(), which keeps it inside the range; only the tracking
 * methods send actions. The grab offset and the moved flag are set when a drag begins and hold for
 * that drag.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/ImageDrawing.h"
#include "platform/ui/Touch.h"

#include "platform/core/Assert.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double thumbTouchMargin = 10;
constexpr double defaultTrackHeight = 2;

}

std::shared_ptr<Slider> Slider::create(gfx::Rect frame)
{
    return std::shared_ptr<Slider>(new Slider(frame));
}

Slider::Slider(gfx::Rect frame)
    : Control(frame)
{
}

// Rejects NaN first, since std::clamp would let it through and it would then be stored. Layout and
// valueDidChange() follow every other call, even one that leaves the value as it was.
void Slider::applyValue(float value)
{
    if (std::isnan(value))
        return;
    value = std::clamp(value, m_minimum, m_maximum);
    bool changed = value != m_value;
    m_value = value;
    if (changed)
        setNeedsDisplay();
    setNeedsLayout();
    valueDidChange();
}

void Slider::setValue(float value, bool)
{
    ORV_ASSERT_MAIN_THREAD();
    applyValue(value);
}

void Slider::setMinimumValue(float minimum)
{
    if (std::isnan(minimum))
        return;
    m_minimum = minimum;
    // The other bound moves before the value is clamped, because std::clamp needs low <= high.
    // With range 0 to 1 and value 0.5, a minimum of 5 makes the maximum 5 and the value 5.
    if (m_maximum < m_minimum)
        m_maximum = m_minimum;
    applyValue(m_value);
}

void Slider::setMaximumValue(float maximum)
{
    if (std::isnan(maximum))
        return;
    m_maximum = maximum;
    if (m_minimum > m_maximum)
        m_minimum = m_maximum;
    applyValue(m_value);
}

void Slider::setMinimumTrackImage(std::optional<gfx::Image> image)
{
    m_minimumTrackImage = std::move(image);
    setNeedsDisplay();
}

void Slider::setMaximumTrackImage(std::optional<gfx::Image> image)
{
    m_maximumTrackImage = std::move(image);
    setNeedsDisplay();
}

void Slider::setMinimumTrackTintColor(gfx::Color color)
{
    m_minimumTrackTint = color;
    setNeedsDisplay();
}

void Slider::setMaximumTrackTintColor(gfx::Color color)
{
    m_maximumTrackTint = color;
    setNeedsDisplay();
}

gfx::Rect Slider::thumbRect(float value) const
{
    gfx::Rect b = bounds();
    double span = m_maximum - m_minimum;
    // An empty range puts the thumb at the left end instead of dividing by zero. In a slider 128
    // wide the travel is 128 - 28 = 100, so 0.25 of the range places the left edge at 25.
    double fraction = span > 0 ? (double(value) - m_minimum) / span : 0;
    double travel = std::max(0.0, b.width() - thumbDiameter);
    return gfx::Rect(
        b.minX() + travel * std::clamp(fraction, 0.0, 1.0), b.midY() - thumbDiameter / 2, thumbDiameter, thumbDiameter);
}

// The inverse of thumbRect(): x is the thumb's left edge, not its centre. Travel is at least 1
// here because it is a divisor.
float Slider::valueForThumbX(double x) const
{
    double travel = std::max(1.0, bounds().width() - thumbDiameter);
    double fraction = std::clamp((x - bounds().minX()) / travel, 0.0, 1.0);
    return float(m_minimum + fraction * (double(m_maximum) - m_minimum));
}

bool Slider::beginTracking(const Touch& touch)
{
    gfx::Point p = touch.location(this);
    gfx::Rect thumb = thumbRect().insetBy(-thumbTouchMargin, -thumbTouchMargin);
    if (!thumb.contains(p))
        return false;
    // Keeps the thumb from jumping under the finger. With its left edge at 25, a touch at 40
    // stores 15; moving to 50 puts the edge at 35. The touch margin allows offsets from about -10
    // to 38.
    m_grabOffset = p.x - thumbRect().minX();
    m_movedWhileTracking = false;
    return true;
}

bool Slider::continueTracking(const Touch& touch)
{
    float value = valueForThumbX(touch.location(this).x - m_grabOffset);
    if (value != m_value) {
        applyValue(value);
        m_movedWhileTracking = true;
        if (m_continuous)
            sendActions(valueChanged);
    }
    return true;
}

// The touch is not read, so null is fine. A drag that moved and came back to its first value still
// reports.
void Slider::endTracking(const Touch*)
{
    if (!m_continuous && m_movedWhileTracking)
        sendActions(valueChanged);
}

void Slider::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect b = bounds();
    gfx::Rect thumb = thumbRect();
    auto trackHeight
        = [&](const std::optional<gfx::Image>& image) { return image ? image->size().height : defaultTrackHeight; };
    auto drawTrack = [&](const std::optional<gfx::Image>& image, gfx::Color tint, double from, double to) {
        if (to <= from)
            return;
        double h = trackHeight(image);
        gfx::Rect rect(from, b.midY() - h / 2, to - from, h);
        if (image) {
            drawImage(context, *image, rect, tintColor());
        } else {
            context.setFillColor(tint);
            context.fillPath(gfx::BezierPath::roundedRect(rect, h / 2));
        }
    };
    // A track picture spans the whole track; each side shows its own part, so a full-width picture stays put.
    context.saveState();
    // Both tracks are laid out over the full width and cut at the thumb's centre, where the thumb,
    // drawn last, hides the seam. Each clip is restored before the next, as clips would otherwise
    // intersect.
    context.clipToRect(gfx::Rect(b.minX(), b.minY(), thumb.midX() - b.minX(), b.height()));
    drawTrack(m_minimumTrackImage, m_minimumTrackTint, b.minX() + 2, b.maxX() - 2);
    context.restoreState();
    context.saveState();
    context.clipToRect(gfx::Rect(thumb.midX(), b.minY(), b.maxX() - thumb.midX(), b.height()));
    drawTrack(m_maximumTrackImage, m_maximumTrackTint, b.minX() + 2, b.maxX() - 2);
    context.restoreState();

    context.saveState();
    context.setShadow({ 0, 2 }, 4, gfx::Color::black().withAlpha(0.25));
    context.setFillColor(gfx::Color::white());
    context.fillPath(gfx::BezierPath::oval(thumb.insetBy(1, 1)));
    context.restoreState();
    // Drawn after the shadow state is restored. A 0.5 line centred at inset 1.25 has its outer
    // edge at inset 1, flush with the white disc.
    auto ring = gfx::BezierPath::oval(thumb.insetBy(1.25, 1.25));
    ring.setLineWidth(0.5);
    context.setStrokeColor(gfx::Color::black().withAlpha(0.12));
    context.strokePath(ring);
}

}
