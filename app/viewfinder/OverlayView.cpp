/*
 * Builds the viewfinder's overlay views over the live picture in create(), then answers what their
 * controls report. Touches arrive through the protocol overrides and go on to the screen, through
 * a weakly held delegate, to the capture controller's camera and filters, or to a panel laid over
 * the picture. Settings are the shared state: a handler stores the new choice first and then calls
 * updateOverlays() or updateExposureSettings() to bring views and device in line. The exposure
 * wheel is a mode of its own: openExposureSlider() fades the bars out and shrinks the picture, and
 * removeExposure() undoes both.
 */
#include "app/viewfinder/OverlayView.h"

#include "app/foundation/LaunchHooks.h"

#include "app/alerts/AlertView.h"
#include "app/animation/Cheetah.h"
#include "app/animation/TimingCurves.h"
#include "app/animation/ViewMotion.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameraviews/FOVFUllView.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/MetalCamera.h"
#include "app/controls/FilterSlider.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/galleryviews/GalleryScroller.h"
#include "app/galleryviews/IpadGalleryScroller.h"
#include "app/help/MakerSite.h"
#include "app/help/MenuChoices.h"
#include "app/help/ProMenuView.h"
#include "app/location/LocationAndDirection.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shell/SettingsEnumerations.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/CameraMatchView.h"
#include "app/viewfinder/FullScreenOverlay.h"
#include "app/viewfinder/OverlayDelegate.h"
#include "app/viewfinder/ProExposureAndWhiteBalance.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "app/viewfinder/SteadicamView.h"
#include "app/viewfinder/ThirdsView.h"
#include "app/viewfinder/TiltAndDirectionView.h"
#include "app/viewfinder/VideoOverlaysView.h"
#include "app/viewfinder/WireBoxes.h"
#include "app/viewkit/ArkUI.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace orv {

namespace {

// The maker sits in a function-local static, built on first use, so it can be installed or asked
// for during static initialisation without depending on the order in which source files are
// initialised.
ViewfinderSilhouettes::Maker& silhouettesMaker()
{
    static ViewfinderSilhouettes::Maker maker;
    return maker;
}

}

using shell::GlobalSettingsiCloud;

// Two steps, because build() hands out weak references to the host and shared_from_this() works
// only once a shared_ptr owns it. The caller must go on owning the picture: the host keeps just a
// weak reference to it, which build() locks.
std::shared_ptr<OverlayView> OverlayView::create(gfx::Rect frame, std::shared_ptr<ui::View> videoView,
    std::shared_ptr<CaptureManager> manager, gfx::Rect innerOverlayFrame,
    std::shared_ptr<LocationAndDirection> location)
{
    ORV_ASSERT(videoView && manager, "the overlay host needs the picture and the capture controller");
    auto host = std::shared_ptr<OverlayView>(
        new OverlayView(frame, std::move(videoView), std::move(manager), innerOverlayFrame, std::move(location)));
    host->build();
    return host;
}

OverlayView::OverlayView(gfx::Rect frame, std::shared_ptr<ui::View> videoView, std::shared_ptr<CaptureManager> manager,
    gfx::Rect innerOverlayFrame, std::shared_ptr<LocationAndDirection> location)
    : MyView(frame)
    , m_captureManager(std::move(manager))
    , m_videoView(videoView)
    , m_innerOverlayFrame(innerOverlayFrame)
    , m_location(std::move(location))
{
}

// Takes the level off the location source's delegate when this host had put one there. The test on
// m_steadicamLevel leaves the delegate alone when this host has no level.
OverlayView::~OverlayView()
{
    if (m_location && m_steadicamLevel)
        m_location->steadicamDelegate.reset();
}

// Must not be called from the constructor or the destructor, where shared_from_this() has no owner
// to share and throws.
std::weak_ptr<OverlayView> OverlayView::weakSelf()
{
    return std::static_pointer_cast<OverlayView>(shared_from_this());
}

