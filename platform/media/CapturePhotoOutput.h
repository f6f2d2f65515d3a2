#pragma once
// CapturePhotoOutput: takes full-size stills from a session's camera and hands them over as encoded file data.

#include "platform/core/Error.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CaptureOutput.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

enum class PhotoQualityPrioritization {
    speed,
    balanced,
    quality,
};

struct PreviewPhotoFormat {
    gfx::PixelFormat pixelFormat { gfx::PixelFormat::bgra32 };
    int width { 0 };
    int height { 0 };
};

/// What one photo request asks for. An empty size takes the camera's default, its smallest still.
struct PhotoSettings {
    Dimensions maxPhotoDimensions;
    std::vector<gfx::PixelFormat> availablePreviewPhotoPixelFormatTypes { gfx::PixelFormat::bgra32 };
    std::optional<PreviewPhotoFormat> previewPhotoFormat;
};

/// A finished photo: JPEG data and its size.
struct CapturePhoto {
    std::vector<std::uint8_t> fileDataRepresentation;
    Dimensions dimensions;
};

class CapturePhotoOutput;

/// Receives a finished photo, or the error that left none, on a background thread.
class PhotoCaptureDelegate {
public:
    virtual ~PhotoCaptureDelegate();
    virtual void photoOutput(CapturePhotoOutput&, const CapturePhoto*, const pf::Error*) = 0;
};

/// Thread-safe.
class CapturePhotoOutput final : public CaptureOutput {
public:
    static std::shared_ptr<CapturePhotoOutput> create();

    Dimensions maxPhotoDimensions() const;
    void setMaxPhotoDimensions(Dimensions);
    PhotoQualityPrioritization maxPhotoQualityPrioritization() const;
    void setMaxPhotoQualityPrioritization(PhotoQualityPrioritization);

    /// Returns at once; the delegate (held strongly until it has been told) hears on the background queue. Without a
    /// running session with a camera the delegate gets an error.
    void capturePhoto(PhotoSettings, std::shared_ptr<PhotoCaptureDelegate>);

private:
    CapturePhotoOutput()
        : CaptureOutput(Kind::photo)
    {
    }
    mutable pf::Mutex m_mutex;
    Dimensions m_maxDimensions ORV_GUARDED_BY(m_mutex); // Empty: the camera's largest.
    PhotoQualityPrioritization m_quality ORV_GUARDED_BY(m_mutex) { PhotoQualityPrioritization::balanced };
};

}
