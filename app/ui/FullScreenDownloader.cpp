/*
 * Builds a dimmed overlay with a centred grid of white squares and a Cancel button, then recolours
 * single squares as progress is reported. `create` assembles everything and starts the fade-in, so
 * the caller only has to add the result to a view. `setProgress` records the index at once and
 * leaves the recolouring to the main queue.
 */
#include "app/ui/FullScreenDownloader.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace orv {

std::shared_ptr<FullScreenDownloader::GridView> FullScreenDownloader::GridView::create(gfx::Rect frame, int number)
{
    std::shared_ptr<GridView> grid(new GridView(frame));
    // Seven items give three columns, in rows of 3, 3 and 1. A negative count is treated as 0,
    // since its square root would not be a number.
    double columns = std::ceil(std::sqrt(static_cast<double>(std::max(number, 0))));
    double column = 0;
    double row = 0;
    for (int item = 0; item < number; ++item) {
        auto square = ui::View::create({ 0, 0, 10, 10 });
        square->setBackgroundColor(gfx::Color::white());
        grid->m_gridViews.push_back(square);
        grid->addSubview(square);
        square->setFrame({ column * 13, row * 13, 10, 10 });
        column += 1;
        if (column == columns) {
            column = 0;
            row += 1;
        }
        auto size = grid->frame().size;
        auto end = square->frame();
        // The width only grows, while the height follows the last square. Seven items in a 50 by
        // 50 frame end at 50 by 36; from 17 items on, five columns widen it to 62.
        grid->setFrame({ grid->frame().origin.x, grid->frame().origin.y,
            std::max(size.width, end.origin.x + end.size.width), end.origin.y + end.size.height });
    }
    return grid;
}

std::shared_ptr<FullScreenDownloader> FullScreenDownloader::create(
    gfx::Rect frame, int numberItems, std::function<void()> cancelClosure)
{
    std::shared_ptr<FullScreenDownloader> downloader(new FullScreenDownloader(frame));
    downloader->setAlpha(0);
    downloader->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.8));
    downloader->m_loader = GridView::create({ 0, 0, 50, 50 }, numberItems);
    downloader->addSubview(downloader->m_loader);
    // Centred only now, because filling the grid has changed its size.
    downloader->m_loader->setCenter({ frame.size.width / 2, frame.size.height / 2 });
    fadeIn(*downloader);

    auto cancel = StandardButton::create({ 0, 0, 200, 40 }, "Cancel", puffinBeak());
    downloader->addSubview(cancel);
    setCenterX(*cancel, frame.size.width / 2);
    setY(*cancel, frame.size.height / 2 + 80);
    makeRounded(*cancel);
    // The overlay holds the button and the button holds this closure, so a strong reference would
    // be a cycle.
    std::weak_ptr<FullScreenDownloader> weak = downloader;
    cancel->setDidTouchUpInside([weak, cancelClosure = std::move(cancelClosure)] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
        if (cancelClosure)
            cancelClosure();
    });
    return downloader;
}

void FullScreenDownloader::setProgress(int index)
{
    // Stored before the square is lit, so `progress()` can run ahead of the screen; an index
    // outside the grid is stored too.
    m_progress = index;
    std::weak_ptr<FullScreenDownloader> weak = std::static_pointer_cast<FullScreenDownloader>(shared_from_this());
    pf::DispatchQueue::main().async([weak, index] {
        auto self = weak.lock();
        if (!self || !self->m_loader)
            return;
        const auto& squares = self->m_loader->gridViews();
        if (index < 0 || index >= static_cast<int>(squares.size()))
            return;
        // Only this one square changes: index 3 lights the fourth and leaves the first three as
        // they were.
        squares[static_cast<size_t>(index)]->setBackgroundColor(appColor());
    });
}

gfx::BezierPath FullScreenDownloader::hexagonPath(double width)
{
    return gfx::BezierPath::oval({ 0, 0, width, width });
}

}