// The order matters: the bars' rectangle is worked out from the inner view on a phone and from the
// picture layer on a tablet, so both exist before rectForInterface() is called. The order of the
// addSubview() calls also sets the stacking.
void OverlayView::build()
{
    auto picture = m_videoView.lock();
    gfx::Rect pictureFrame = picture->frame();
    gfx::Rect pictureBounds = picture->bounds();

    m_innerOverlayView = ui::View::create(m_innerOverlayFrame);
    addSubview(m_innerOverlayView);
    addFullScreenInterface();

    std::weak_ptr<OverlayView> weak = weakSelf();
    // The host stores this closure itself, so a strong capture would be a cycle that keeps the
    // host alive for good.
    changeClosure = [weak](double value) {
        auto self = weak.lock();
        if (self && self->isSafe() && self->m_captureManager->filterManager())
            self->m_captureManager->filterManager()->updateFilterScaleDirectly(value);
    };

    // The layer starts with the picture's own frame; removeExposure() later reads the layer's
    // frame to know where the picture belongs.
    m_videoOverlaysView = VideoOverlaysView::create(pictureFrame);
    // What lies below the bars' rectangle plus one bottom bar. With a host 1000 high, a rectangle
    // of 900 and a bar of 80, the sliders get 1000 - 900 + 80 = 180.
    setPopUpSlidersHeight(height(*this) - rectForInterface().height() + bottomBarHeight());
    m_proInterfaceOverlay = ProInterfaceOverlay::create(rectForInterface(), pictureFrame, m_location);
    m_proInterfaceOverlay->setDelegate(std::shared_ptr<ProInterfaceProtocol>(weak.lock()));
    m_innerOverlayView->setClipsToBounds(true);
    if (auto lens = m_proInterfaceOverlay->flippingLensButton())
        lens->setDelegate(std::shared_ptr<FlippingLensButtonProtocol>(weakSelf().lock()));
    m_innerOverlayView->addSubview(m_proInterfaceOverlay);
    m_innerOverlayView->addSubview(m_videoOverlaysView);

    auto aspect = m_videoOverlaysView->aspectCroppedView();
    m_arrowsView = BackArrows::create(m_videoOverlaysView->bounds());
    m_arrowsView->setHidden(true);
    m_arrowsView->setUserInteractionEnabled(false);
    aspect->addSubview(m_arrowsView);
    if (auto& maker = silhouettesMaker()) {
        // The room between the picture layer's foot and the host's, held at zero when the layer
        // reaches down to the host's edge or past it.
        double menuHeight = std::max(0.0, height(*this) - bottomY(*m_videoOverlaysView));
        m_silhouettes = maker(pictureBounds, menuHeight, weakSelf(), [weak = weakSelf()] {
            if (auto self = weak.lock())
                self->chooseModel();
        });
    }
    // Without a maker, or when it returns nothing, an empty view stands in, so silhouetteHolder()
    // still gives a view. It takes no touches, which lets them through to what lies beneath.
    if (m_silhouettes) {
        m_silhouetteHolder = m_silhouettes->view();
    } else {
        m_silhouetteHolder = ui::View::create(pictureBounds);
        m_silhouetteHolder->setUserInteractionEnabled(false);
    }
    aspect->addSubview(m_silhouetteHolder);

    addGestures();

    m_wireframes = WireBoxes::create(pictureFrame);
    m_wireframes->setHidden(true);
    m_innerOverlayView->addSubview(m_wireframes);

    // Clipping is what hides the camera-match label while it is parked below this holder's edge;
    // updateCameraMatch() slides it up into sight.
    m_cameraMatchHolder = ui::View::create(m_videoOverlaysView->frame());
    m_cameraMatchHolder->setClipsToBounds(true);
    m_cameraMatchHolder->setUserInteractionEnabled(false);
    m_innerOverlayView->addSubview(m_cameraMatchHolder);
    m_cameraMatchView = CameraMatchView::create({ 0, 0, 250, 50 });
    m_cameraMatchHolder->addSubview(m_cameraMatchView);
    auto lensButton = m_proInterfaceOverlay->flippingLensButton();
    ORV_ASSERT(lensButton, "the bars have a lens button");
    // Parked 20 points below the holder's foot, with its left edge in line with the lens button.
    setY(*m_cameraMatchView, height(*m_cameraMatchHolder) + 20);
    setX(*m_cameraMatchView, lensButton->convertRectTo(lensButton->bounds(), m_proInterfaceOverlay.get()).minX());

    // Last, since galleryHeight() needs the picture layer, and the panel thereby lies above the
    // other children of the inner view.
    if (isIpad())
        addiPadCameraButtonAndGallery();
}

void OverlayView::addiPadCameraButtonAndGallery()
{
    m_scroller = IpadGalleryScroller::create(bounds(), galleryHeight());
    m_innerOverlayView->addSubview(m_scroller);
    m_galleryScroller = m_scroller->galleryScroller();
}

