// Stills: the camera's picture at photo size, encoded as JPEG on the background queue.

#include "platform/media/CapturePhotoOutput.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Image.h"
#include "platform/media/CaptureSession.h"

namespace media {

// Takes a still in two steps: capturePhoto() settles the camera and the size on the calling
// thread, then a block on the global queue captures, converts and encodes the picture. A delegate
// hears once per request, with either a photo or an error and the other pointer null.
PhotoCaptureDelegate::~PhotoCaptureDelegate() = default;

std::shared_ptr<CapturePhotoOutput> CapturePhotoOutput::create()
{
    return std::shared_ptr<CapturePhotoOutput>(new CapturePhotoOutput);
}

Dimensions CapturePhotoOutput::maxPhotoDimensions() const
{
    pf::MutexLocker lock(m_mutex);
    return m_maxDimensions;
}

void CapturePhotoOutput::setMaxPhotoDimensions(Dimensions dimensions)
{
    pf::MutexLocker lock(m_mutex);
    m_maxDimensions = dimensions;
}

PhotoQualityPrioritization CapturePhotoOutput::maxPhotoQualityPrioritization() const
{
    pf::MutexLocker lock(m_mutex);
    return m_quality;
}

void CapturePhotoOutput::setMaxPhotoQualityPrioritization(PhotoQualityPrioritization quality)
{
    pf::MutexLocker lock(m_mutex);
    m_quality = quality;
}

void CapturePhotoOutput::capturePhoto(PhotoSettings settings, std::shared_ptr<PhotoCaptureDelegate> delegate)
{
    // The block keeps the output alive, since the delegate is handed *self after the caller may
    // have let go of it.
    auto self = std::static_pointer_cast<CapturePhotoOutput>(shared_from_this());
    auto owner = session();
    // The camera is settled here, so stopping the session later does not withdraw the request. A
    // null camera is reported from the queue, like the other failures.
    auto device = owner && owner->isRunning() ? owner->videoDevice() : nullptr;
    Dimensions size = settings.maxPhotoDimensions;
    if (device && (size.width <= 0 || size.height <= 0)) {
        // The default: the smallest still of the camera's active format.
        auto stills = device->activeFormat().supportedMaxPhotoDimensions;
        size = stills.empty() ? device->activeFormat().videoDimensions : stills.front();
    }
    // A request larger than the output allows is taken at the output's maximum.
    Dimensions limit = maxPhotoDimensions();
    // A limit with a zero side is no limit. One side too large is enough to take the whole limit:
    // with 4000x3000 allowed, a request for 5000x2000 becomes 4000x3000.
    if (limit.width > 0 && limit.height > 0 && (size.width > limit.width || size.height > limit.height))
        size = limit;
    pf::DispatchQueue::global().async([self, delegate, device, size] {
        if (!delegate)
            return;
        if (!device) {
            pf::Error error { pf::ErrorCode::unavailable, "the session is not running with a camera" };
            delegate->photoOutput(*self, nullptr, &error);
            return;
        }
        auto frame = device->captureStill(size, CaptureSession::now());
        if (frame.isError()) {
            delegate->photoOutput(*self, nullptr, &frame.error());
            return;
        }
        auto image = frame.value()->toImage();
        if (image.isError()) {
            delegate->photoOutput(*self, nullptr, &image.error());
            return;
        }
        auto jpeg = image.value().jpegData(0.92);
        if (jpeg.isError()) {
            delegate->photoOutput(*self, nullptr, &jpeg.error());
            return;
        }
        // The size is that of the frame the camera gave, not the one asked for. The photo lives
        // only for the call, so a delegate must copy what it keeps.
        CapturePhoto photo { std::move(jpeg.value()), { frame.value()->width(), frame.value()->height() } };
        delegate->photoOutput(*self, &photo, nullptr);
    });
}

}
