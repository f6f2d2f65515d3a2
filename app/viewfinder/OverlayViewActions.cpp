// The overlay host's capture, lens and camera-device actions, and the gestures on the picture.
#include "app/viewfinder/OverlayView.h"

#include "app/alerts/AlertView.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/help/QuickHelp.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/ui/Spinner.h"
#include "app/ui/ViewHelpers.h"
#include "app/videoedit/AddBumperAlert.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/FullScreenLensChange.h"
#include "app/viewfinder/LensChangeAlert.h"
#include "app/viewfinder/OverlayDelegate.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewfinder/WireBoxes.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/imaging/TransformFilter.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

using shell::GlobalSettingsiCloud;

namespace {

// Null when no set-up is in use. Zooming and the lens label carry on without a bag, while stepping
// lenses and pinching assert that there is one.
std::shared_ptr<LensBag> currentLensBag()
{
    auto package = currentCameraPackage();
    return package ? package->lensBag() : nullptr;
}

// With no model the scale is 1, so callers get an undistorted picture instead of having to test
// for null.
double modelScale()
{
    auto model = shell::Model::sharedInstance();
    return model ? model->scale() : 1;
}

/// Whether the picture is drawn smaller than the format, leaving a rim.
bool pictureFallsShort()
{
    // Strictly below 1: a scale of 0.8 leaves a rim and gives true, while exactly 1 fills the
    // format and gives false, as does a missing model.
    auto model = shell::Model::sharedInstance();
    return model && model->pictureScale() < 1;
}

}

// Capture.

void OverlayView::takePicture()
{
    // While the movie setting is on, the call ends here, before the metadata or the saving flag is
    // touched.
    if (GlobalSettingsiCloud::recordMovies().get())
        return;
    // m_savingMedia is the latch shared by stills and movies. It is set when a shot starts or a
    // take is stopped from recordVideo, and didSaveMedia clears it, so presses in between are
    // ignored.
    if (!isSafe() || m_savingMedia)
        return;
    // The current metadata is marked as a still and stored before the capture starts. A failed
    // save is only logged; the shot still goes ahead.
    if (auto gallery = GalleryHandler::fromModel()) {
        if (auto current = gallery->currentMetaData()) {
            current->setRecordMovies(false);
            if (auto saved = current->save(); saved.isError())
                pf::console("Unresolved error " + saved.error().message);
        }
    }
    if (auto model = shell::Model::sharedInstance()) {
        if (GlobalSettingsiCloud::allowVibration().get())
            model->click();
        // A shot starting here answers no watching device; the remote shutter marks its own after this.
        model->setExpectingPicture(false);
    }
    // Set ahead of the capture call: set after it, a save reported before that call returned would
    // be overwritten and the latch would stay on.
    m_savingMedia = true;
    showSceneTitle();
    m_captureManager->stillImageCapture();
}

// One call for both directions: it stops a running take and otherwise starts one. Starting leaves
// m_savingMedia off, or the next press could not get through to stop the take.
void OverlayView::recordVideo()
{
    pf::console("record video");
    if (!isSafe() || m_savingMedia)
        return;
    if (m_captureManager->recordingVideo()) {
        pf::console("stopping");
        m_savingMedia = true;
        m_proInterfaceOverlay->swipableCameraButton()->stopRecording();
        // The delayed block holds the capture manager itself, not this view, so the take is still
        // stopped if the view has gone within the 0.1 seconds.
        auto manager = m_captureManager;
        delay(0.1, [manager] { manager->stopRecording(); });
        return;
    }
    if (auto gallery = GalleryHandler::fromModel()) {
        if (auto current = gallery->currentMetaData()) {
            // The counterpart of the false that takePicture writes: the record has to say movie
            // before the recording starts.
            current->setRecordMovies(true);
            if (auto saved = current->save(); saved.isError())
                pf::console("Unresolved error " + saved.error().message);
        }
    }
    // Must come before the model lets go of its overlay images, since it reads them, and before
    // the recording starts, since it hands the filters the picture to burn in.
    updateOverlayImage();
    // The take draws the overlay made for it just now; the stills' own copies are built again when asked for.
    if (auto model = shell::Model::sharedInstance())
        model->letGoOfOverlayImages();
    m_proInterfaceOverlay->swipableCameraButton()->startRecording();
    m_captureManager->startRecordingVideo();
}

bool OverlayView::isRecordingVideo() const
{
    return isSafe() && m_captureManager->recordingVideo();
}

