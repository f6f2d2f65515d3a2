// The scroll move: a scroll view's pixels moved in the window's image instead of drawn again.

#include "platform/ui/WindowInternal.h"

#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ui {

using windowing::containsWithin;
using windowing::drawnPlainly;
using windowing::isTranslation;
using windowing::isWholePixels;
using windowing::within;

const View* Window::movedScroller(const View& view)
{
    if (!drawnPlainly(view))
        return nullptr;
    if (view.scrollsContent() && view.m_scannedScroll && view.presentedBounds().origin != view.m_scannedScroll->origin)
        return &view;
    for (const auto& child : view.m_subviews)
        if (auto found = movedScroller(*child))
            return found;
    return nullptr;
}

std::optional<Window::ScrollMove> Window::findScrollMove() const
{
    if (!m_tracksDamage || m_redrawAll || m_damaged || m_image.isNull() || !m_keptScene.isNull() || m_plane)
        return std::nullopt;
    const View* scroller = nullptr;
    for (const auto& child : m_subviews)
        if ((scroller = movedScroller(*child)))
            break;
    if (!scroller)
        return std::nullopt;
    const View& view = *scroller;
    // Its ancestors, outermost first, each placed by translation and drawing nothing over it but its subviews.
    std::vector<const View*> chain;
    for (const View* at = &view; at != this; at = at->m_superview.lock().get()) {
        if (!at)
            return std::nullopt;
        chain.insert(chain.begin(), at);
    }
    gfx::AffineTransform toWindow;
    std::optional<gfx::Rect> clip = gfx::Rect(0, 0, bounds().width(), bounds().height());
    for (const View* at : chain) {
        toWindow = at->presentedTransformToSuperview().concatenated(toWindow);
        if (!isTranslation(toWindow) || !at->rendersSubviewsInPlace() || at->m_borderWidth > 0
            || (at->m_clipsToBounds && at->m_cornerRadius > 0) || at->drawsContent() || !clip)
            return std::nullopt;
        if (at->m_clipsToBounds)
            clip = within(toWindow.apply(at->presentedBounds()), *clip);
    }
    if (!clip || !view.m_clipsToBounds || view.presentedBackgroundColor() != view.m_scannedScroll->background)
        return std::nullopt;
    const gfx::Rect area = *clip;
    const double s = m_scale;
    const gfx::Point by = view.presentedBounds().origin - view.m_scannedScroll->origin;
    bool wholePixels = isWholePixels(area.minX(), s) && isWholePixels(area.minY(), s) && isWholePixels(area.maxX(), s)
        && isWholePixels(area.maxY(), s) && isWholePixels(by.x, s) && isWholePixels(by.y, s);
    if (area != view.m_scannedScroll->area || !wholePixels || (by.x != 0 && by.y != 0)
        || std::fabs(by.x) >= area.width() || std::fabs(by.y) >= area.height())
        return std::nullopt;
    // What is drawn under it there, views before it and their subviews, fills all of the area with one colour
    // (so it looks the same moved), or does not reach it; each ancestor fills it whole with its background, if any.
    auto reaches = [&](const View& other) { return other.m_paintedExtent && within(*other.m_paintedExtent, area); };
    auto fillsArea = [&](const View& other) {
        auto background = other.presentedBackgroundColor();
        if (!background || background->alpha() <= 0)
            return true;
        return other.m_cornerRadius == 0 && containsWithin(other.convertRectTo(other.presentedBounds(), nullptr), area);
    };
    // A view that does not reach the area, or draws nothing there but fills of all of it, its subviews alike.
    std::function<bool(const View&)> fillsPlainly = [&](const View& other) {
        if (!reaches(other))
            return true;
        // Its subviews moved with a scroll since they were scanned: where they paint is not known here.
        if (other.m_scanShift != gfx::Point {})
            return false;
        if (!drawnPlainly(other) || other.drawsContent() || other.m_borderWidth > 0 || other.coversBoundsOpaquely()
            || !isTranslation(other.presentedTransformToSuperview()) || !fillsArea(other)
            || (other.m_clipsToBounds
                && (other.m_cornerRadius > 0
                    || !containsWithin(other.convertRectTo(other.presentedBounds(), nullptr), area))))
            return false;
        return std::all_of(
            other.m_subviews.begin(), other.m_subviews.end(), [&](const auto& inner) { return fillsPlainly(*inner); });
    };
    // Along a vertical scroll, what else is drawn under its top or bottom rows only (a bar just above it, say)
    // keeps those rows out of the move: they are drawn again.
    double top = area.minY(), bottom = area.maxY();
    const View* parent = this;
    for (const View* at : chain) {
        if (at != &view && !fillsArea(*at))
            return std::nullopt;
        for (const auto& sibling : parent->m_subviews) {
            if (sibling.get() == at)
                break;
            if (fillsPlainly(*sibling))
                continue;
            auto under = within(*sibling->m_paintedExtent, area);
            if (!under || by.y == 0)
                return std::nullopt;
            if (under->minY() <= area.minY() && under->maxY() < area.maxY())
                top = std::max(top, under->maxY());
            else if (under->maxY() >= area.maxY() && under->minY() > area.minY())
                bottom = std::min(bottom, under->minY());
            else
                return std::nullopt;
        }
        parent = at;
    }
    top = std::ceil(top * s - 1e-6) / s;
    bottom = std::floor(bottom * s + 1e-6) / s;
    if (bottom - top <= std::fabs(by.y))
        return std::nullopt;
    return ScrollMove { &view, gfx::Rect(area.minX(), top, area.width(), bottom - top), by, area };
}

bool Window::moveScrolledPixels(const ScrollMove& move)
{
    const double s = m_scale;
    const int width = int(std::lround(move.area.width() * s)), height = int(std::lround(move.area.height() * s));
    const int dx = int(std::lround(move.by.x * s)), dy = int(std::lround(move.by.y * s));
    if (width <= 0 || height <= 0 || std::abs(dx) >= width || std::abs(dy) >= height)
        return false;
    bool moved = false;
    drawWindowPass([&](gfx::GraphicsContext& context) {
        moved = context.paintPixels(move.area, width, height, [&](const gfx::PixelArea& part) {
            if (part.x != 0 || part.y != 0 || part.width != width || part.height != height)
                return false;
            // Each row shows the old row `dy` below it, `dx` to the right: rows are taken in the order that reads
            // each old row before it is written over.
            const size_t bytes = size_t(width - std::abs(dx)) * 4;
            auto row = [&](int y) {
                std::memmove(part.pixels + std::ptrdiff_t(y) * part.bytesPerRow + std::max(0, -dx) * 4,
                    part.pixels + std::ptrdiff_t(y + dy) * part.bytesPerRow + std::max(0, dx) * 4, bytes);
            };
            if (dy >= 0) {
                for (int y = 0; y < height - dy; ++y)
                    row(y);
            } else {
                for (int y = height - 1; y >= -dy; --y)
                    row(y);
            }
            return true;
        });
    });
    return moved;
}

}
