#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/ViewfinderSilhouettes.h"
#include "app/viewfinder/ViewfinderStreaming.h"

#include "app/animation/ViewMotion.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/galleryviews/IpadGalleryScroller.h"
#include "app/help/HelpItem.h"
#include "app/help/HelpOverlay.h"
#include "app/help/HelpSection.h"
#include "app/help/MenuChoices.h"
#include "app/location/LocationAndDirection.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/Model.h"
#include "app/shell/Permissions.h"
#include "app/shell/ScreenMode.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewfinder/FullScreenOverlay.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SteadicamView.h"
#include "app/viewfinder/SwipeableCameraButton.h"
#include "app/viewfinder/TiltAndDirectionView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewfinder/WireBoxes.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/ui/Application.h"

namespace orv {

std::shared_ptr<OrvaneProViewController> OrvaneProViewController::create(Services services)
{
    return std::shared_ptr<OrvaneProViewController>(new OrvaneProViewController(std::move(services)));
}

OrvaneProViewController::OrvaneProViewController(Services services)
    : m_services(std::move(services))
{
}

OrvaneProViewController::~OrvaneProViewController()
{
    if (m_captureManager)
        m_captureManager->stopAndTearDownCaptureSession();
}

void OrvaneProViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    shell::setUseCamera(!isSimulator());
    // A new viewfinder is laid out with its bars showing, whatever mode an earlier one was left in.
    shell::setScreenMode(shell::ScreenMode::regular);
    setUpPreview();
    m_captureManager = CaptureManager::create(m_services.capture);
    m_overlayView = OverlayView::create(
        view()->bounds(), m_previewView, m_captureManager, everythingHolder()->frame(), m_services.location);
    view()->addSubview(m_overlayView);
    m_overlayView->setOverlayDelegate(self<OrvaneProViewController>());
    if (const auto& panel = m_overlayView->scroller())
        panel->setDelegate(self<OrvaneProViewController>());

    if (shell::useCamera()) {
        setUpVideo();
        m_locationButton = SimpleMenuButton::create({ 0, 0, 20, 20 }, SimpleButtonType::locationAlert);
        m_locationButton->setColorToUse(warningRed());
        std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
        onTouchUpInside(m_locationButton, [weak](ui::Control&) {
            if (auto screen = weak.lock())
                screen->locationWarning();
        });
        setY(*m_locationButton, m_previewView->convertRectTo(m_previewView->bounds(), m_overlayView.get()).minY());
        setX(*m_locationButton, 10);
        // Over the picture and under everything the overlay opens above it (the stand-ins' chooser and editor,
        // the panels), which would otherwise show the pin through them.
        m_overlayView->insertSubview(m_locationButton, 1);
        if (m_services.location) {
            std::weak_ptr<SimpleMenuButton> button = m_locationButton;
            auto subscription = m_services.location->gpsUncertain().subscribe([button](const bool& fixed) {
                auto view = button.lock();
                if (!view)
                    return;
                if (fixed)
                    fadeOut(*view, 0.4);
                else
                    view->setAlpha(1);
            });
            m_locationSubscription = std::make_shared<decltype(subscription)>(std::move(subscription));
        }
    }
    checkDiskSpace();
    if (shell::isCloudEnabled())
        checkIcloudBackup();
    else
        checkLocalBackup();
}

// The picture.

void OrvaneProViewController::setUpPreview()
{
    m_previewView = ThreadSafeImageView::create(frameForPreview());
    m_previewView->setBackgroundColor(gfx::Color::clear());
    everythingHolder()->addSubview(m_previewView);
    everythingHolder()->setBackgroundColor(gfx::Color::black());
    horizontallyCenterInSuperView(*m_previewView);
    m_previewView->setBackgroundColor(universalGreyBack());
    m_previewView->setBorderWidth(1);
    m_previewView->setBorderColor(gfx::Color::black().withAlpha(0.4));
}

gfx::Rect OrvaneProViewController::frameForPreview() const
{
    const auto& holder = everythingHolder();
    if (shell::screenMode() == shell::ScreenMode::full)
        return holder->frame();
    double W = orv::width(*holder), H = orv::height(*holder);
    double w = hasTopNotch() ? W : W - 80;
    double h = H - bottomBarHeight() - topBarHeight - (isIpad() ? 100 : 0);
    return { 0, topBarHeight, w, h };
}