// Called as soon as the inner view is in place, so the menu and the hints become later siblings of
// it and are drawn above it and all it holds.
void OverlayView::addFullScreenInterface()
{
    m_rightHandMenu = RighthHandMenu::create({ 0, 0, 30, height(*m_innerOverlayView) });
    addSubview(m_rightHandMenu);
    // When the inner view is narrower than the host, the menu is centred in the gap beside it:
    // host 800, inner view 700 wide at x 50, centre at 800 - 25 = 775. With equal widths it lies
    // over the content, its centre 20 from the right edge.
    double margin = width(*this) - width(*m_innerOverlayView);
    if (margin != 0)
        setCenterX(*m_rightHandMenu, width(*this) - x(*m_innerOverlayView) / 2);
    else
        setCenterX(*m_rightHandMenu, width(*this) - 20);
    m_rightHandMenu->setDelegate(std::shared_ptr<OverlayMenuProtocol>(weakSelf().lock()));
    setY(*m_rightHandMenu, topBarHeight);

    m_fullscreenOverlay = FullScreenOverlay::create(bounds());
    m_fullscreenOverlay->setAlpha(0);
    addSubview(m_fullscreenOverlay);
    m_fullscreenLensMM = m_fullscreenOverlay->fullscreenLensMM();
}

// A tablet's rectangle ends one bottom bar below the picture layer. With the layer's foot at 700
// and a bar of 80 it is 780 high, and in a host of 1000 galleryHeight() gives the remaining 220.
gfx::Rect OverlayView::rectForInterface() const
{
    if (isIpad())
        return { 0, 0, width(*this), bottomY(*m_videoOverlaysView) + bottomBarHeight() };
    return m_innerOverlayView->bounds();
}

double OverlayView::galleryHeight() const
{
    return height(*this) - rectForInterface().height();
}

void OverlayView::refreshAll()
{
    m_proInterfaceOverlay->updateButtons();
    // On a phone there is no strip, so the weak pointer is empty and the delayed block does
    // nothing. The same holds when the strip is gone before the 0.1 seconds are over.
    std::weak_ptr<GalleryScroller> strip = m_galleryScroller;
    delay(0.1, [strip] {
        if (auto gallery = strip.lock())
            gallery->loadUpNewThumbs();
    });
}

void OverlayView::updateSilhouettes()
{
    m_rightHandMenu->updateButtons();
}

// Can be called repeatedly: views that exist are adjusted, and the steadicam level is made or
// dropped to follow its setting.
void OverlayView::updateOverlays()
{
    ORV_ASSERT_MAIN_THREAD();
    bool steadicam = GlobalSettingsiCloud::steadicamLevel().get();
    // An existing level is kept, so repeated refreshes do not stack up copies. Without a location
    // source there is nothing to feed a level and none is made.
    if (steadicam && !m_steadicamLevel && m_location) {
        auto readout = m_proInterfaceOverlay->tiltAndDirection();
        gfx::Rect frame = readout ? readout->frame() : gfx::Rect(0, 0, 80, topBarHeight);
        m_steadicamLevel = SteadicamView::create(frame.offsetBy(0, frame.height()));
        m_innerOverlayView->addSubview(m_steadicamLevel);
        m_location->steadicamDelegate = m_steadicamLevel;
    } else if (!steadicam) {
        // The delegate goes first, then the view, then the host's own reference; clearing the last
        // lets a later refresh build a new level.
        if (m_location)
            m_location->steadicamDelegate.reset();
        if (m_steadicamLevel)
            m_steadicamLevel->removeFromSuperview();
        m_steadicamLevel.reset();
    }
    m_videoOverlaysView->upddateThirdsView();
    m_rightHandMenu->exposureButton()->setColorToUse(currentlyAuto() ? appColor() : hilightBlue());
    refreshAll();
    m_videoOverlaysView->upateAspectRatio();
    m_arrowsView->setFrame(m_videoOverlaysView->bounds());
    updateBackArrows();
    m_proInterfaceOverlay->updateButtons();
    m_videoOverlaysView->updateFrameMarkings();
    if (auto readout = m_proInterfaceOverlay->tiltAndDirection())
        readout->setHidden(!GlobalSettingsiCloud::showTiltAndDirection().get());
    updateSilhouettes();
    m_rightHandMenu->updateButtons();
}

