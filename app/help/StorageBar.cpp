/*
 * Paints a progress bar as two rectangles: the setters store a value and ask for a redraw, and
 * `draw` reads what is stored.
 */
#include "app/help/StorageBar.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace orv {

StorageBar::StorageBar(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<StorageBar> StorageBar::create(gfx::Rect frame)
{
    return std::shared_ptr<StorageBar>(new StorageBar(frame));
}

void StorageBar::setProgress(double progress)
{
    // NaN would pass through `std::clamp` unchanged, hence the finite test; it also turns positive
    // infinity into 0, not 1.
    m_progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    setNeedsDisplay();
}

void StorageBar::setTrackTintColor(gfx::Color color)
{
    m_trackTintColor = color;
    setNeedsDisplay();
}

void StorageBar::setProgressTintColor(gfx::Color color)
{
    m_progressTintColor = color;
    setNeedsDisplay();
}

void StorageBar::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto track = bounds();
    context.setFillColor(m_trackTintColor);
    context.fillRect(track);
    auto filled = track;
    // At progress 0.25 a 200-point track gets a 50-point fill.
    filled.size.width = track.size.width * m_progress;
    context.setFillColor(m_progressTintColor);
    context.fillRect(filled);
}

}
