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
        ++m_count;
    }
    imageDidChange();
}

img::Image GpuImageView::image() const
{
    std::lock_guard lock(m_mutex);
    return m_image;
}

int GpuImageView::imageCount() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

}