// Each showing starts from the same state, whatever an earlier one left: text, visibility,
// position and alpha are all set again before the slide begins.
void OverlayView::updateCameraMatch()
{
    auto package = currentCameraPackage();
    if (!package || !package->showCameraMatch()) {
        m_cameraMatchView->setHidden(true);
        return;
    }
    m_cameraMatchView->lensLabel()->setText(CameraMatchView::lensText(package->cameraMatchLens()));
    m_cameraMatchView->titleLabel()->setText(package->cameraMatch()->fullTitle());
    m_cameraMatchView->setHidden(false);
    double holderHeight = height(*m_cameraMatchHolder);
    // Back below the clipped edge, so the label rises from out of sight even if the last slide
    // left it in view.
    setY(*m_cameraMatchView, holderHeight + 20);
    m_cameraMatchView->setAlpha(1);
    auto lensButton = m_proInterfaceOverlay->flippingLensButton();
    setX(*m_cameraMatchView, lensButton->convertRectTo(lensButton->bounds(), m_proInterfaceOverlay.get()).minX());
    // Drops a slide still under way before a new one starts, so that two do not move the same
    // view.
    cheetah(m_cameraMatchView)->remove();
    cheetah(m_cameraMatchView)->bottomY(holderHeight).duration(0.6).easeOutCubic().run();
    std::weak_ptr<CameraMatchView> label = m_cameraMatchView;
    // The slide takes 0.6 of these 1.5 seconds, which leaves the label at rest for about 0.9
    // before it fades.
    delay(1.5, [label] {
        if (auto view = label.lock())
            fadeOut(*view);
    });
}

// Whatever button was touched, a running recording is ended first, since the actions below may
// change the lens or leave the viewfinder.
void OverlayView::overlayMenuItemTouched(ProInterfaceButtonType kind)
{
    if (isRecordingVideo())
        stopRecordingIfNeccessary();
    auto delegate = overlayDelegate();
    switch (kind) {
    case ProInterfaceButtonType::minus:
        nextLens(-1);
        break;
    case ProInterfaceButtonType::menu:
        openMenu();
        break;
    case ProInterfaceButtonType::exposure:
        openExposureSlider();
        break;
    case ProInterfaceButtonType::gallery:
        openGallery();
        break;
    case ProInterfaceButtonType::plus:
        nextLens(1);
        break;
    case ProInterfaceButtonType::topCameraButton:
        moveAway(MoveAwayOptions::formats);
        break;
    case ProInterfaceButtonType::topLensManufacturerButton:
        moveAway(MoveAwayOptions::lensManufacturers);
        break;
    case ProInterfaceButtonType::help:
        if (delegate)
            delegate->showHelp();
        break;
    // Despite its name this kind switches the full-screen mode; the frame overlays are reached
    // through wireframesTouched().
    case ProInterfaceButtonType::wireFrameToggle:
        if (delegate)
            delegate->toggleFullScreen();
        break;
    case ProInterfaceButtonType::editScene:
        openFolders();
        break;
    case ProInterfaceButtonType::favorites:
        moveAway(MoveAwayOptions::favorites);
        break;
    }
}

// The menu goes into the screen's own view rather than into the host, so it covers whatever the
// screen shows around the host as well. The host must already be on a screen.
void OverlayView::openMenu()
{
    auto screen = findViewController(*this);
    ORV_ASSERT(screen, "the overlay host is shown by a screen");
    const auto& view = screen->view();
    auto menu = ProMenuView::create(view->bounds());
    view->addSubview(menu);
    horizontallyCenterInSuperView(*menu);
    menu->delegate = std::static_pointer_cast<OverlayView>(shared_from_this());
}