// Stops at once, without the 0.1 second wait of recordVideo, and puts up the spinner that
// didSaveMovie takes down when the file is stored.
void OverlayView::stopRecordingIfNeccessary()
{
    if (!isSafe() || !m_captureManager->recordingVideo())
        return;
    addSpinner();
    m_proInterfaceOverlay->swipableCameraButton()->stopRecording();
    m_captureManager->stopRecording();
}

// Calls the toggle only while a take is running, so it can stop one but not start one. The guards
// in recordVideo still apply: during a save nothing happens.
void OverlayView::stopRecordingifYouNeedTo()
{
    if (m_captureManager->recordingVideo())
        recordVideo();
}

void OverlayView::updateOverlayImage()
{
    // What is burnt into the movie: the back arrows around a shrunk picture, the stand-ins and the frame markings,
    // as the stills get them; the frame markings alone, as the layer draws them, when nothing was flattened.
    const auto& filters = m_captureManager->filterManager();
    if (!filters)
        return;
    auto model = shell::Model::sharedInstance();
    gfx::Image arrows, flattened;
    if (model) {
        // The model's overlays are refreshed first, so that currentOverlay and backArrows are read
        // after the refresh.
        model->updateImageOverlays();
        // The same condition as in updateBackArrows, so the movie carries the arrows when the
        // screen shows them.
        if (pictureFallsShort() && !m_showVirtualWide)
            arrows = model->backArrows();
        flattened = model->currentOverlay();
    }
    // Nothing was flattened: the frame markings are rendered from the layer at scale 1, or an
    // empty image is passed if there are none. The call is made either way.
    if (arrows.isNull() && flattened.isNull()) {
        filters->setUpOverlayImage(
            shell::thereAreFrameMarkings() ? m_videoOverlaysView->aspectCroppedView()->renderImage(1) : gfx::Image());
        return;
    }
    // The arrows set the size when both images exist. The flattened overlay is then drawn into the
    // arrows' rectangle, stretched if its own size differs.
    const auto& base = arrows.isNull() ? flattened : arrows;
    auto size = base.size();
    filters->setUpOverlayImage(gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
        // Drawing order matters: arrows first, the flattened overlay on top. Either may be null
        // and is then skipped; the test above guarantees at least one.
        for (const auto* layer : { &arrows, &flattened })
            if (!layer->isNull())
                context.drawImage(*layer, { 0, 0, size.width, size.height });
    }));
}

// Ends the save for stills and, through didSaveMovie, for movies. Until it runs, the latch keeps
// takePicture and recordVideo from doing anything.
void OverlayView::didSaveMedia()
{
    m_savingMedia = false;
    refreshAll();
    std::weak_ptr<OverlayView> weak = weakSelf();
    // The delegate is looked up when the delay ends, through a weak reference, so a view closed in
    // the meantime sends nothing and is not kept alive.
    delay(0.1, [weak] {
        auto self = weak.lock();
        if (auto delegate = self ? self->overlayDelegate() : nullptr)
            delegate->sendLastPicture();
    });
}

void OverlayView::didSaveMovie()
{
    didSaveMedia();
    // A movie stopped by a bar button was stopped under the spinner; it has been saved now.
    stopSpinner();
    auto gallery = GalleryHandler::fromModel();
    if (!gallery || !gallery->videoMetaData()) {
        pf::console("no metadata");
        return;
    }
    // Reading the flag also clears it, so once this movie has been passed over the next one is
    // judged afresh.
    if (std::exchange(m_movieCutShort, false))
        return; // A movie that failed is not dressed up with a title card.
    if (GlobalSettingsiCloud::currentBurnMetadata().get() != shell::BurnMetadata::askAfterRecording)
        return;
    // The question is added to the whole screen's view, not to this overlay. A view that belongs
    // to no controller shows none.
    auto screen = findViewController(*this);
    if (!screen)
        return;
    const auto& view = screen->view();
    auto alert = AddBumperAlert::create(view->bounds(), gallery->videoMetaData());
    alert->delegate = std::static_pointer_cast<OverlayView>(shared_from_this());
    view->addSubview(alert);
}

void OverlayView::movieIsDroppingFrames()
{
    showRecordingNote("Frames are being dropped: the movie cannot be written fast enough");
}

