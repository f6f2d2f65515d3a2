// Showing rendered frames and picture recipes in a view.

#include "app/capture/ThreadSafeImageView.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace orv {

std::shared_ptr<ThreadSafeImageView> ThreadSafeImageView::create(gfx::Rect frame)
{
    return std::shared_ptr<ThreadSafeImageView>(new ThreadSafeImageView(frame));
}

void ThreadSafeImageView::imageDidChange()
{
    std::weak_ptr<ui::View> weak = weak_from_this();
    pf::DispatchQueue::main().async([weak] {
        if (auto view = weak.lock())
            view->setNeedsDisplay();
    });
}

void ThreadSafeImageView::didMoveToWindow()
{
    updatePixelSize();
}

void ThreadSafeImageView::boundsSizeDidChange(gfx::Size)
{
    updatePixelSize();
}

void ThreadSafeImageView::updatePixelSize()
{
    double scale = window() ? window()->scale() : 0;
    auto size = bounds().size;
    if (scale <= 0 || size.width <= 0 || size.height <= 0) {
        setPixelSize({});
        return;
    }
    setPixelSize({ std::round(size.width * scale), std::round(size.height * scale) });
}

void ThreadSafeImageView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto shown = renderedFrame();
    if (!shown) {
        auto picture = image();
        if (picture.isNull())
            return;
        auto size = pixelSize();
        if (size.width >= 1 && size.height >= 1)
            picture = picture.stretched(int(size.width), int(size.height));
        auto rendered = img::Context().render(picture, m_pool);
        if (rendered.isError())
            return;
        shown = rendered.value();
    }
    context.drawPixelBuffer(*shown, bounds());
}

}