void OrvaneProViewController::resizeVideoScreen()
{
    m_previewView->setFrame(frameForPreview());
    horizontallyCenterInSuperView(*m_previewView);
    auto package = currentCameraPackage();
    resizeForAspectRatio(*m_previewView, package ? package->sensorAspectRatio() : 16.0 / 9.0);
    auto& overlay = *m_overlayView;
    overlay.wireframes()->setFrame(m_previewView->frame());
    overlay.wireframes()->update(true);
    overlay.videoOverlaysView()->setFrame(overlay.wireframes()->frame());
    overlay.silhouetteHolder()->setFrame(overlay.wireframes()->bounds());
    overlay.arrowsView()->setFrame(overlay.wireframes()->bounds());
}

void OrvaneProViewController::toggleFullScreen()
{
    view()->setUserInteractionEnabled(false);
    m_overlayView->setAlpha(0);
    m_overlayView->zoomMode(false);
    auto& overlay = *m_overlayView;
    if (shell::screenMode() == shell::ScreenMode::regular) {
        if (m_locationButton)
            m_locationButton->setHidden(true);
        overlay.rightHandMenu()->setAlpha(0);
        overlay.cameraMatchHolder()->setHidden(true);
        fadeOut(*overlay.proInterfaceOverlay());
        if (overlay.scroller())
            fadeOut(*overlay.scroller());
        fadeIn(*overlay.fullscreenOverlay());
        if (overlay.steadicamLevel())
            overlay.steadicamLevel()->setHidden(true);
        m_previewView->setBorderColor(appColor().withAlpha(0.5));
        m_previewView->setBorderWidth(1);
        shell::setScreenMode(shell::ScreenMode::full);
        // The readout shows the lens in use from the moment it appears, not only after the next lens step.
        overlay.updateLensInfo();
    } else {
        if (m_locationButton)
            m_locationButton->setHidden(false);
        m_previewView->setBorderColor(gfx::Color::black());
        m_previewView->setBorderWidth(1);
        overlay.cameraMatchHolder()->setHidden(false);
        fadeIn(*overlay.proInterfaceOverlay());
        if (overlay.scroller())
            fadeIn(*overlay.scroller());
        if (overlay.steadicamLevel())
            overlay.steadicamLevel()->setHidden(false);
        fadeOut(*overlay.fullscreenOverlay());
        shell::setScreenMode(shell::ScreenMode::regular);
    }
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    ui::View::animateWithSpring(0.4, 0, 0.7, 1, [weak] {
        if (auto screen = weak.lock())
            screen->resizeVideoScreen();
    });
    delay(0.4, [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        auto& host = *screen->m_overlayView;
        if (shell::screenMode() == shell::ScreenMode::regular)
            fadeIn(*host.rightHandMenu());
        screen->view()->setUserInteractionEnabled(true);
        fadeIn(host, 0.4);
    });
}

// Capture and the appearance cycle.

void OrvaneProViewController::setUpVideo()
{
    checkDeviceAuthorizationStatus();
    m_captureManager->setCameraController(self<OrvaneProViewController>());
    m_captureManager->setDelegate(std::static_pointer_cast<CameraControlsDelegate>(m_overlayView));
    m_captureManager->setupAVCaptureSession(m_previewView);
}

void OrvaneProViewController::checkDeviceAuthorizationStatus()
{
    m_deviceAuthorized = shell::isAuthorized(shell::Permission::camera);
}

void OrvaneProViewController::kickOffVideo()
{
    if (shell::useCamera())
        m_captureManager->startAVCaptureSession();
}

void OrvaneProViewController::stopVideoPreview()
{
    if (shell::useCamera())
        m_captureManager->stopAndTearDownCaptureSession();
}