void OverlayView::movieCannotBeWritten(const std::string& why, bool kept)
{
    // Set before the recording is stopped, because the save that follows leads to didSaveMovie,
    // which reads it to leave out the title-card question.
    m_movieCutShort = true;
    // The report can also arrive after the take has ended; then only the flag and the alert remain
    // to be dealt with. While one is running, it is stopped directly, with the latch and the
    // spinner set first.
    if (m_captureManager->recordingVideo()) {
        m_savingMedia = true;
        addSpinner();
        m_proInterfaceOverlay->swipableCameraButton()->stopRecording();
        m_captureManager->stopRecording();
    }
    auto screen = findViewController(*this);
    if (!screen)
        return;
    screen->view()->addSubview(AlertView::create("MOVIE STOPPED", { "OK" },
        "The recording has stopped (" + why + ")."
            + (kept ? " What was recorded until then is kept in the gallery." : " Nothing of it could be kept.")));
}

void OverlayView::movieHasNoSound()
{
    showRecordingNote("No microphone: this movie is recorded without sound");
}

void OverlayView::showRecordingNote(const std::string& text)
{
    auto layer = m_videoOverlaysView;
    if (!layer)
        return;
    // The note is a strip 30 points high along the bottom edge: on a layer 300 high it spans 270
    // to 300. Clipping, switched on next, cuts off whatever of it lies outside the layer.
    layer->addSubview(LensChangeAlert::create({ 0, height(*layer) - 30, width(*layer), 30 }, text, 3));
    layer->setClipsToBounds(true);
}

void OverlayView::createPreRoll(const std::shared_ptr<PhotoMetadata>& meta)
{
    // The spinner goes up before the delay, which gives the screen a chance to draw it before the
    // gallery starts work.
    addSpinner();
    std::weak_ptr<OverlayView> weak = weakSelf();
    delay(0.1, [weak, meta] {
        mainQueue([weak, meta] {
            auto gallery = GalleryHandler::fromModel();
            // Without a gallery or a record the completion below will not run, so the spinner has
            // to be taken down here.
            if (!gallery || !meta) {
                if (auto self = weak.lock())
                    self->stopSpinner();
                return;
            }
            // The gallery's current movie is set to this record's file before the bumper is asked
            // for.
            gallery->setCurrentURL(meta->moviePath());
            // The completion goes through the main queue because it removes a view, whichever
            // thread the gallery reports from.
            gallery->addVideoBumper(meta, [weak] {
                mainQueue([weak] {
                    if (auto self = weak.lock())
                        self->stopSpinner();
                });
            });
        });
    });
}

// Calls are not counted: a second one while a spinner is up does nothing, and a single stopSpinner
// removes it however many asked for it.
void OverlayView::addSpinner()
{
    if (m_spinner)
        return;
    m_spinner = Spinner::create(bounds(), "");
    m_spinner->setCenter({ bounds().midX(), bounds().midY() });
    addSubview(m_spinner);
}

void OverlayView::stopSpinner()
{
    if (m_spinner) {
        m_spinner->stopAnimating();
        m_spinner->removeFromSuperview();
    }
    m_spinner.reset();
}

// Does nothing when media goes to the photo gallery or the screen is full. Otherwise the
// first-time help is offered, and if it is not shown the picture blinks instead.
void OverlayView::showSceneTitle()
{
    if (GlobalSettingsiCloud::safePlaceToSaveMedia() == shell::WhereToSaveMedia::save_Photo_Gallery
        || shell::screenMode() == shell::ScreenMode::full)
        return;
    const auto& button = m_proInterfaceOverlay->galleryButton();
    auto parent = button->superview();
    // The button's frame is in its parent's coordinates, so it is converted into this view's,
    // where the help leaves its cut-out.
    gfx::Rect cutOut = parent ? parent->convertRectTo(button->frame(), this) : button->frame();
    if (!QuickHelp::showSavingToGalleryOnce(shared_from_this(), cutOut))
        showOverlay();
}

// Hides the picture for 0.2 seconds as a sign that a shot was taken. The weak reference lets the
// picture go away during the blink.
void OverlayView::showOverlay()
{
    auto picture = m_videoView.lock();
    if (!picture)
        return;
    picture->setHidden(true);
    std::weak_ptr<ui::View> weak = picture;
    delay(0.2, [weak] {
        if (auto view = weak.lock())
            view->setHidden(false);
    });
}

// Camera device.

std::shared_ptr<media::CaptureDevice> OverlayView::videoDevice() const
{
    const auto& camera = m_captureManager->videoCamera();
    return camera ? camera->videoCaptureDevice() : nullptr;
}

