// Showing rendered frames and picture recipes in the preview's video layer.

#include "app/capture/ThreadSafeImageView.h"

#include "platform/core/Console.h"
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
    if (auto frame = frameSet()) {
        m_feed->push(std::move(frame));
        return;
    }
    auto picture = image();
    if (picture.isNull()) {
        m_feed->push(gfx::Image());
        return;
    }
    auto size = pixelSize();
    auto backing = GpuImageView::backingColor();
    if (size.width >= 1 && size.height >= 1 && backing) {
        // Laid over the view's opaque colour, the picture is opaque at the size the layer shows: it is painted when
        // drawn, straight into the screen's pixels where they allow.
        int width = int(size.width), height = int(size.height);
        auto recipe = shownAt(picture, width, height, backing);
        m_feed->push(
            [recipe, picture, backing, width, height](const gfx::PixelArea& part, int atWidth, int atHeight) {
                // At another size (reduced behind a blur) the picture is stretched straight to it.
                const img::Image& shown
                    = atWidth == width && atHeight == height ? recipe : shownAt(picture, atWidth, atHeight, backing);
                auto done = img::Context().render(
                    shown, img::BgraTarget { part.pixels, part.bytesPerRow, part.width, part.height, part.x, part.y });
                if (done.isError())
                    pf::console("A camera picture could not be rendered: " + done.error().message);
                return !done.isError();
            },
            width, height);
        return;
    }
    // Otherwise rendered here, on the thread that set it, straight at the size the layer shows.
    if (size.width >= 1 && size.height >= 1)
        picture = picture.stretched(int(size.width), int(size.height));
    picture = layOverBacking(picture, backing);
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

img::Image shownAt(const img::Image& picture, int width, int height, std::optional<gfx::Color> backing)
{
    return layOverBacking(picture.stretched(width, height), backing);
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
