#pragma once
// MeasurementViewController: the base of the two measurement screens: the screen's own camera, the live picture
// with the rectangle overlay over it, one rectangle detection a frame, the title bar and the help shown first.

#include "app/ui/DefaultViewController.h"
#include "platform/imaging/RectangleDetector.h"
#include "platform/media/CaptureOutput.h"

#include <memory>
#include <vector>

namespace pf {
class DispatchQueue;
}

namespace orv {

class FOVHelp;
class MetalCamera;
class RectangleDraw;
class ThreadSafeImageView;
class TopMenuBar;

/// Each frame goes to the preview on the main queue and to a detection on the background queue, which does not
/// wait for the one before; the first rectangle a detection finds is applied to the overlay on the main queue, and
/// a frame with none changes nothing. The camera runs only after the help has closed, and stops when the screen
/// disappears. Main thread only, except captureOutput(), which runs on the screen's own video queue.
class MeasurementViewController : public DefaultViewController, public media::SampleBufferDelegate {
public:
    ~MeasurementViewController() override;

    const std::shared_ptr<ThreadSafeImageView>& renderView() const { return m_renderView; }
    const std::shared_ptr<MetalCamera>& camera() const { return m_camera; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<FOVHelp>& help() const { return m_help; }
    const img::RectangleDetector& request() const { return m_request; }

    void startDetection();
    /// Applies the first rectangle found; nothing when none was found.
    void handleRectangles(std::vector<img::RectangleObservation>);
    void captureOutput(const media::SampleBuffer&) override;

protected:
    MeasurementViewController() = default;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    /// The preview in the content frame below the title band, made 1.33 : 1 about its centre when asked.
    void addPreview(bool fourByThree);
    /// Where the overlay lies over the picture: as tall as the preview, 1.33 times as wide, centred across.
    gfx::Rect overlayFrame() const;
    void addOverlay(std::shared_ptr<RectangleDraw>);
    /// The back camera with this screen taking its frames on a queue of its own; the session does not start yet.
    void addCamera();
    /// A bar without a title whose back arrow pops the screen.
    void addTopBar();
    void setupVision();
    /// Lays the help over everything; closing it starts the camera.
    void addHelp(std::shared_ptr<FOVHelp>);

    std::shared_ptr<ThreadSafeImageView> m_renderView;
    std::shared_ptr<MetalCamera> m_camera;
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<RectangleDraw> m_overlay;
    std::shared_ptr<FOVHelp> m_help;
    std::shared_ptr<pf::DispatchQueue> m_videoQueue;
    // Set before the camera can start and only read afterwards.
    img::RectangleDetector m_request;
};

}
