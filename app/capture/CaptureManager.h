#pragma once
// CaptureManager: the viewfinder's capture controller: the camera owner and the filter manager joined on two
// callback queues, the session's start and stop, the device camera that suits the lens, stills and movies.

#include "app/capture/CaptureEnvironment.h"
#include "app/shell/CameraType.h"
#include "platform/core/NotificationCenter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pf {
class DispatchQueue;
}

namespace ui {
class ViewController;
}

namespace orv {

class CameraControlsDelegate;
class FilterManagerCustom;
class GpuImageView;
class MetalCamera;

/// Kept by the viewfinder for the whole run. Main thread only; switchCamera() may be called from any thread and
/// moves to the main thread itself.
class CaptureManager : public std::enable_shared_from_this<CaptureManager> {
public:
    static std::shared_ptr<CaptureManager> create(CaptureEnvironment = CaptureEnvironment::standard());
    virtual ~CaptureManager();
    CaptureManager(const CaptureManager&) = delete;
    CaptureManager& operator=(const CaptureManager&) = delete;

    std::shared_ptr<CameraControlsDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CameraControlsDelegate>);
    /// The viewfinder screen that owns the controller; held weakly.
    std::shared_ptr<ui::ViewController> cameraController() const { return m_cameraController.lock(); }
    void setCameraController(std::weak_ptr<ui::ViewController> screen) { m_cameraController = std::move(screen); }
    const std::shared_ptr<MetalCamera>& videoCamera() const { return m_videoCamera; }
    const std::shared_ptr<GpuImageView>& previewView() const { return m_previewView; }
    bool recordingVideo() const { return m_recordingVideo; }
    const std::shared_ptr<FilterManagerCustom>& filterManager() const { return m_filterManager; }
    const std::string& currentFileName() const { return m_currentFileName; }
    shell::CameraType currentCameraType() const { return m_currentCameraType; }
    /// currentFileName() with ".m4v".
    std::string fileNameWithTail() const;
    const CaptureEnvironment& environment() const { return m_environment; }

    virtual void switchCamera();
    /// Moves the session to the device camera the discovery now offers for the current kind, when that changed
    /// (a camera plugged in or out, another chosen); run on each change the discovery posts.
    void followDeviceChange();
    /// Once: the filter manager, the camera owner with the back camera and the photo preset, and the video and
    /// audio outputs on their own serial queues.
    virtual void setupAVCaptureSession(std::shared_ptr<GpuImageView>);
    virtual void startAVCaptureSession();
    virtual void stopAndTearDownCaptureSession();
    /// Stops a running movie, then starts the session again with a rebuilt chain.
    virtual void resetFilters();
    virtual void startRecordingVideo();
    /// The gallery folder in use with fileNameWithTail().
    virtual std::filesystem::path currentMovieName() const;
    virtual void stopRecording();
    virtual void stillImageCapture();
    /// A photo through the chain without crop, handed to the completion on a background queue.
    void grabStitchStill(std::function<void(const gfx::Image&)> completion);
    void processStitchedImage(const gfx::Image&);

protected:
    explicit CaptureManager(CaptureEnvironment);

private:
    void deviceChanged(); // Tells the delegate and rescales, a moment after a change of device.
    CaptureEnvironment m_environment;
    pf::ObserverToken m_deviceWatch;
    pf::ObserverToken m_lookWatch;
    std::weak_ptr<CameraControlsDelegate> m_delegate;
    std::weak_ptr<ui::ViewController> m_cameraController;
    std::shared_ptr<MetalCamera> m_videoCamera;
    std::shared_ptr<GpuImageView> m_previewView;
    bool m_recordingVideo { false };
    std::shared_ptr<FilterManagerCustom> m_filterManager;
    std::string m_currentFileName;
    shell::CameraType m_currentCameraType { shell::CameraType::wideAngle };
    std::shared_ptr<pf::DispatchQueue> m_videoQueue;
    std::shared_ptr<pf::DispatchQueue> m_audioQueue;
};

}