void OrvaneProViewController::viewWillAppear(bool animated)
{
    DefaultViewController::viewWillAppear(animated);
    ++m_appearance;
    m_visible = true;
    auto package = currentCameraPackage();
    m_overlayView->zoomMode(package && package->lensBag() && package->lensBag()->isZoom());
    ui::Application::shared().setIdleTimerDisabled(true);
    resizeVideoScreen();
    m_overlayView->updateOverlays();
    // The overlay that stills and movies carry (stand-ins, frame lines) follows what was chosen while this screen
    // was away, and after a relaunch what was kept from the last run.
    if (auto model = shell::Model::sharedInstance())
        model->updateImageOverlays();
    // A camera or lens chosen on another screen reaches the live shot settings, which the next shot copies.
    m_overlayView->updateLensInfo();
    startEverythingUp();
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    delay(0.4, [weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->m_overlayView->updateToAppropriateCamera();
        screen->saveStandInsOnceThePictureShows();
    });
}

void OrvaneProViewController::saveStandInsOnceThePictureShows()
{
    // Flattening the stand-ins encodes a picture of the whole screen, which would hold the camera's first picture
    // back at start-up: it waits for that picture to be on the screen, or for a camera that shows none.
    if (!m_services.whenFirstPictureIsShown) {
        saveStandInsAgain();
        return;
    }
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    m_services.whenFirstPictureIsShown([weak] {
        if (auto screen = weak.lock())
            screen->saveStandInsAgain();
    });
}

void OrvaneProViewController::saveStandInsAgain()
{
    auto model = shell::Model::sharedInstance();
    const auto& standIns = m_overlayView->silhouettes();
    if (!model || !model->shouldAddOverlay() || !standIns)
        return;
    // The scene follows the picture's frame at its next layout; flatten it at the frame it has now.
    standIns->view()->layoutIfNeeded();
    standIns->saveSilhouetteImage();
}

void OrvaneProViewController::viewDidAppear(bool animated)
{
    DefaultViewController::viewDidAppear(animated);
    m_overlayView->updateOverlays();
    m_overlayView->setSavingMedia(false);
    // A look file handed over while another screen showed has waited for the viewfinder.
    checkImportedFile();
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    int appearance = m_appearance;
    delay(1, [weak, appearance] {
        auto screen = weak.lock();
        if (screen && screen->m_visible && screen->m_appearance == appearance)
            screen->addNotifications();
    });
}

void OrvaneProViewController::viewWillDisappear(bool animated)
{
    m_visible = false;
    ui::Application::shared().setIdleTimerDisabled(false);
    DefaultViewController::viewWillDisappear(animated);
    closeEverythingDown();
}

void OrvaneProViewController::closeEverythingDown()
{
    if (m_streaming)
        m_streaming->closeStreamingifYouNeedTo();
    m_overlayView->stopRecordingifYouNeedTo();
    if (m_services.location)
        m_services.location->stopUpdates();
    stopVideoPreview();
    if (!isIpad())
        stopListeningToVolumeButtons();
}

void OrvaneProViewController::startEverythingUp()
{
    kickOffVideo();
    if (m_services.location)
        m_services.location->startUpdates();
    if (!isIpad())
        startListeningForVolumeChange();
}

void OrvaneProViewController::addNotifications()
{
    std::weak_ptr<OrvaneProViewController> weak = self<OrvaneProViewController>();
    auto run = [weak](void (OrvaneProViewController::*operation)()) {
        return [weak, operation](const pf::Notification&) {
            if (auto screen = weak.lock())
                ((*screen).*operation)();
        };
    };
    observe(ui::applicationWillResignActiveNotification, run(&OrvaneProViewController::closeEverythingDown));
    observe(ui::applicationDidBecomeActiveNotification, run(&OrvaneProViewController::startEverythingUp));
    observe("savingImageError", [weak](const pf::Notification& notification) {
        // A shot not kept comes with its reason and is told by the program's own notice, over whatever screen is
        // up: a second warning here would tell the one failure twice.
        if (notification.object)
            return;
        mainThread([weak] {
            if (auto screen = weak.lock())
                screen->icloudWarning();
        });
    });
    observe("possibleFullIcloud", run(&OrvaneProViewController::possibleiCloudWarning));
    observe(syncedFolderNoticeNotification, run(&OrvaneProViewController::showSyncedFolderNotices));
    // What the stores told before this screen listened (the first import runs at launch).
    showSyncedFolderNotices();
}

// The volume buttons.

void OrvaneProViewController::startListeningForVolumeChange()
{
    m_reactToVolume = true;
    if (m_observingVolume)
        return;
    if (!m_services.activateAudioSession) {
        pf::console("Error: no audio session to observe the volume buttons");
        return;
    }
    if (auto active = m_services.activateAudioSession(); active.isError()) {
        pf::console("Error " + active.error().message);
        return;
    }
    m_observingVolume = true;
}