std::shared_ptr<ExposureWhiteBalanceProtocol> OverlayView::keepAlive()
{
    return std::static_pointer_cast<OverlayView>(shared_from_this());
}

// Puts the stored exposure and white balance on the device in use. It runs when a device is set
// and again after a camera switch, since the settings have to be applied to the new device.
void OverlayView::updateCameraExposureAndWhiteBalance()
{
    updateExposureSettings();
    manualWhiteBalance(GlobalSettingsiCloud::manualWhiteBalance().get());
    resetWBAndTint();
}

bool OverlayView::currentlyAuto() const
{
    return GlobalSettingsiCloud::currentExposureSettings().get() == shell::ExposureSettings::auto_Exposure;
}

void OverlayView::setFocusAuto()
{
    auto device = videoDevice();
    if (!device || !device->isFocusModeSupported(media::FocusMode::continuousAutoFocus))
        return;
    lockConfig([](media::CaptureDevice& d) { d.setFocusMode(media::FocusMode::continuousAutoFocus); });
}

void OverlayView::fixExposureAndFocus()
{
    lockConfig([](media::CaptureDevice& d) { d.setExposureMode(media::ExposureMode::locked); });
}

void OverlayView::focus(gfx::Point tapped)
{
    auto device = videoDevice();
    if (!device || !device->isFocusModeSupported(media::FocusMode::autoFocus))
        return;
    // A static flag keeps the console note to one per run of the program, not one per view or
    // camera. The focus pass itself is made at each tap.
    if (!device->isFocusPointOfInterestSupported()) {
        // One focus pass over the whole picture, which the user hears about once.
        static bool said = false;
        if (!said)
            pf::console("This camera focuses on the whole picture: it takes no focus point");
        said = true;
        lockConfig([](media::CaptureDevice& d) { d.setFocusMode(media::FocusMode::autoFocus); });
        return;
    }
    // The rectangle and the scale the picture is drawn with.
    gfx::Size crop { 1, 1 };
    // Without a filter manager the tap is mapped with the full 1 by 1 crop and the model's scale.
    // With one, both values come from the filters that draw the picture.
    double scale = modelScale();
    if (const auto& filters = m_captureManager->filterManager()) {
        crop = filters->regionToCrop().size;
        scale = filters->scaleFilter()->scaleX();
    }
    auto layer = m_videoOverlaysView ? m_videoOverlaysView->bounds().size : bounds().size;
    auto point = focusPointForTap(tapped, layer, crop, scale);
    lockConfig([point](media::CaptureDevice& d) {
        // The point is set before the mode, so that the focus pass the mode asks for is made at
        // the tapped spot.
        d.setFocusPointOfInterest(point.x, point.y);
        d.setFocusMode(media::FocusMode::autoFocus);
    });
}

void OverlayView::didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>&)
{
    updateCameraExposureAndWhiteBalance();
}

// Lens.

void OverlayView::zoomMode(bool zoom)
{
    // The boxes follow the argument even when the mode is unchanged, because a pinch can show or
    // hide them without touching m_zoomed.
    m_wireframes->setHidden(!zoom);
    if (zoom == m_zoomed) {
        updateBackArrows();
        return;
    }
    m_zoomed = zoom;
    if (!zoom) {
        updateBackArrows();
        return;
    }
    // Entering zoom starts from the first lens, with the zoom set to that lens's own focal length.
    // Leaving it returns earlier and keeps the lens.
    if (auto bag = currentLensBag()) {
        bag->setCurrentLens(0);
        bag->setZoomMM(bag->currentLocalLens());
    }
    // Read after the lens change, as the scale belongs to the lens now chosen.
    setAnimatedValue(modelScale());
    updateToAppropriateCamera();
    m_wireframes->switchFullScreen();
    updateBackArrows();
}