// The delegate is locked once and may be null: the choices that need the screen then do nothing,
// while resetting, the chooser from openIpro() and the review page still work.
void OverlayView::menuItemTouched(TesselMenuChoice choice)
{
    auto delegate = overlayDelegate();
    switch (choice) {
    case TesselMenuChoice::cameraSettings:
        moveAway(MoveAwayOptions::settings);
        break;
    case TesselMenuChoice::calibration:
        moveAway(MoveAwayOptions::calibration);
        break;
    case TesselMenuChoice::metaData:
        moveAway(MoveAwayOptions::editMetaData);
        break;
    case TesselMenuChoice::help:
        if (delegate)
            delegate->showHelp();
        break;
    // Leads to the same screen as cameraSettings.
    case TesselMenuChoice::settings:
        moveAway(MoveAwayOptions::settings);
        break;
    case TesselMenuChoice::brisel:
        break; // The menu opened the sun-position app or said what it lacks.
    case TesselMenuChoice::resetAll:
        resetEverything();
        break;
    case TesselMenuChoice::iPro:
        openIpro();
        break;
    case TesselMenuChoice::remoteConnection:
        moveAway(MoveAwayOptions::connectToRemote);
        break;
    case TesselMenuChoice::orvaneGlobe:
        moveAway(MoveAwayOptions::globe);
        break;
    case TesselMenuChoice::bugReport:
        moveAway(MoveAwayOptions::feedBack);
        break;
    // An address that cannot be opened, or none at all, leads to a message naming the setting
    // instead.
    case TesselMenuChoice::review: {
        // The store's review page is a setting: no build can know it.
        auto page = environmentSetting(reviewPageSetting);
        if (isOpenableAddress(page))
            ui::Application::shared().openURL(page, [](bool) {});
        else
            tellNotConfigured("The review page", reviewPageSetting);
        break;
    }
    case TesselMenuChoice::shareSetup:
        if (delegate)
            delegate->shareSetup();
        break;
    case TesselMenuChoice::orvaneRemote:
        moveAway(MoveAwayOptions::orvaneRemote);
        break;
    }
}

void OverlayView::moveAway(MoveAwayOptions where)
{
    if (auto delegate = overlayDelegate())
        delegate->moveAway(where);
}

// Puts the question two levels up if it can, one level up otherwise, so the alert can cover more
// than the host. A host that is in no view has nowhere to ask, and nothing is reset.
void OverlayView::resetEverything()
{
    auto holder = superview();
    auto above = holder ? holder->superview() : nullptr;
    auto target = above ? above : holder;
    if (!target)
        return;
    std::weak_ptr<OverlayView> weak = weakSelf();
    auto alert = AlertView::create("SURE?", { "RESET", "CANCEL" },
        "Are you sure you want to Reset: FrameLines, Virtual Stand-Ins & Looks?", [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // White balance is handled here because resetVisialOverlays() does not touch it.
            self->manualWhiteBalance(false);
            self->resetVisialOverlays();
        });
    target->addSubview(alert);
}

// Settings, stored frame lines, figures and filters are cleared before updateOverlays(), which
// lays the views out from those settings and would otherwise show the old ones again.
void OverlayView::resetVisialOverlays()
{
    GlobalSettingsiCloud::resetOverlays();
    CameraServiceAndUpdate::create()->hideAllCurrentFrameLines();
    if (m_silhouettes)
        m_silhouettes->removeAllModels();
    if (isSafe())
        m_captureManager->resetFilters();
    updateOverlays();
    if (auto model = shell::Model::sharedInstance())
        model->updateImageOverlays();
}

void OverlayView::hideMainMenu()
{
    m_proInterfaceOverlay->setHidden(true);
    m_rightHandMenu->setHidden(true);
    m_videoOverlaysView->thirdsView()->setUserInteractionEnabled(false);
}

void OverlayView::showMainMeu()
{
    m_proInterfaceOverlay->setHidden(false);
    m_rightHandMenu->setHidden(false);
    m_videoOverlaysView->thirdsView()->setUserInteractionEnabled(true);
}

// The overlay is sent before the bars return, and the bars return even when no screen is attached.
void OverlayView::sceneSaved()
{
    if (auto delegate = overlayDelegate())
        delegate->sendOverlay();
    updateSilhouettes();
    showMainMeu();
}

void OverlayView::measureFOV()
{
    moveAway(MoveAwayOptions::FOV);
}

void OverlayView::customLens()
{
    moveAway(MoveAwayOptions::addLens);
}

void OverlayView::openGallery()
{
    moveAway(MoveAwayOptions::gallery);
}

void OverlayView::lensTouched()
{
    moveAway(MoveAwayOptions::lenses);
}

namespace {

std::function<void(FOVFUllView&)>& shotSizeCalculator()
{
    static std::function<void(FOVFUllView&)> calculator;
    return calculator;
}

}

void OverlayView::setShotSizeCalculator(std::function<void(FOVFUllView&)> calculator)
{
    shotSizeCalculator() = std::move(calculator);
}

namespace {
// The constant exists for its initialiser, which registers the hook when the program loads. The
// lambda looks at the calculator when it is called, not at registration, so it sees one installed
// in between.
[[maybe_unused]] const bool shotSizeCalculatorHook
    = registerLaunchHook("OverlayView: shot-size calculator", [] { return bool(shotSizeCalculator()); });
}

