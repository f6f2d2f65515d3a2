/*
 * Passes camera frames to a live preview and to rectangle detection, and marks a found rectangle
 * over the picture. A subclass assembles the screen from the protected building methods; the
 * preview has to come before the overlay's frame is computed, and the camera before the help can
 * close. Closing the help starts the session, after which frames arrive on the video queue and fan
 * out to the main queue for display and a background queue for detection. Detection results return
 * to the main queue, where the overlay is changed.
 */
#include "app/calibration/MeasurementViewController.h"

#include "app/calibration/FOVHelp.h"
#include "app/cameraviews/RectangleDraw.h"
#include "app/capture/MetalCamera.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/shell/AppConstants.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DispatchQueue.h"
#include "platform/imaging/Image.h"
#include "platform/media/SampleBuffer.h"
#include "platform/ui/NavigationController.h"

namespace orv {

// Covers a screen that is destroyed without having disappeared first. The camera is null if it was
// never added.
MeasurementViewController::~MeasurementViewController()
{
    if (m_camera)
        m_camera->stopRunningCaptureSession();
}

void MeasurementViewController::viewDidAppear(bool animated)
{
    DefaultViewController::viewDidAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void MeasurementViewController::viewDidDisappear(bool animated)
{
    DefaultViewController::viewDidDisappear(animated);
    if (m_camera)
        m_camera->stopRunningCaptureSession();
}

void MeasurementViewController::addPreview(bool fourByThree)
{
    m_renderView = ThreadSafeImageView::create(everythingFrameWithToolBar());
    everythingHolder()->addSubview(m_renderView);
    if (fourByThree)
        resizeForAspectRatio(*m_renderView, 1.33);
    m_renderView->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
}

gfx::Rect MeasurementViewController::overlayFrame() const
{
    // Needs the preview to exist. A preview 600 high gives an overlay 798 wide, which in a holder
    // 1000 wide starts at x = 101.
    double previewHeight = orv::height(*m_renderView);
    double overlayWidth = previewHeight * 1.33;
    return { (orv::width(*everythingHolder()) - overlayWidth) / 2, y(*m_renderView), overlayWidth, previewHeight };
}

void MeasurementViewController::addOverlay(std::shared_ptr<RectangleDraw> overlay)
{
    // Added to the holder first, since the move below leaves the parameter empty.
    everythingHolder()->addSubview(overlay);
    m_overlay = std::move(overlay);
}

void MeasurementViewController::addCamera()
{
    m_camera = MetalCamera::create(media::SessionPreset::photo, media::DevicePosition::back);
    m_videoQueue = pf::DispatchQueue::createSerial("com.zentrova.measurementVideo");
    m_camera->enableVideoDataOutputWithSampleBufferDelegate(self<MeasurementViewController>(), m_videoQueue);
}

void MeasurementViewController::addTopBar()
{
    auto holder = everythingHolder();
    m_topMenu = TopMenuBar::create(gfx::Rect { 0, 0, orv::width(*holder), shell::topMenuHeight });
    m_topMenu->setUp("");
    if (m_topMenu->button())
        setX(*m_topMenu->button(), 20);
    if (auto background = view()->backgroundColor())
        m_topMenu->setBackgroundColor(*background);
    holder->addSubview(m_topMenu);
    m_topMenu->delegate = self<MeasurementViewController>();
}

void MeasurementViewController::setupVision()
{
    m_request.maximumObservations = 0;
    m_request.minimumSize = 0.1;
}

void MeasurementViewController::addHelp(std::shared_ptr<FOVHelp> help)
{
    m_help = std::move(help);
    // The screen owns the help and the help keeps this handler, so a strong reference would tie
    // the two together in a cycle.
    std::weak_ptr<MeasurementViewController> weak = self<MeasurementViewController>();
    m_help->completionHandler = [weak] {
        if (auto self = weak.lock())
            self->startDetection();
    };
    view()->addSubview(m_help);
}

void MeasurementViewController::startDetection()
{
    if (m_camera)
        m_camera->startRunningCaptureSession();
}

void MeasurementViewController::handleRectangles(std::vector<img::RectangleObservation> results)
{
    if (results.empty() || !m_overlay)
        return;
    m_overlay->setFeatures({ results.front() });
}

void MeasurementViewController::captureOutput(const media::SampleBuffer& buffer)
{
    if (buffer.mediaType() != media::MediaType::video || !buffer.imageBuffer())
        return;
    // The blocks below take the pixels and not the sample buffer, which is only a reference
    // belonging to the caller.
    auto pixels = buffer.imageBuffer();
    std::weak_ptr<MeasurementViewController> weak
        = std::static_pointer_cast<MeasurementViewController>(shared_from_this());
    std::weak_ptr<ThreadSafeImageView> preview = m_renderView;
    pf::DispatchQueue::main().async([preview, pixels] {
        if (auto view = preview.lock())
            view->setImage(img::Image::fromPixelBuffer(pixels, img::Alpha::opaque));
    });
    // Each detection works on its own copy of the settings, so the background queue does not reach
    // into the screen.
    auto request = m_request;
    // Detections may overlap and finish in a different order from their frames; the overlay shows
    // whichever result is applied last.
    pf::DispatchQueue::global().async([weak, request, pixels] {
        auto results = request.detect(*pixels);
        // The screen is locked only once back on the main queue, so the detection itself does not
        // keep it alive, and a result for a screen that has gone is dropped.
        pf::DispatchQueue::main().async([weak, results = std::move(results)]() mutable {
            if (auto self = weak.lock())
                self->handleRectangles(std::move(results));
        });
    });
}

}
