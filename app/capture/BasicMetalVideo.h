#pragma once
// BasicMetalVideo: the set-up screens' small live preview: its own camera, zoomed by the lens scale and cropped to
// the chosen format.

#include "app/capture/CaptureEnvironment.h"
#include "platform/core/Mutex.h"
#include "platform/imaging/ImageFunction.h"
#include "platform/media/CaptureOutput.h"
#include "platform/ui/View.h"

#include <memory>

namespace img {
class CropFilter;
class TransformFilter;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

class MetalCamera;
class OffsetFilter;
class ThreadSafeImageView;

/// No looks, overlays, recording or stills. Main thread only, except captureOutput(), which runs on the view's
/// own callback queue and reads the chain published by the main thread.
class BasicMetalVideo final : public ui::View, public media::SampleBufferDelegate {
public:
    /// Builds the preview, the camera, the queue and the chain; capture does not start yet.
    static std::shared_ptr<BasicMetalVideo> create(
        gfx::Rect frame, CaptureEnvironment = CaptureEnvironment::standard());
    ~BasicMetalVideo() override;

    const std::shared_ptr<ThreadSafeImageView>& previewView() const { return m_previewView; }
    const std::shared_ptr<OffsetFilter>& offsetFilter() const { return m_offsetFilter; }
    const std::shared_ptr<img::TransformFilter>& scaleFilter() const { return m_scaleFilter; }
    const std::shared_ptr<img::CropFilter>& cropFilter() const { return m_cropFilter; }
    const std::shared_ptr<MetalCamera>& videoCamera() const { return m_videoCamera; }
    img::ImageFunction filterChain() const;

    /// Applies `filter1` and then `filter2`.
    img::ImageFunction composeFilters(img::ImageFunction filter1, img::ImageFunction filter2) const;
    img::ImageFunction offsetImage() const;
    void updateOffset();
    void updateFilters();
    /// 1 in this edition.
    double anamorphicSqueeze() const { return 1; }
    img::ImageFunction scaleImage() const;
    /// The lens scale.
    double scale() const;
    /// Draws the lens scale as the viewfinder's chain does (shell::pictureScale()), then crops.
    void updateFilterScale();
    gfx::Rect regionToCrop() const;
    img::ImageFunction cropImage() const;
    void updateCrop();
    /// The width is not used: the scale and crop come from the model again.
    void updateSensorWidth(double);
    void startCapture();
    void stopCapture();

    void captureOutput(const media::SampleBuffer&) override;

private:
    BasicMetalVideo(gfx::Rect frame, CaptureEnvironment);
    void setUp();

    CaptureEnvironment m_environment;
    std::shared_ptr<ThreadSafeImageView> m_previewView;
    std::shared_ptr<OffsetFilter> m_offsetFilter;
    std::shared_ptr<img::TransformFilter> m_scaleFilter;
    std::shared_ptr<img::CropFilter> m_cropFilter;
    std::shared_ptr<MetalCamera> m_videoCamera;
    std::shared_ptr<pf::DispatchQueue> m_queue;
    mutable pf::Mutex m_mutex;
    img::ImageFunction m_filterChain ORV_GUARDED_BY(m_mutex);
};

}
