// The set-up screens' live preview.

#include "app/capture/BasicMetalVideo.h"

#include "app/capture/MetalCamera.h"
#include "app/capture/OffsetFilter.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/shell/LensScale.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/imaging/CropFilter.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/SampleBuffer.h"

namespace orv {

std::shared_ptr<BasicMetalVideo> BasicMetalVideo::create(gfx::Rect frame, CaptureEnvironment environment)
{
    std::shared_ptr<BasicMetalVideo> view(new BasicMetalVideo(frame, std::move(environment)));
    // setUp() hands the view to the camera as its delegate through shared_from_this(), so a shared
    // pointer must own it first.
    view->setUp();
    return view;
}

BasicMetalVideo::BasicMetalVideo(gfx::Rect frame, CaptureEnvironment environment)
    : ui::View(frame)
    , m_environment(std::move(environment))
    , m_scaleFilter(img::TransformFilter::create())
    , m_cropFilter(img::CropFilter::create())
{
}

BasicMetalVideo::~BasicMetalVideo() = default;

void BasicMetalVideo::setUp()
{
    m_previewView = ThreadSafeImageView::create(bounds());
    addSubview(m_previewView);
    // The callback may be unset or return no value; the preview then keeps the full bounds.
    auto aspect = m_environment.sensorAspectRatio ? m_environment.sensorAspectRatio() : std::nullopt;
    if (aspect)
        resizeForAspectRatio(*m_previewView, *aspect);
    m_videoCamera = MetalCamera::create(media::SessionPreset::photo, media::DevicePosition::back);
    // A serial queue handles the frames one at a time and in order.
    m_queue = pf::DispatchQueue::createSerial("com.zentrova.videoCallback");
    m_videoCamera->enableVideoDataOutputWithSampleBufferDelegate(
        std::static_pointer_cast<BasicMetalVideo>(shared_from_this()), m_queue);
    // The camera has to exist before the scale is set, because regionToCrop() reads its aspect
    // ratio and preview size.
    updateFilters();
    updateFilterScale();
}

img::ImageFunction BasicMetalVideo::filterChain() const
{
    // The capture queue reads the chain while updateFilters() may replace it. Returning a copy
    // means the lock isn't held while a frame is being filtered.
    pf::MutexLocker lock(m_mutex);
    return m_filterChain;
}

img::ImageFunction BasicMetalVideo::composeFilters(img::ImageFunction filter1, img::ImageFunction filter2) const
{
    return img::compose(std::move(filter1), std::move(filter2));
}

img::ImageFunction BasicMetalVideo::offsetImage() const
{
    // The function carries its own copy of the filter pointer and doesn't touch the view when it
    // runs. Without a filter it returns the image unchanged.
    auto filter = m_offsetFilter;
    return [filter](const img::Image& image) { return filter ? filter->outputImage(image) : image; };
}

void BasicMetalVideo::updateOffset()
{
    // The picture offset belongs to the hardware edition; this edition has no offset filter.
}

void BasicMetalVideo::updateFilters()
{
    // The new chain is composed before the lock is taken, so a frame waits only for the
    // assignment.
    auto chain = composeFilters(scaleImage(), cropImage());
    pf::MutexLocker lock(m_mutex);
    m_filterChain = std::move(chain);
}

img::ImageFunction BasicMetalVideo::scaleImage() const
{
    return m_scaleFilter->function();
}

double BasicMetalVideo::scale() const
{
    // Without a callback the picture keeps the scale 1.
    return m_environment.lensScale ? m_environment.lensScale() : 1;
}

void BasicMetalVideo::updateFilterScale()
{
    // The scale depends on the crop region, so the crop is refreshed in the same call and the two
    // stay matched. Both filters are changed in place; the chain isn't rebuilt.
    double s = shell::pictureScale(scale(), regionToCrop());
    m_scaleFilter->setScale(s, s);
    updateCrop();
}

gfx::Rect BasicMetalVideo::regionToCrop() const
{
    auto aspect = m_environment.sensorAspectRatio ? m_environment.sensorAspectRatio() : std::nullopt;
    // Without a sensor aspect ratio the region is the whole picture, in coordinates from 0 to 1.
    if (!aspect)
        return { 0, 0, 1, 1 };
    return shell::cropRegion(
        *aspect, m_videoCamera->cameraAspectRatio(), m_videoCamera->previewWidth(), m_videoCamera->previewHeight());
}

img::ImageFunction BasicMetalVideo::cropImage() const
{
    return m_cropFilter->function();
}

void BasicMetalVideo::updateCrop()
{
    m_cropFilter->setRegion(regionToCrop());
}

// The width passed in is not used. Scale and crop are worked out again from the environment's
// callbacks, so what those return at this moment is what counts.
void BasicMetalVideo::updateSensorWidth(double)
{
    updateFilterScale();
}

void BasicMetalVideo::startCapture()
{
    m_videoCamera->startRunningCaptureSession();
    m_videoCamera->setAutoExposure();
}

void BasicMetalVideo::stopCapture()
{
    m_videoCamera->stopRunningCaptureSession();
}

// Runs on the queue given to the camera in setUp(), not on the main thread. Buffers that aren't
// video or carry no image are dropped, as are frames that come before a chain is set.
void BasicMetalVideo::captureOutput(const media::SampleBuffer& buffer)
{
    if (buffer.mediaType() != media::MediaType::video || !buffer.imageBuffer())
        return;
    auto chain = filterChain();
    if (!chain)
        return;
    auto output = chain(img::Image::fromPixelBuffer(buffer.imageBuffer(), img::Alpha::opaque));
    // The queued block holds the preview weakly, so a late frame neither keeps it alive nor
    // reaches it after it has gone. The image is set on the main queue.
    std::weak_ptr<ThreadSafeImageView> preview = m_previewView;
    pf::DispatchQueue::main().async([preview, output] {
        if (auto view = preview.lock())
            view->setImage(output);
    });
}

}
