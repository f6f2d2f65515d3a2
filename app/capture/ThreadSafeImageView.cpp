// Showing picture recipes in a view.

#include "app/capture/ThreadSafeImageView.h"

#include "platform/core/DispatchQueue.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/imaging/Context.h"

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

void ThreadSafeImageView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    auto picture = image();
    if (picture.isNull())
        return;
    auto rendered = img::Context().renderToImage(picture);
    if (!rendered.isError())
        context.drawImage(rendered.value(), bounds());
}

}