// Added to the topmost screen's view, so the diagram also covers a screen presented over the
// viewfinder. It needs the live picture and does not open once that is gone.
void OverlayView::fovTouched()
{
    auto top = getTopMostViewController();
    auto picture = m_videoView.lock();
    if (!top || !picture)
        return;
    const auto& view = top->view();
    view->addSubview(FOVFUllView::create(view->bounds(), picture, shotSizeCalculator()));
}

void OverlayView::openIpro()
{
    std::weak_ptr<OverlayView> weak = weakSelf();
    // Over the bars' part of the screen: its bar takes the place of the bottom bar, and on a tablet the gallery
    // strip below it stays in sight.
    auto chooser = IProChoiceView::create(rectForInterface(), [weak] {
        // After a choice the camera is settled first; the filter scale and the two sets of buttons
        // are refreshed after it, so they follow the camera now in use.
        auto self = weak.lock();
        if (!self)
            return;
        self->updateToAppropriateCamera();
        if (const auto& filters = self->m_captureManager->filterManager())
            filters->updateFilterScale();
        self->m_proInterfaceOverlay->updateButtons();
        self->m_rightHandMenu->updateButtons();
    });
    chooser->setDelegate(std::shared_ptr<IProChoiceProtocol>(weak.lock()));
    m_innerOverlayView->addSubview(chooser);
}

// One button with two meanings: the list of devices while the menu reports streaming, the start of
// a stream otherwise.
void OverlayView::remoteTouched()
{
    auto delegate = overlayDelegate();
    if (!delegate)
        return;
    if (m_rightHandMenu->streaming())
        delegate->showDevices();
    else
        delegate->streamingStart();
}

void OverlayView::setSilhouettesMaker(ViewfinderSilhouettes::Maker maker)
{
    silhouettesMaker() = std::move(maker);
}

namespace {
[[maybe_unused]] const bool standInsSceneHook
    = registerLaunchHook("OverlayView: stand-ins scene", [] { return bool(silhouettesMaker()); });
}

void OverlayView::standinTouched()
{
    if (!m_silhouettes) {
        pf::console("Virtual stand-ins are not part of this program yet.");
        return;
    }
    if (GlobalSettingsiCloud::showSilhouette().get())
        m_silhouettes->editLast();
    else
        chooseModel();
}

// Added to the host itself, so the chooser also covers the right-hand menu.
void OverlayView::chooseModel()
{
    if (m_silhouettes)
        addSubview(m_silhouettes->chooser(bounds()));
}

// A stored id is not enough: the look it names must still be found, so a look deleted since it was
// chosen counts as none.
bool OverlayView::checkValidFilter() const
{
    auto id = GlobalSettingsiCloud::currentFilter().get();
    return id && !id->empty() && CameraServiceAndUpdate::create()->fetchLutWithID(*id) != nullptr;
}

// The strength slider needs a look that is both switched on and still stored; in any other case
// the list of looks opens.
void OverlayView::filterTouched()
{
    if (GlobalSettingsiCloud::useFilter() && checkValidFilter())
        openFilter();
    else
        moveAway(MoveAwayOptions::LUT);
}

void OverlayView::openFilter()
{
    auto id = GlobalSettingsiCloud::currentFilter().get();
    if (!id)
        return;
    auto look = CameraServiceAndUpdate::create()->fetchLutWithID(*id);
    if (!look)
        return;
    std::weak_ptr<OverlayView> weak = weakSelf();
    auto slider = TintOverlayView::make<FilterSlider>(m_innerOverlayView->bounds(), look->name(), [weak](float value) {
        auto self = weak.lock();
        if (!self)
            return;
        // Stored as well as applied, so the slider opens at the same strength next time.
        GlobalSettingsiCloud::filterMix().set(value);
        if (const auto& filters = self->m_captureManager->filterManager())
            filters->updateFilterMix(value);
        self->updateOverlays();
    });
    // The button's handler lives inside the slider, so a strong reference to the slider there
    // would keep it alive after its removal.
    std::weak_ptr<FilterSlider> weakSlider = slider;
    onTouchUpInside(slider->deleteButton(), [weak, weakSlider](ui::Control&) {
        auto self = weak.lock();
        if (!self)
            return;
        // The choice is cleared before updateOverlays(), so the refresh no longer finds this look.
        GlobalSettingsiCloud::resetLook();
        if (self->isSafe())
            self->m_captureManager->resetFilters();
        if (auto panel = weakSlider.lock())
            fadeOutAndRemove(panel);
        self->updateOverlays();
    });
    // Starts at the stored strength, without an animation.
    slider->slider()->setValue(float(GlobalSettingsiCloud::filterMix().get()), false);
    m_innerOverlayView->addSubview(slider);
}

