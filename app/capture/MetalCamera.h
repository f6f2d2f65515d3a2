#pragma once
// MetalCamera: the owner of one capture session: the camera and its input, the video, audio and photo outputs.

#include "app/shell/LensScale.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Rect.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class Image;
}

namespace media {
class CaptureConnection;
class CaptureDataOutput;
class CapturePhotoOutput;
class SampleBufferDelegate;
}

namespace pf {
class DispatchQueue;
}

namespace orv {

class MetalCameraProtocol;

/// Set-up, output changes, device changes, start and stop run in order on the serial session queue "videoStuff"
/// and return at once; the configuration operations built on lockConfig() run on the caller's thread under the
/// device's configuration lock. Failures are printed, never returned. Thread-safe.
/// Where a tap on the viewfinder lies in the camera's whole picture, in fractions ((0.5, 0.5) the centre). The
/// layer of `layer` points shows the picture cropped to `crop` (its width and height in fractions of the picture)
/// and drawn at `scale` (the frame chain's scale step), centred: the whole picture then spans layer / crop × scale
/// points around the layer's centre. Worked example: a 600 × 338 layer, a crop of 1 × 0.75 and scale 2 put (300, 169)
/// at (0.5, 0.5) and (0, 0) at (0.25, 0.3125). An empty crop or a scale that is not positive maps to the centre.
gfx::Point focusPointForTap(gfx::Point tapped, gfx::Size layer, gfx::Size crop, double scale);

class MetalCamera : public std::enable_shared_from_this<MetalCamera> {
public:
    using PhotoClosure = std::function<void(const gfx::Image&)>;

    /// Queues the set-up: the preset, then the built-in wide-angle camera at the position.
    static std::shared_ptr<MetalCamera> create(
        media::SessionPreset, media::DevicePosition cameraPosition = media::DevicePosition::front);
    ~MetalCamera();
    MetalCamera(const MetalCamera&) = delete;
    MetalCamera& operator=(const MetalCamera&) = delete;

    // What the session holds.
    std::shared_ptr<media::CaptureDevice> videoCaptureDevice() const;
    std::shared_ptr<media::CaptureDeviceInput> videoCaptureDeviceInput() const;
    std::shared_ptr<media::CaptureDataOutput> videoDataOuput() const;
    std::shared_ptr<media::CaptureDataOutput> audioDataOuput() const;
    std::shared_ptr<media::CaptureDeviceInput> audioInput() const;
    std::shared_ptr<media::CapturePhotoOutput> stillImageOutput() const;
    const std::shared_ptr<media::CaptureSession>& captureSession() const { return m_captureSession; }
    const std::shared_ptr<pf::DispatchQueue>& serial() const { return m_serial; }
    /// The picture's width over height and its size in pixels as the crop computations take them.
    double cameraAspectRatio() const { return shell::cameraPictureAspectRatio; }
    double previewWidth() const { return shell::cameraPictureWidth; }
    double previewHeight() const { return shell::cameraPictureHeight; }
    std::shared_ptr<MetalCameraProtocol> cameraDelegate() const;
    void setCameraDelegate(std::weak_ptr<MetalCameraProtocol>);
    bool whiteBalanceObserver() const;
    bool soundAdded() const;

    // The session.
    /// Replaces any earlier video data output; the delegate is called on the queue.
    void enableVideoDataOutputWithSampleBufferDelegate(
        std::weak_ptr<media::SampleBufferDelegate>, std::shared_ptr<pf::DispatchQueue>);
    void enableAudioDataOutputWithSampleBufferDelegate(
        std::weak_ptr<media::SampleBufferDelegate>, std::shared_ptr<pf::DispatchQueue>);
    /// Nothing when the session already runs (tested on the caller's thread).
    void startRunningCaptureSession();
    /// Nothing when the session is not running.
    void stopRunningCaptureSession();
    /// Nothing when the device is the current one.
    void changeCamera(std::shared_ptr<media::CaptureDevice>);
    /// Chooses the built-in wide-angle camera at the position and builds its input and the photo output.
    void useVideoCaptureDeviceAtPosition(media::DevicePosition);
    std::shared_ptr<media::CaptureConnection> videoCaptureConnection() const;
    /// A video device is set and the session runs.
    bool isSafe() const;
    /// Runs the closure with the video device locked for configuration, only while isSafe().
    void lockConfig(const std::function<void(media::CaptureDevice&)>&);
    void autoFocus();
    /// Frames a second; the frame duration is 1 over the rate truncated to a whole number, kept within the rates of
    /// the device's format (a movie or a plugged-in camera has only its own).
    void setFrameRate(double fps);
    bool haveAudioPermission() const;
    /// Adds the microphone once, when record permission is granted.
    void setUpAudio();
    /// Whether the microphone is capturing: there is one, it is the session's input and it opened.
    bool capturesSound() const;
    void removeAudioInput();

    // Manual controls and reports.
    void setExposureTargetBias(float stops);
    void setAutoExposure();
    /// The caller keeps the lens position within 0 to 1.
    void setFocus(float lensPosition);
    /// Registers the device observers once more; reports go to cameraDelegate() on the session queue.
    void addWhiteBalanceObserver();
    /// Undoes the latest registration, on the device it was made on.
    void removeWhiteBalanceObserver();
    void updateWhiteBalance();
    void updateFocus();
    void updateExposure();

    // Photos.
    /// Returns at once; the closure gets the photo later, at most once, on a background queue. A new request
    /// replaces one still pending. `failed` hears of a photo that did not come (no session running, no picture, one
    /// that cannot be read), so the caller is never left waiting; a new request replaces a pending one.
    void capturePhoto(PhotoClosure, std::function<void(const std::string& reason)> failed = {});
    /// The delivery of a finished photo's file data (empty, with the reason, for a failed capture).
    void photoOutput(const std::vector<std::uint8_t>& fileData, std::string failure = {});

private:
    MetalCamera();
    void configureVideoConnection();
    void setMaxPhotoDimensionsFromDevice(media::CapturePhotoOutput&, media::CaptureDevice&);

    std::shared_ptr<media::CaptureSession> m_captureSession;
    std::shared_ptr<pf::DispatchQueue> m_serial;

    mutable pf::Mutex m_mutex;
    std::shared_ptr<media::CaptureDevice> m_videoCaptureDevice ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<media::CaptureDeviceInput> m_videoCaptureDeviceInput ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<media::CaptureDataOutput> m_videoDataOuput ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<media::CaptureDataOutput> m_audioDataOuput ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<media::CaptureDeviceInput> m_audioInput ORV_GUARDED_BY(m_mutex);
    std::shared_ptr<media::CapturePhotoOutput> m_stillImageOutput ORV_GUARDED_BY(m_mutex);
    PhotoClosure m_photoClosure ORV_GUARDED_BY(m_mutex);
    std::function<void(const std::string&)> m_photoFailed ORV_GUARDED_BY(m_mutex);
    std::weak_ptr<MetalCameraProtocol> m_cameraDelegate ORV_GUARDED_BY(m_mutex);
    bool m_whiteBalanceObserver ORV_GUARDED_BY(m_mutex) { false };
    bool m_soundAdded ORV_GUARDED_BY(m_mutex) { false };
    struct Registration {
        std::weak_ptr<media::CaptureDevice> device;
        std::vector<int> tokens;
    };
    std::vector<Registration> m_registrations;
};

}