// Steps to a neighbouring lens and brings the camera, labels, overlays and metadata into line with
// it. With the wire boxes showing, a step of 1 merely closes them and leaves the lens as it is.
void OverlayView::nextLens(int step)
{
    if (!m_wireframes->isHidden() && step == 1) {
        zoomMode(false);
        return;
    }
    auto bag = currentLensBag();
    ORV_ASSERT(bag, "the set-up in use has a lens bag");
    // Taken before the step: updateLens is given the focal length being left, which could not be
    // read from the bag afterwards.
    double remembered = bag->currentLensMM();
    if (bag->isZoom()) {
        // Stepping back from the first lens of a zoom switches the wire boxes' full-screen state;
        // other steps on a zoom leave zoom mode. Both go on to the lens step below.
        if (bag->currentLens() == 0 && step == -1)
            m_wireframes->switchFullScreen();
        else
            zoomMode(false);
    }
    // The bag moves first, because the calls below work from its current lens. The delegate comes
    // last, after updateLensInfo has refreshed the metadata it sends.
    bag->nextLens(step);
    updateToAppropriateCamera();
    m_proInterfaceOverlay->updateLens(remembered);
    updateLensInfo();
    updateCameraMatch();
    setAnimatedValue(modelScale());
    updateOverlays();
    if (auto delegate = overlayDelegate())
        delegate->sendCurrentMetaData();
}

void OverlayView::updateLensInfo()
{
    if (auto gallery = GalleryHandler::fromModel())
        gallery->updateCurrentMetadata();
    // The large label exists for full screen only. With an extender in use its text takes the
    // place of the lens's own focal length.
    if (shell::screenMode() == shell::ScreenMode::full && m_fullscreenLensMM) {
        auto package = currentCameraPackage();
        auto bag = currentLensBag();
        if (package && package->usingExtender())
            m_fullscreenLensMM->setLensMM(package->extenderString());
        else if (bag)
            m_fullscreenLensMM->setLensMM(bag->lensMMString());
    }
    m_proInterfaceOverlay->updateButtons();
}

void OverlayView::updateToAppropriateCamera()
{
    if (!isSafe())
        return;
    auto model = shell::Model::sharedInstance();
    if (!model)
        return;
    auto wanted = model->bestDeviceCameraForCurrentLens();
    // No switch if the best camera is already chosen, so callers may ask after any lens change
    // without cost.
    if (wanted == model->deviceType().iphoneCameraType())
        return;
    // Recorded before the switch has run, so a second call during it finds the wanted camera in
    // place and does not start another.
    model->deviceType().setIphoneCameraType(wanted);
    // Touches stay off until the completion turns them on again, which keeps lens steps and
    // pinches made on this view from arriving in mid-switch.
    setUserInteractionEnabled(false);
    auto layer = m_videoOverlaysView;
    layer->addSubview(LensChangeAlert::create({ 0, height(*layer) - 30, width(*layer), 30 }));
    layer->setClipsToBounds(true);
    auto manager = m_captureManager;
    std::weak_ptr<OverlayView> weak = weakSelf();
    // The work block owns the manager, so the switch finishes even if the view is gone; the
    // completion then has nothing to update and returns.
    backGroundThread(
        0.1, [manager] { manager->switchCamera(); },
        [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->setUserInteractionEnabled(true);
            self->setFocusAuto();
            self->updateCameraExposureAndWhiteBalance();
            self->updateBackArrows();
        });
}

void OverlayView::updateBackArrows()
{
    if (!pictureFallsShort() || m_showVirtualWide) {
        m_arrowsView->setHidden(true);
        return;
    }
    // The pattern that stills and movies carry is drawn once per format. The picture on screen does not need it, so
    // it is drawn after the screen's first frames rather than before them; a shot that comes first draws it itself.
    delay(1, [] {
        if (auto model = shell::Model::sharedInstance())
            model->addBackArrows();
    });
    m_arrowsView->setHidden(false);
    m_arrowsView->updateMask();
}

void OverlayView::setShowVirtualWide(bool show)
{
    // Kept even if there are no filters yet, because updateBackArrows and updateOverlayImage read
    // it to leave out the arrows.
    m_showVirtualWide = show;
    const auto& filters = m_captureManager->filterManager();
    if (!filters)
        return;
    filters->setForceRegularScaleForVirtualWideAngle(show);
    m_silhouetteHolder->setHidden(show);
    m_videoOverlaysView->aspectCroppedView()->setHidden(show);
}

// Gestures.