void OverlayView::wireframesTouched()
{
    moveAway(MoveAwayOptions::frameOverlays);
}

// The refresh runs even without a screen to show the options.
void OverlayView::snailTouched()
{
    if (auto delegate = overlayDelegate())
        delegate->showSnailOptions();
    updateOverlays();
}

// The wheel reports through closures that hold the host weakly: the host owns the wheel, so strong
// captures would make a cycle. The first three steps are the same in spirit: go manual, store the
// value, apply it.
void OverlayView::openExposureSlider()
{
    std::weak_ptr<OverlayView> weak = weakSelf();
    auto exposure = [weak](float value) {
        auto self = weak.lock();
        if (!self)
            return;
        self->setEverythingToManual();
        // setEverythingToManual() sets this flag only while isSafe() holds; here it is set in
        // either case.
        if (self->m_exposureView)
            self->m_exposureView->setManualExposure(true);
        GlobalSettingsiCloud::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
        // updateExposureSettings() takes no value, so the mode and the slider's value are stored
        // before it is called.
        GlobalSettingsiCloud::savedSliderValueForExposure().set(value);
        self->updateExposureSettings();
    };
    auto focus = [weak](float value) {
        auto self = weak.lock();
        auto device = self ? self->videoDevice() : nullptr;
        if (!device)
            return;
        // Exposure goes manual even when the device then turns out not to support a locked focus.
        self->setEverythingToManual();
        // The device cameras here focus by lens position only.
        if (!device->isFocusModeSupported(media::FocusMode::locked))
            return;
        pf::console("changing focus");
        // Lens positions run from 0 to 1, so a value of 1.2 is stored and applied as 1.0.
        float position = std::clamp(value, 0.0f, 1.0f);
        GlobalSettingsiCloud::focus().set(position);
        self->lockConfig([position](media::CaptureDevice& d) { d.setFocusModeLocked(position); });
    };
    auto whiteBalance = [weak](float value) {
        auto self = weak.lock();
        if (!self)
            return;
        self->setEverythingToManual();
        GlobalSettingsiCloud::whiteBalance().set(value);
        self->setWB(value);
    };
    auto tint = [weak](float value) {
        auto self = weak.lock();
        if (!self)
            return;
        self->setEverythingToManual();
        GlobalSettingsiCloud::tint().set(value);
        self->setTint(value);
    };
    // removeExposure() fades the same three views back in; a view added to this list must be added
    // there too.
    fadeOut(*m_proInterfaceOverlay);
    fadeOut(*m_rightHandMenu);
    fadeOut(*m_videoOverlaysView);
    m_exposureView = ProExposureAndWhiteBalance::create(bounds(), exposure, focus, whiteBalance, tint);
    // Closing keeps the manual values as they are. The automatic button restores automatic control
    // and then closes, while the manual one leaves the wheel open.
    m_exposureView->closeOut = [weak] {
        if (auto self = weak.lock())
            self->removeExposure();
    };
    m_exposureView->autoBlock = [weak] {
        if (auto self = weak.lock()) {
            self->setEverythingAuto();
            self->removeExposure();
        }
    };
    m_exposureView->manualBlock = [weak] {
        if (auto self = weak.lock())
            self->setEverythingToManual();
    };
    if (auto picture = m_videoView.lock()) {
        // The picture makes room beside the wheel's strip.
        double strip = m_exposureView->scroller()->frame().minX();
        gfx::Rect frame = picture->frame();
        // Taken before the animation changes the frame, so the height can follow the new width
        // without distorting the picture.
        double ratio = frame.width() / frame.height();
        std::weak_ptr<ui::View> weakPicture = picture;
        ui::View::animate(0.4, 0, MediaTimingFunction::easeOutCubic().timing(), [weakPicture, strip, ratio] {
            auto view = weakPicture.lock();
            if (!view)
                return;
            // With the strip at 360, a picture 400 by 300 becomes 300 by 225. Centred in a view
            // 480 wide its right edge would be at 390, past the limit of 310, so it is moved to
            // end at 300. A picture already narrow enough keeps its width.
            double w = std::min(orv::width(*view), strip - 60);
            setWidth(*view, w);
            setHeight(*view, w / ratio);
            centerInSuperView(*view);
            if (rightX(*view) > strip - 50)
                setRightX(*view, strip - 60);
        });
    }
    // While the wheel is open it is the camera's delegate and white balance is observed;
    // removeExposure() ends the observation.
    if (const auto& camera = m_captureManager->videoCamera()) {
        camera->setCameraDelegate(m_exposureView);
        camera->addWhiteBalanceObserver();
    }
    if (auto device = videoDevice()) {
        // A plugged-in camera that lacks some of the wheel's controls has them done on the picture: say which.
        auto simulated = device->simulatedControls();
        if (!simulated.empty()) {
            std::string names;
            // Joins the names as in a sentence: one gives "a", two give "a and b", three give "a,
            // b and c".
            for (std::size_t i = 0; i < simulated.size(); ++i)
                names += (i == 0 ? "" : i + 1 == simulated.size() ? " and " : ", ") + simulated[i];
            // Leaves 12 points free on both sides: with the strip at 360 the label is 336 wide and
            // runs from 12 to 348.
            auto note
                = ui::Label::create({ 12, 8, std::max(0.0, m_exposureView->scroller()->frame().minX() - 24), 20 });
            note->setFont(gfx::Font::systemFont(12));
            note->setTextColor(gfx::Color::white());
            note->setText("This camera has no " + names + " of its own: done on the picture");
            m_exposureView->addSubview(note);
        }
    }
    // Added last, so the wheel lies above the other children of the host.
    addSubview(m_exposureView);
}

