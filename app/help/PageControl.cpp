/*
 * Draws a centred row of page dots from a page count, a current page and two colours. Each setter
 * stores its value and asks for a redraw, and draw() works out the layout anew from the bounds.
 */
#include "app/help/PageControl.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace orv {

namespace {

constexpr double dot = 7;
constexpr double spacing = 9;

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
    // The new count is stored first, so that setting the current page again clamps it to the new
    // range: going from 5 pages to 3 on page 4 gives page 2. That call also requests the redraw.
    m_numberOfPages = std::max(0, pages);
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page)
{
    // The inner max keeps the upper limit at 0 when there are no pages, as std::clamp needs limits
    // in order. Set the count first: before that, any page becomes 0.
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(gfx::Color color)
{
    m_currentTint = color;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(gfx::Color color)
{
    m_tint = color;
    setNeedsDisplay();
}

void PageControl::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Five pages take 5 * 7 + 4 * 9 = 71 points, so in a view 200 wide the first dot starts at
    // 64.5 and the next at 80.5.
    double rowWidth = m_numberOfPages * dot + std::max(0, m_numberOfPages - 1) * spacing;
    double x = (bounds().size.width - rowWidth) / 2;
    double y = (bounds().size.height - dot) / 2;
    for (int page = 0; page < m_numberOfPages; ++page) {
        context.setFillColor(page == m_currentPage ? m_currentTint : m_tint);
        context.fillPath(gfx::BezierPath::oval({ x, y, dot, dot }));
        x += dot + spacing;
    }
}

}