void OrvaneProViewController::stopListeningToVolumeButtons()
{
    if (!isIpad())
        m_reactToVolume = false;
}

void OrvaneProViewController::outputVolumeDidChange()
{
    if (m_observingVolume && m_reactToVolume)
        m_overlayView->takePicture();
}

void OrvaneProViewController::refreshData()
{
    // A set-up applied while this screen shows (one opened from a file, say) reaches the picture at once: its size,
    // scale and crop, and the device camera that suits its lens. A screen whose view is not made yet (a launch
    // without a window) has nothing to refresh: it reads the set-up when its view loads.
    if (!m_overlayView)
        return;
    if (m_previewView) {
        resizeVideoScreen();
        if (const auto& filters = m_captureManager ? m_captureManager->filterManager() : nullptr)
            filters->updateFilterScale();
        m_overlayView->updateLensInfo();
        m_overlayView->updateToAppropriateCamera();
        // A new format reshapes the picture: the stand-ins' flattened copy was made at the old shape.
        saveStandInsAgain();
    }
    m_overlayView->updateOverlays();
    auto model = shell::Model::sharedInstance();
    if (model && model->isStreaming())
        sendCurrentMetaData();
}

// Streaming belongs to the remote-viewing side of this screen, which is not part of the program yet.
void OrvaneProViewController::showDevices()
{
    if (m_streaming)
        m_streaming->showDevices();
}

void OrvaneProViewController::sendCurrentMetaData()
{
    if (m_streaming)
        m_streaming->sendCurrentMetaData();
}

void OrvaneProViewController::sendOverlay()
{
    if (m_streaming)
        m_streaming->sendOverlay();
}

void OrvaneProViewController::sendLastPicture()
{
    if (m_streaming) {
        m_streaming->sendLastPicture();
        return;
    }
    // Nothing asks for the newest shot while no watching device can be connected.
    if (auto model = shell::Model::sharedInstance())
        model->setExpectingPicture(false);
}

void OrvaneProViewController::streamingStart()
{
    if (m_streaming)
        m_streaming->streamingStart();
    else
        screenIsThere(false, "remote viewing");
}

void OrvaneProViewController::shareSetup()
{
    DefaultViewController::shareSetup();
}

void OrvaneProViewController::showHelp()
{
    using Orientation = HelpSection::HelpOrientation;
    const auto& bars = *m_overlayView->proInterfaceOverlay();
    const auto& menu = *m_overlayView->rightHandMenu();
    auto item = [](const std::string& title, std::shared_ptr<ui::View> control) {
        return HelpItem(title, std::move(control));
    };
    std::vector<HelpSection> sections {
        HelpSection(Orientation::bottom,
            {
                item("Wider Focal Length", bars.minus()),
                item("Menu", bars.menuButton()),
                item("Tap to view videos & images in gallery\nTap and Hold to view Project Folders",
                    bars.galleryButton()),
                item("Focal Length and\nH. Angle of View.\nTap to change selected lenses.", bars.flippingLensButton()),
                item("Full Screen Mode", bars.fullscreenButton()),
                item("Camera Button. Slide to switch between stills and video", bars.swipableCameraButton()),
                item("Longer Focal Length", bars.plus()),
            }),
        HelpSection(Orientation::right,
            {
                item("Exposure, WB and Focus", menu.exposureButton()),
                item("Looks", menu.filterButton()),
                item("Virtual Standins", menu.peopleButton()),
                item("Framelines", menu.frameLinesButton()),
                item("Framing Guides", menu.snailButton()),
                item("Stream to another device", menu.remoteButton()),
            }),
        HelpSection(Orientation::top,
            {
                item("Favorite Setups", bars.favoritesButton()),
                item("Current Camers & Format\nTap to change", bars.cameraButton()),
                item("Tilt Angle &\nCompass Bearing", bars.tiltAndDirection()),
                item("Current Lens Series.\nTap to change", bars.lensManfacturerButton()),
            }),
    };
    auto overlay = HelpOverlay::create(everythingHolder()->frame());
    view()->addSubview(overlay);
    overlay->setHelpSections(std::move(sections));
}

}
