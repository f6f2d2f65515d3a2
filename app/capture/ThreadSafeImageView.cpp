// Showing picture recipes in a view.

#include "app/capture/ThreadSafeImageView.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/imaging/Context.h"

namespace orv {

std::shared_ptr<ThreadSafeImageView> ThreadSafeImageView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<ThreadSafeImageView>(new ThreadSafeImageView(frame));
    view->m_pictureFeed = view->feed();
    return view;
}

ThreadSafeImageView::ThreadSafeImageView(gfx::Rect frame)
    : ui::VideoLayerView(frame)
    , m_renderQueue(pf::DispatchQueue::createSerial("com.zentrova.previewRender"))
{
}

ThreadSafeImageView::~ThreadSafeImageView() = default;

void ThreadSafeImageView::noteTargetSize()
{
    m_targetWidth = pixelWidth();
    m_targetHeight = pixelHeight();
}

void ThreadSafeImageView::layoutSubviews()
{
    ui::VideoLayerView::layoutSubviews();
    noteTargetSize();
}

void ThreadSafeImageView::didMoveToWindow()
{
    ui::VideoLayerView::didMoveToWindow();
    noteTargetSize();
}

void ThreadSafeImageView::imageDidChange()
{
    if (pf::isMainThread())
        noteTargetSize();
    {
        std::lock_guard lock(m_mutex);
        if (m_renderPending)
            return; // The render that is waiting takes the newest recipe when it starts.
        m_renderPending = true;
    }
    std::weak_ptr<ThreadSafeImageView> weak = std::static_pointer_cast<ThreadSafeImageView>(shared_from_this());
    m_renderQueue->async([weak] {
        if (auto view = weak.lock())
            view->renderLatest();
    });
}

void ThreadSafeImageView::renderLatest()
{
    {
        std::lock_guard lock(m_mutex);
        m_renderPending = false;
    }
    auto picture = image();
    if (picture.isNull())
        return;
    auto rendered = img::Context().renderToImage(picture);
    if (rendered.isError())
        return;
    gfx::Image pixels = rendered.value();
    int width = m_targetWidth, height = m_targetHeight;
    // Brought to the view's pixel size here, so the main thread shows it without scaling.
    if (width > 0 && height > 0 && (pixels.pixelWidth() != width || pixels.pixelHeight() != height))
        pixels = pixels.withScale(1).resized({ double(width), double(height) });
    m_pictureFeed->push(std::move(pixels));
}

}
