// Drawing the page dots.

#include "app/controls/PageControl.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace orv {

namespace {
// Paints one dot per page, placed from the bounds of the moment. The setters clamp the count and
// the current page, so draw needs no checks of its own.
constexpr double dotSize = 7;
constexpr double dotSpacing = 9;
}

PageControl::PageControl(gfx::Rect frame)
    : ui::View(frame)
{
    setUserInteractionEnabled(false);
}

std::shared_ptr<PageControl> PageControl::create(gfx::Rect frame)
{
    return std::shared_ptr<PageControl>(new PageControl(frame));
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Fits the current page to the new count: going from five pages to three moves page 4 to page
    // 2.
    setCurrentPage(m_current);
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page)
{
    // The inner max keeps the upper limit from falling below 0 when there are no pages, which
    // std::clamp requires. Set the count first, since with no pages the result is 0.
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(gfx::Color color)
{
    m_currentColor = color;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(gfx::Color color)
{
    m_color = color;
    setNeedsDisplay();
}

gfx::Rect PageControl::dotRect(int page) const
{
    double total = m_pages * dotSize + std::max(0, m_pages - 1) * dotSpacing;
    // Three pages make a row of 3 * 7 + 2 * 9 = 39; around a midX of 50 the dots start at 30.5,
    // 46.5 and 62.5.
    double x = bounds().midX() - total / 2 + page * (dotSize + dotSpacing);
    return { x, bounds().midY() - dotSize / 2, dotSize, dotSize };
}

void PageControl::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    for (int page = 0; page < m_pages; ++page) {
        context.setFillColor(page == m_current ? m_currentColor : m_color);
        context.fillPath(gfx::BezierPath::oval(dotRect(page)));
    }
}

}
