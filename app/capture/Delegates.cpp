// The out-of-line parts of the capture library's delegate protocols and the image view.

#include "app/capture/CameraControlsDelegate.h"
#include "app/capture/FilterManagerDelegate.h"
#include "app/capture/GpuImageView.h"
#include "app/capture/MetalCameraProtocol.h"

namespace orv {

MetalCameraProtocol::~MetalCameraProtocol() = default;
CameraControlsDelegate::~CameraControlsDelegate() = default;
FilterManagerDelegate::~FilterManagerDelegate() = default;
GpuImageView::~GpuImageView() = default;

void GpuImageView::setImage(img::Image image)
{
    {
        std::lock_guard lock(m_mutex);
        m_image = std::move(image);
        m_frame.reset();
        ++m_count;
    }
    imageDidChange();
}

img::Image GpuImageView::image() const
{
    std::lock_guard lock(m_mutex);
    return m_image;
}

void GpuImageView::setRenderedFrame(std::shared_ptr<const gfx::PixelBuffer> frame)
{
    {
        std::lock_guard lock(m_mutex);
        m_frame = std::move(frame);
        m_image = {};
        ++m_count;
    }
    imageDidChange();
}

std::shared_ptr<const gfx::PixelBuffer> GpuImageView::renderedFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_frame;
}

int GpuImageView::imageCount() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

gfx::Size GpuImageView::pixelSize() const
{
    std::lock_guard lock(m_mutex);
    return m_pixelSize;
}

void GpuImageView::setPixelSize(gfx::Size size)
{
    std::lock_guard lock(m_mutex);
    m_pixelSize = size;
}

std::optional<gfx::Color> GpuImageView::backingColor() const
{
    std::lock_guard lock(m_mutex);
    return m_backing;
}

void GpuImageView::setBackingColor(std::optional<gfx::Color> colour)
{
    std::lock_guard lock(m_mutex);
    m_backing = colour;
}

}