void OverlayView::addGestures()
{
    auto guide = m_videoOverlaysView->thirdsView();
    std::weak_ptr<OverlayView> weak = weakSelf();
    // A long press on a stand-in picks it for editing in the stand-ins' scene, which then takes the touches.
    guide->addGestureRecognizer(gestureRecognizer<ui::LongPressGestureRecognizer>([weak](auto& press) {
        // Only the beginning of a press counts; the recognizer goes on reporting while the finger
        // stays down or moves.
        auto self = weak.lock();
        if (!self || press.state() != ui::GestureState::began || !self->m_silhouettes)
            return;
        self->m_silhouettes->pressed(press.location(self->m_silhouetteHolder.get()));
    }));
    // Builds a handler for each direction that acts as the matching button: a stroke to the left
    // is minus, one to the right is plus, both through overlayMenuItemTouched.
    auto swipe = [weak](ProInterfaceButtonType kind) {
        return [weak, kind](ui::SwipeGestureRecognizer& recognizer) {
            if (recognizer.state() != ui::GestureState::recognized)
                return;
            // One stroke is one step, however far the finger goes on after the stroke was recognised: the
            // recognizer rests for as long as a stroke may last.
            recognizer.setEnabled(false);
            std::weak_ptr<ui::GestureRecognizer> resting = recognizer.shared_from_this();
            delay(0.5, [resting] {
                if (auto swipe = resting.lock())
                    swipe->setEnabled(true);
            });
            if (auto self = weak.lock())
                self->overlayMenuItemTouched(kind);
        };
    };
    auto left = gestureRecognizer<ui::SwipeGestureRecognizer>(swipe(ProInterfaceButtonType::minus));
    left->setDirection(ui::swipeLeft);
    guide->addGestureRecognizer(left);
    auto right = gestureRecognizer<ui::SwipeGestureRecognizer>(swipe(ProInterfaceButtonType::plus));
    right->setDirection(ui::swipeRight);
    guide->addGestureRecognizer(right);
    guide->addGestureRecognizer(gestureRecognizer<ui::TapGestureRecognizer>([weak](ui::TapGestureRecognizer& tap) {
        auto self = weak.lock();
        if (!self)
            return;
        // In full screen a tap asks the delegate to leave it and does not focus.
        if (shell::screenMode() == shell::ScreenMode::full) {
            if (auto delegate = self->overlayDelegate())
                delegate->toggleFullScreen();
            return;
        }
        self->focus(tap.location(self->m_silhouetteHolder.get()));
    }));
    guide->addGestureRecognizer(
        gestureRecognizer<ui::PinchGestureRecognizer>([weak](ui::PinchGestureRecognizer& pinch) {
            if (auto self = weak.lock())
                self->pinched(pinch.scale(), int(pinch.state()));
        }));
}

// Turns a pinch into a focal length. The scale is relative to the start of the gesture, so each
// report is worked out from m_pinchStartMM and not from the previous report.
void OverlayView::pinched(double scale, int rawState)
{
    auto state = static_cast<ui::GestureState>(rawState);
    auto bag = currentLensBag();
    ORV_ASSERT(bag, "the set-up in use has a lens bag");
    bool isZoom = bag->isZoom();
    if (state == ui::GestureState::began) {
        if (isZoom)
            bag->setZoomMode(true);
        m_pinchStartMM = bag->currentLocalLens();
        if (!m_wireframes->isHidden())
            zoomMode(false);
    }
    // The camera is changed only when the fingers lift, since a switch turns touches off on this
    // view.
    if (state == ui::GestureState::ended)
        updateToAppropriateCamera();
    double range = std::min<double>(bag->zoomScale(), 200);
    // Half the zoom range, capped at 200, is covered per unit of scale, and the result is kept to
    // a tenth. Starting at 35 with a range of 100, a scale of 1.25 gives 35 + 0.25 * 50 = 47.5.
    double newMM = std::round((m_pinchStartMM + (scale - 1) * range / 2) * 10) / 10;
    auto lenses = bag->currentLenses();
    if (!lenses.empty()) {
        // Compared in tenths, before the rounding to whole millimetres below: with a first mark of
        // 24, a value of 23.9 already shows the boxes although the bag is given 24. The hidden
        // tests make each crossing act once.
        bool wider = isZoom && newMM < lenses.front();
        // The boxes of the other focal lengths show below the zoom's widest mark.
        if (wider && m_wireframes->isHidden()) {
            m_wireframes->setHidden(false);
            m_wireframes->switchFullScreen();
        } else if (!wider && !m_wireframes->isHidden()) {
            m_wireframes->setHidden(true);
        }
    }
    // The bag takes the whole number, so 47.5 becomes 48, and updateFromZoomMM then works from it.
    // The arrows, labels and scale follow, as they depend on the result.
    bag->setZoomMM(float(std::round(newMM)));
    bag->updateFromZoomMM();
    updateBackArrows();
    updateLensInfo();
    setAnimatedValue(modelScale());
}

}
