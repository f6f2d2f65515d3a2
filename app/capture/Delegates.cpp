// The out-of-line parts of the capture library's delegate protocols and the image view.

#include "app/capture/CameraControlsDelegate.h"
#include "app/capture/FilterManagerDelegate.h"
#include "app/capture/GpuImageView.h"
#include "app/capture/MetalCameraProtocol.h"
#include "app/capture/ThreadSafeImageView.h"
#include "platform/core/Mutex.h"
#include "platform/imaging/Context.h"

namespace orv {

// Gives the delegate protocols their destructors and implements GpuImageView, which holds either
// an image still to be rendered or a finished frame, each setter clearing the other. One mutex
// guards the picture, its size, the backing colour and the change count, while notification and
// rendering happen outside it.
MetalCameraProtocol::~MetalCameraProtocol() = default;
CameraControlsDelegate::~CameraControlsDelegate() = default;
FilterManagerDelegate::~FilterManagerDelegate() = default;
GpuImageView::~GpuImageView() = default;

void GpuImageView::setImage(img::Image image)
{
    {
        pf::MutexLocker lock(m_mutex);
        m_image = std::move(image);
        m_frame.reset();
        ++m_count;
    }
    // Called once the lock is released, so code reached from here may use the getters, which take
    // the same mutex.
    imageDidChange();
}

img::Image GpuImageView::image() const
{
    pf::MutexLocker lock(m_mutex);
    return m_image;
}

void GpuImageView::setRenderedFrame(std::shared_ptr<const gfx::PixelBuffer> frame)
{
    {
        pf::MutexLocker lock(m_mutex);
        m_frame = std::move(frame);
        m_image = {};
        ++m_count;
    }
    imageDidChange();
}

std::shared_ptr<const gfx::PixelBuffer> GpuImageView::frameSet() const
{
    pf::MutexLocker lock(m_mutex);
    return m_frame;
}

std::shared_ptr<const gfx::PixelBuffer> GpuImageView::renderedFrame() const
{
    img::Image recipe;
    gfx::Size size;
    std::optional<gfx::Color> backing;
    {
        pf::MutexLocker lock(m_mutex);
        // A finished frame is returned as it is; with no image, or a side below 1, m_frame is null
        // and so is the result. The negated test also turns away a NaN size.
        if (m_frame || m_image.isNull() || !(m_pixelSize.width >= 1 && m_pixelSize.height >= 1))
            return m_frame;
        // Copies let the slow render run unlocked; a picture set meanwhile does not affect this
        // result.
        recipe = m_image;
        size = m_pixelSize;
        backing = m_backing;
    }
    auto rendered = img::Context().render(shownAt(recipe, int(size.width), int(size.height), backing));
    if (rendered.isError())
        return nullptr;
    return std::shared_ptr<const gfx::PixelBuffer>(std::move(rendered).value());
}

int GpuImageView::imageCount() const
{
    pf::MutexLocker lock(m_mutex);
    return m_count;
}

gfx::Size GpuImageView::pixelSize() const
{
    pf::MutexLocker lock(m_mutex);
    return m_pixelSize;
}

void GpuImageView::setPixelSize(gfx::Size size)
{
    pf::MutexLocker lock(m_mutex);
    // Neither raises the count nor notifies; the next renderedFrame() that has to render picks the
    // size up.
    m_pixelSize = size;
}

std::optional<gfx::Color> GpuImageView::backingColor() const
{
    pf::MutexLocker lock(m_mutex);
    return m_backing;
}

void GpuImageView::setBackingColor(std::optional<gfx::Color> colour)
{
    pf::MutexLocker lock(m_mutex);
    m_backing = colour;
}

}
