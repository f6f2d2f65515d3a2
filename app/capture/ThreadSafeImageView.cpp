// Showing rendered frames and picture recipes in the preview's video layer.

#include "app/capture/ThreadSafeImageView.h"

#include "platform/graphics/PixelBuffer.h"

#include <algorithm>

namespace orv {

std::shared_ptr<ThreadSafeImageView> ThreadSafeImageView::create(gfx::Rect frame)
{
    std::shared_ptr<ThreadSafeImageView> view(new ThreadSafeImageView(frame));
    view->m_feed = view->feed();
    // Each picture taken in checks the size again, so a change of the window's scale is followed within a frame.
    std::weak_ptr<ThreadSafeImageView> weak = view;
    view->onPicture = [weak] {
        if (auto self = weak.lock())
            self->updatePixelSize();
    };
    return view;
}

void ThreadSafeImageView::imageDidChange()
{
    if (auto frame = renderedFrame()) {
        m_feed->push(std::move(frame));
        return;
    }
    auto picture = image();
    if (picture.isNull()) {
        m_feed->push(gfx::Image());
        return;
    }
    // A recipe is rendered here, on the thread that set it, straight at the size the layer shows.
    auto size = pixelSize();
    if (size.width >= 1 && size.height >= 1)
        picture = picture.stretched(int(size.width), int(size.height));
    picture = layOverBacking(picture, GpuImageView::backingColor());
    auto rendered = img::Context().render(picture, m_pool);
    if (!rendered.isError())
        m_feed->push(rendered.value());
}

void ThreadSafeImageView::didMoveToWindow()
{
    VideoLayerView::didMoveToWindow();
    updatePixelSize();
}

void ThreadSafeImageView::boundsSizeDidChange(gfx::Size old)
{
    VideoLayerView::boundsSizeDidChange(old);
    updatePixelSize();
}

void ThreadSafeImageView::layoutSubviews()
{
    VideoLayerView::layoutSubviews();
    updatePixelSize();
}

void ThreadSafeImageView::updatePixelSize()
{
    setPixelSize({ double(pixelWidth()), double(pixelHeight()) });
    setBackingColor(VideoLayerView::backingColor());
}

img::Image layOverBacking(const img::Image& picture, std::optional<gfx::Color> backing)
{
    if (!backing)
        return picture;
    // As the screen's drawing turns a colour into bytes.
    auto byte = [](double v) { return std::uint8_t(int(std::clamp(v, 0.0, 1.0) * 65535 + 0.5) >> 8); };
    return picture.flattened(byte(backing->blue()), byte(backing->green()), byte(backing->red()));
}

}