// Also works with no wheel open or with the picture gone: those steps are skipped and the bars
// still come back.
void OverlayView::removeExposure()
{
    auto picture = m_videoView.lock();
    // The layer did not move while the picture was shrunk, so its frame is the place to return to.
    gfx::Rect layer = m_videoOverlaysView->frame();
    std::weak_ptr<ui::View> weakPicture = picture;
    if (picture)
        ui::View::animate(0.4, 0, MediaTimingFunction::easeOutCubic().timing(), [weakPicture, layer] {
            if (auto view = weakPicture.lock())
                view->setFrame(layer);
        });
    // The view hierarchy keeps the wheel alive through its fade. The host lets go at once, so
    // setEverythingToManual() does nothing from here on and exposureView() reports none.
    if (m_exposureView)
        fadeOutAndRemove(m_exposureView);
    m_exposureView.reset();
    fadeIn(*m_proInterfaceOverlay);
    if (const auto& camera = m_captureManager->videoCamera())
        camera->removeWhiteBalanceObserver();
    fadeIn(*m_rightHandMenu);
    fadeIn(*m_videoOverlaysView);
    if (picture)
        ui::View::animate(0.4, 0, MediaTimingFunction::easeOutCubic().timing(), [weakPicture, layer] {
            if (auto view = weakPicture.lock())
                setY(*view, layer.minY());
        });
}

// Does nothing unless the wheel is open. The flag on the wheel makes the lock happen once: later
// calls, one for each movement of a slider, just set the button's colour again.
void OverlayView::setEverythingToManual()
{
    if (!m_exposureView)
        return;
    if (!m_exposureView->manualExposure() && isSafe()) {
        m_exposureView->setManualExposure(true);
        lockConfig([](media::CaptureDevice& device) { device.setExposureMode(media::ExposureMode::locked); });
        GlobalSettingsiCloud::currentExposureSettings().set(shell::ExposureSettings::simple_Exposure);
    }
    m_rightHandMenu->exposureButton()->setColorToUse(currentlyAuto() ? appColor() : hilightBlue());
}

// Needs no open wheel. The mode is stored before updateExposureSettings() is called, and
// continuous focus is requested only from a device that supports it.
void OverlayView::setEverythingAuto()
{
    GlobalSettingsiCloud::currentExposureSettings().set(shell::ExposureSettings::auto_Exposure);
    manualWhiteBalance(false);
    if (auto device = videoDevice(); device && device->isFocusModeSupported(media::FocusMode::continuousAutoFocus))
        lockConfig([](media::CaptureDevice& d) { d.setFocusMode(media::FocusMode::continuousAutoFocus); });
    updateExposureSettings();
    m_rightHandMenu->exposureButton()->setColorToUse(appColor());
}

}
