#include "app/program/ProgramLaunch.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/LensAlertViewWithPicker.h"
#include "app/calibration/CalibrateLensViewController.h"
#include "app/calibration/CalibrationExplanation.h"
#include "app/calibration/FOVViewController.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/DeviceType.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/capture/CameraChoice.h"
#include "app/capture/CaptureEnvironment.h"
#include "app/capture/CaptureManager.h"
#include "app/capture/FilterManagerCustom.h"
#include "app/capture/ThreadSafeImageView.h"
#include "app/export/BurnedInMetaData.h"
#include "app/export/ExportFiles.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/FailureNotices.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/galleryscreens/Gallery.h"
#include "app/help/HelpMainPage.h"
#include "app/help/IntroViewController.h"
#include "app/help/OptionsViewController.h"
#include "app/help/SpinningGlobeViewController.h"
#include "app/help/TesselMenuView.h"
#include "app/location/LocationAndDirection.h"
#include "app/location/SystemLocationService.h"
#include "app/looks/EditPaletteViewController.h"
#include "app/looks/LUTSViewController.h"
#include "app/pickers/FavoritesAndRecent.h"
#include "app/pickers/PickCamera.h"
#include "app/program/GalleryForCapture.h"
#include "app/program/ScreenWiring.h"
#include "app/program/ViewfinderRemote.h"
#include "app/remote/RemoteStream.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/ScreenMode.h"
#include "app/silhouettes/SimpleOverlayImage.h"
#include "app/storyboard/PaintingViewController.h"
#include "app/ui/BaseScreenServices.h"
#include "app/ui/CloseByKey.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/KeyTarget.h"
#include "app/ui/ViewHelpers.h"
#include "app/videoedit/GalleryMoviePlayerView.h"
#include "app/videoedit/VideoEditServices.h"
#include "app/viewfinder/BackArrows.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/OverlaysViewController.h"
#include "app/viewfinder/ThirdsOptions.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PropertyListStore.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogAppearance.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orv {

// The platform's application calls; the shell's delegate runs the program's start-up and activity changes.
class ProgramLaunch::ApplicationDelegate final : public ui::ApplicationDelegate {
public:
    explicit ApplicationDelegate(ProgramLaunch& launch)
        : m_launch(launch)
    {
    }

    bool didFinishLaunching(ui::Application&) override
    {
        // The settings are read once the device the program runs on is known, as their defaults depend on it.
        useRememberedMachineCamera();
        return m_launch.m_delegate->didFinishLaunching(m_launch.m_launchURL);
    }
    bool openURL(ui::Application&, const std::string& url) override { return m_launch.m_delegate->openURL(url); }
    void willResignActive(ui::Application&) override { m_launch.m_delegate->willResignActive(); }
    void didBecomeActive(ui::Application&) override { m_launch.m_delegate->didBecomeActive(); }

private:
    ProgramLaunch& m_launch; // The launch owns this delegate.
};

namespace {

// When the gallery's store file cannot be opened, the run works on an empty store in memory: shots are still written
// to the media folder with their property lists, but their gallery rows go at exit. The user hears it once per run
// and can bring the shots the folder holds into this run's gallery; the same recovery rebuilds the rows once the
// file opens again. A store a newer version made is open read-only instead, and the user hears that.
void warnAboutFallbackGallery(OrvaneProViewController& viewfinder, bool& warned)
{
    auto manager = GalleryCoreDataManager::sharedCoreDataManager();
    if (warned || !manager || !viewfinder.isViewLoaded())
        return;
    if (manager->isFromNewerVersion()) {
        warned = true;
        pf::console("The gallery was made by a newer version of Orvane; it is open read-only.");
        viewfinder.view()->addSubview(AlertView::create("GALLERY READ-ONLY", { "OK" },
            "This gallery was made by a newer version of Orvane. Its shots are shown as they stand, but nothing can "
            "be saved to it: new shots are not kept in it. Use the newer version to go on shooting into it."));
        return;
    }
    if (!manager->isUsingFallbackStore())
        return;
    warned = true;
    pf::console("The gallery could not be opened; this run keeps its gallery in memory.");
    std::weak_ptr<OrvaneProViewController> weak
        = std::static_pointer_cast<OrvaneProViewController>(viewfinder.shared_from_this());
    viewfinder.view()->addSubview(AlertView::create("GALLERY NOT OPENED", { "RECOVER", "OK" },
        "The gallery could not be opened, so the shots of this run will not be listed in it after you quit. Their "
        "files are kept in the media folder: RECOVER lists the shots found there now, and \"Recover Images\" in the "
        "gallery settings brings them back once the gallery opens again.",
        [weak] {
            if (auto screen = weak.lock())
                screen->recoverLostImages();
        }));
}

// What this start settled of the last run's end: movies of recordings cut off and kept, stills and recordings lost.
// Said once, over the viewfinder.
void tellWhatTheLastEndLeft(OrvaneProViewController& viewfinder)
{
    auto gallery = GalleryHandler::fromModel();
    if (!gallery || !viewfinder.isViewLoaded())
        return;
    if (auto notice = gallery->takeStartNotice())
        viewfinder.view()->addSubview(AlertView::create("MOVIE KEPT", { "OK" }, *notice));
    for (const auto& notice : gallery->takeLostNotices())
        viewfinder.view()->addSubview(AlertView::create(notice.title, { "OK" }, notice.text));
}

// What a kill leaves of writes it cut short: the hidden temporary files of whole-file writes in the program's own
// folders and of exports in its temporary folder. Only those names: nothing else of the folders is touched. The
// program holds its home alone by now, and nothing of it writes yet.
void removeLeftoversOfAnInterruptedRun()
{
    int removed = 0;
    std::vector<std::filesystem::path> folders { pf::programHomeFolder() };
    for (const auto& folder : { pf::settingsFolder(), pf::cachesFolder() })
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()
            && folder.string().rfind(folders.front().string(), 0) != 0)
            folders.push_back(folder);
    for (const auto& folder : folders)
        removed += pf::removeInterruptedWritesBelow(folder);
    removed += removeInterruptedExports();
    if (removed > 0)
        pf::console("Removed " + std::to_string(removed) + " temporary files an interrupted run left");
}

// "Incoming Message" alerts appear over the top-most screen of the key window.
void presentMessageAlert(const MessageAlert& alert)
{
    auto top = getTopMostViewController();
    if (!top)
        return;
    auto dialog = ui::PopupDialog::create(alert.title, alert.message);
    dialog->addButton(ui::PopupDialogButton::create(alert.buttonTitle));
    top->present(dialog, true);
}

// `work` wrapped to run only while the launch whose token `living` watches lives; once it has ended, the call does
// nothing and gives an empty value. For what the launch hands to objects that may outlive it.
template <typename Work> auto whileLiving(const std::shared_ptr<bool>& living, Work work)
{
    return [living = std::weak_ptr<bool>(living), work = std::move(work)](auto&&... arguments) {
        using Given = decltype(work(std::forward<decltype(arguments)>(arguments)...));
        if (living.expired())
            return Given();
        return work(std::forward<decltype(arguments)>(arguments)...);
    };
}

}

std::unique_ptr<ProgramLaunch> ProgramLaunch::create(Options options)
{
    return std::unique_ptr<ProgramLaunch>(new ProgramLaunch(std::move(options)));
}

ProgramLaunch::ProgramLaunch(Options options)
    : m_options(std::move(options))
{
    // Each launch tells each kind of failure once; settings the folder cannot take are among them.
    forgetToldFailures();
    m_settingsNotSavedObserver = pf::NotificationCenter::defaultCenter().addObserver(
        pf::settingsNotSavedNotification, [](const pf::Notification& notification) {
            auto why = std::static_pointer_cast<std::string>(notification.object);
            tellFailure(FailureKind::settingsNotSaved, why ? *why : std::string());
        });
    shell::LaunchEnvironment environment;
    environment.model = [this] {
        shell::ModelServices services;
        services.makeCameraPackage = whileLiving(m_living, [this]() -> std::shared_ptr<shell::CameraSetup> {
            CurrentCameraPackageServices packageServices;
            packageServices.reference = StaticCameraServiceAndUpdate::create();
            packageServices.user = CameraServiceAndUpdate::create();
            packageServices.settings = PackageSetup::syncedSettings();
            // The shared model and its package stay until the next launch: their calls into this one end with it.
            packageServices.widestAngleWeCanShow
                = whileLiving(m_living, [this] { return m_model ? m_model->widestAngleWeCanShow() : 0.0; });
            // An opened set-up file shows at once on the screens up.
            packageServices.refreshScreen = whileLiving(m_living, [this] { refreshShownScreens(); });
            // A recorded set-up joins the metadata of feedback reports.
            packageServices.tellCriticAboutCamera = whileLiving(m_living, [this] {
                if (m_model)
                    m_model->tellCriticAboutCamera();
            });
            m_setup = PackageSetup::create(CurrentCameraPackage::create(packageServices));
            return std::static_pointer_cast<shell::CameraSetup>(m_setup);
        });
        services.makeReachability = m_options.makeReachability;
        services.makeGalleryHandler = whileLiving(m_living, [this]() -> std::shared_ptr<shell::GalleryLoading> {
            auto galleryServices = GalleryHandlerServices::standard();
            // The live shot settings copy the set-up in use and the position of the program's location service.
            galleryServices.cameraPackage = [] { return currentCameraPackage(); };
            galleryServices.locationManager = whileLiving(m_living, [this] { return locationService(); });
            galleryServices.burnInMetadata = burnedInImage; // The album's copies carry their captions.
            installVideoEditServices(galleryServices); // Movie thumbnails, lengths and title cards.
            installGalleryMoviePlayer(); // The detail cells' movies play.
            auto manager = GalleryCoreDataManager::sharedCoreDataManager();
            // A store that stops saving says so once: the shots' files are still written.
            manager->onFirstSaveFailure = [](const pf::Error& error) {
                if (error.code == pf::ErrorCode::diskFull) {
                    // Nothing can be written then, a shot's pictures neither: one notice says it all.
                    globalAlert("The disk is full: the gallery cannot save its changes, and shots taken now are not "
                                "kept. Free some space on the disk.");
                    return;
                }
                globalAlert("The gallery could not save its changes (" + error.message
                    + "). Shots are still written to the media folder; \"Recover Images\" in the gallery settings "
                      "brings them back.");
            };
            return GalleryHandler::create(manager, std::move(galleryServices));
        });
        LensAlertViewWithPicker::setLensBagAccess({
            [] {
                auto package = currentCameraPackage();
                auto bag = package ? package->lensBag() : nullptr;
                return bag ? bag->lensesInOrder() : std::vector<float> {};
            },
            [](float atLeast) {
                auto package = currentCameraPackage();
                if (auto bag = package ? package->lensBag() : nullptr)
                    bag->setCurrentLensto(atLeast);
            },
        });
        CaptureEnvironment::setStandardGallery([]() -> std::shared_ptr<CaptureGallery> {
            auto gallery = GalleryHandler::fromModel();
            return gallery ? std::make_shared<GalleryForCapture>(gallery) : nullptr;
        });
        services.makeStreamManager = RemoteStream::makeForModel;
        services.paintOverlay = SimpleOverlayImage::paint; // Silhouettes and frame markings, flattened.
        // The back-arrow field around a picture shrunk inside the frame, as the viewfinder draws it.
        services.paintBackArrows = [](gfx::Size size) {
            auto arrows = BackArrows::create({ 0, 0, size.width, size.height });
            arrows->addArrows();
            arrows->updateMask();
            return imageFromView(*arrows);
        };
        services.makeDeviceCameraAngles
            = [] { return std::static_pointer_cast<shell::DeviceCameraAngles>(DeviceType::create()); };
        services.playClick = [] { ui::Application::shared().playHaptic(ui::HapticStyle::light); };
        m_model = shell::Model::create(services);
        shell::Model::setSharedInstance(m_model);
        installScreens();
        installLocationServices(whileLiving(m_living, [this] { return locationService(); }));
        // The menu's sun-position entry opens the app at the current place, when the place is known.
        TesselMenuView::setCurrentLocationLink(whileLiving(m_living, [this]() -> std::string {
            auto place = locationService() ? locationService()->locationCoordinate() : std::nullopt;
            auto& base = BaseScreenServices::shared();
            return place && base.briselLink ? base.briselLink(std::nullopt, place->latitude, place->longitude) : "";
        }));
        return m_model;
    };
    // The launch's brightness goes to the display's backlight, where there is one; the bus's answer is waited for
    // off the main thread, and a refusal is only written down: the picture is the same, only dimmer.
    environment.setScreenBrightness = [](double brightness) {
        auto backlight = ui::screenBacklight();
        if (!backlight)
            return;
        pf::DispatchQueue::global().async([device = *backlight, brightness] {
            if (auto set = ui::setBacklightBrightness(device, brightness); set.isError())
                pf::console("The screen's brightness was not raised: " + set.error().message);
        });
    };
    environment.setAlertDefaults = [](const shell::AlertAppearance& look) {
        auto& popup = ui::PopupDialogAppearance::defaults();
        popup.titleFont = uiFont(look.titleFont);
        popup.titleColor = look.titleColor;
        popup.messageFont = uiFont(look.messageFont);
        popup.messageColor = look.messageColor;
        // The container shows between the buttons as their separators; the content lies on the container colour.
        popup.backgroundColor = look.separatorColor;
        popup.contentColor = look.backgroundColor;
        popup.cornerRadius = look.cornerRadius;
        popup.shadowColor = look.shadowColor;
        popup.shadowOpacity = look.shadowOpacity;
        popup.shadowRadius = look.shadowRadius;
        popup.shadowOffset = look.shadowOffset;
        popup.backdropColor = look.backdropColor;
        popup.backdropOpacity = look.backdropOpacity;
        popup.backdropBlurRadius = look.backdropBlurRadius;
        popup.buttonFont = uiFont(look.buttonFont);
        popup.buttonTitleColor = look.buttonTitleColor;
        popup.buttonColor = look.buttonColor;
        popup.cancelButtonFont = uiFont(look.cancelButtonFont);
        // Cancel reads red on the dark buttons, light enough to stand out from them (4.5:1).
        popup.cancelButtonTitleColor = warningRedOnDark();
    };
    environment.showWindow = [this](shell::FirstScreen first) -> std::optional<gfx::EdgeInsets> {
        if (first == shell::FirstScreen::walkthrough) {
            // The walkthrough asks for the missing access with the program's dialogs and records the answers; its
            // end replaces the stack by the viewfinder.
            std::weak_ptr<shell::AppDelegate> delegate = m_delegate;
            m_navigation = ui::NavigationController::create(IntroViewController::create([delegate] {
                if (auto owner = delegate.lock())
                    owner->jumpToOrvane();
            }));
        } else {
            m_navigation = ui::NavigationController::create(makeViewfinder());
        }
        if (!m_options.window)
            return std::nullopt;
        m_options.window->setRootViewController(m_navigation);
        watchForShotsNotKept();
        watchForCloudFolderNotices();
        return m_options.window->safeAreaInsets();
    };
    environment.showViewfinder = [this] {
        auto viewfinder = makeViewfinder();
        if (m_navigation)
            m_navigation->setViewControllers({ viewfinder }, false);
        else
            m_navigation = ui::NavigationController::create(viewfinder);
    };
    // A look file opened with the program is asked about on the viewfinder, where the look shows once in use: one
    // handed over while another screen shows waits until the viewfinder is back (it asks as it appears).
    environment.checkImportedFile = [] {
        if (auto screen = std::dynamic_pointer_cast<OrvaneProViewController>(getTopMostViewController()))
            screen->checkImportedFile();
    };
    m_delegate = shell::AppDelegate::create(environment);
    std::weak_ptr<shell::AppDelegate> delegate = m_delegate;
    BaseScreenServices::shared().curvesLoaded = [delegate]() -> std::optional<std::filesystem::path> {
        auto owner = delegate.lock();
        return owner ? owner->takeCurvesLoaded() : std::nullopt;
    };
}

std::shared_ptr<OrvaneProViewController> ProgramLaunch::makeViewfinder()
{
    OrvaneProViewController::Services services;
    services.location = locationService();
    services.screens = filledScreens();
    // The desktop has no audio session: its volume keys are reported as presses at once.
    services.activateAudioSession = []() -> pf::Result<void> { return {}; };
    // What the viewfinder leaves for its first picture waits with the launch's own work; once the launch has ended
    // there is nothing to wait for.
    services.whenFirstPictureIsShown = [this, living = std::weak_ptr<bool>(m_living)](std::function<void()> work) {
        if (living.expired())
            work();
        else
            whenFirstPictureIsShown(std::move(work));
    };
    m_viewfinder = OrvaneProViewController::create(std::move(services));
    m_remote = ViewfinderRemote::install(m_viewfinder);
    // Once the viewfinder is up, it says when this run's gallery lives only in memory.
    std::weak_ptr<OrvaneProViewController> shown = m_viewfinder;
    pf::DispatchQueue::main().asyncAfter(0.5, [shown, warned = m_fallbackWarned] {
        if (auto viewfinder = shown.lock()) {
            warnAboutFallbackGallery(*viewfinder, *warned);
            tellWhatTheLastEndLeft(*viewfinder);
            // What the gallery found at its first load.
            pf::NotificationCenter::defaultCenter().post(cloudFolderNoticeNotification);
        }
    });
    return m_viewfinder;
}

void ProgramLaunch::refreshShownScreens()
{
    // The viewfinder under a pushed screen refreshes too, so it shows the new set-up when it comes back.
    if (m_viewfinder)
        m_viewfinder->refreshData();
    auto top = std::dynamic_pointer_cast<DefaultViewController>(getTopMostViewController());
    if (top && top != std::static_pointer_cast<DefaultViewController>(m_viewfinder))
        top->refreshData();
}

ProgramLaunch::~ProgramLaunch()
{
    if (m_options.role == Role::application && m_applicationDelegate) {
        setMessageAlertPresenter({});
        ui::Application::shared().shutDown();
    }
}

ViewfinderScreens ProgramLaunch::filledScreens()
{
    auto screens = m_options.screens;
    fillScreens(screens);
    return screens;
}

void ProgramLaunch::watchForShotsNotKept()
{
    // Told from the picture queue or the main thread; one notice at a time, over whatever screen is on top.
    std::weak_ptr<ui::Window> window = m_options.window;
    auto shown = std::make_shared<std::weak_ptr<AlertView>>();
    m_shotNotKeptObserver = pf::NotificationCenter::defaultCenter().addObserver(
        savingImageErrorNotification, [window, shown](const pf::Notification& notification) {
            auto why = std::static_pointer_cast<std::string>(notification.object);
            pf::DispatchQueue::main().async([window, shown, why] {
                auto key = window.lock();
                auto top = key ? getTopMostViewController(*key) : nullptr;
                // One notice at a time: one up already (this one, or the store's that the same full disk brought
                // a moment before) has said it.
                if (!top || (shown->lock() && shown->lock()->superview())
                    || std::dynamic_pointer_cast<ui::PopupDialog>(top))
                    return;
                bool full = why && *why == "the disk is full";
                auto alert = AlertView::create("SHOT NOT SAVED", { "OK" },
                    "The last shot could not be kept in the gallery"
                        + (why && !why->empty() ? ": " + *why : std::string())
                        + (full ? ". Free some space and take it again."
                                : ". The disk may be full: free some space and take it again."));
                top->view()->addSubview(alert);
                *shown = alert;
            });
        });
}

void ProgramLaunch::watchForCloudFolderNotices()
{
    std::weak_ptr<ui::Window> window = m_options.window;
    m_cloudFolderObserver = pf::NotificationCenter::defaultCenter().addObserver(
        cloudFolderNoticeNotification, [window](const pf::Notification&) {
            pf::DispatchQueue::main().async([window] {
                auto key = window.lock();
                auto top = key ? getTopMostViewController(*key) : nullptr;
                auto gallery = GalleryHandler::fromModel();
                if (!top || !gallery)
                    return;
                for (auto& notice : gallery->takeCloudFolderNotices()) {
                    std::vector<AlertView::Action> actions(notice.actions.begin(), notice.actions.end());
                    top->view()->addSubview(
                        AlertView::create(notice.title, notice.buttons, notice.message, std::move(actions)));
                }
            });
        });
}

void ProgramLaunch::fillScreens(ViewfinderScreens& screens)
{
    // The program's own screens, where the launch was not given others.
    if (!screens.options)
        screens.options = [](std::shared_ptr<PhotoMetadata> shot) { return OptionsViewController::create(shot); };
    if (!screens.cameraPicker)
        screens.cameraPicker = [](NewCameraStage stage) { return makeCameraPicker(stage); };
    if (!screens.favoritesAndRecent)
        screens.favoritesAndRecent = [] { return makeSavedSetupsScreen(); };
    if (!screens.framingGuides)
        screens.framingGuides = [] { return decl::HostingController::create(decl::AnyView(ThirdsOptions {})); };
    if (!screens.helpPage)
        screens.helpPage = [] { return decl::HostingController::create(HelpMainPage::page()); };
    if (!screens.globe)
        screens.globe = [] { return SpinningGlobeViewController::create(); };
    if (!screens.fieldOfViewMeasure)
        screens.fieldOfViewMeasure = [] { return FOVViewController::create(); };
    if (!screens.lensCalibration)
        screens.lensCalibration = [] { return CalibrateLensViewController::create(); };
    if (!screens.calibrationExplanation)
        screens.calibrationExplanation
            = [](gfx::Rect frame, std::shared_ptr<OptionsProtocol> host) -> std::shared_ptr<ui::View> {
            auto page = CalibrationExplanation::create(frame);
            page->delegate = std::move(host);
            return page;
        };
    if (!screens.gallery)
        // The gallery keeps the navigation stack weakly; it is made just before this screen is shown.
        screens.gallery = [this](std::optional<double> which) {
            return makeGalleryController(m_navigation, which, programGalleryScreens());
        };
    if (!screens.looks)
        screens.looks = [] { return LUTSViewController::create(); };
    if (!screens.frameLineList)
        screens.frameLineList = [] { return OverlaysViewController::create(); };
    if (!screens.painting)
        screens.painting = [](std::shared_ptr<PhotoMetadata> shot) { return PaintingViewController::create(shot); };
    if (!screens.palette)
        screens.palette = [](std::shared_ptr<PhotoMetadata> shot) { return EditPaletteViewController::create(shot); };
}

const std::shared_ptr<LocationAndDirection>& ProgramLaunch::locationService()
{
    if (!m_location)
        m_location = m_options.makeLocation ? m_options.makeLocation()
                                            : LocationAndDirection::create(systemLocationServiceParts());
    return m_location;
}

void ProgramLaunch::volumeButtonPressed()
{
    if (m_viewfinder)
        m_viewfinder->outputVolumeDidChange();
}

void ProgramLaunch::prepareToEnd()
{
    ORV_ASSERT_MAIN_THREAD();
    // A run ended before its first picture still leaves what the launch left for then.
    afterFirstPicture();
    if (!m_viewfinder)
        return;
    if (const auto& overlay = m_viewfinder->overlayView())
        overlay->stopRecordingIfNeccessary();
    // Whatever the shutter shows, the movie stops now: a stop asked for a moment ago has not run yet.
    if (const auto& capture = m_viewfinder->captureManager(); capture && capture->recordingVideo())
        capture->stopRecording();
}

bool ProgramLaunch::isSavingBeforeEnd() const
{
    ORV_ASSERT_MAIN_THREAD();
    auto capture = m_viewfinder ? m_viewfinder->captureManager() : nullptr;
    const auto& filters = capture ? capture->filterManager() : nullptr;
    return filters && filters->isSavingMovie();
}

bool ProgramLaunch::keyPressed(std::string_view chord)
{
    if (chord == "Ctrl+Q") {
        if (!m_options.quit)
            return false;
        m_options.quit();
        return true;
    }
    if (chord == "F11") {
        // The full screen belongs to the viewfinder: over another screen the key has nothing to turn.
        if (!m_viewfinder || getTopMostViewController() != m_viewfinder)
            return false;
        m_viewfinder->toggleFullScreen();
        return true;
    }
    if (chord == "Escape") {
        // The alert on top first, then the screen's close cross, then what the screen closes by the key (a panel
        // over the viewfinder), then the viewfinder's full screen.
        if (cancelAlertByKey() || closeTopScreenByKey() || pressKeyOnTopScreen(chord))
            return true;
        if (m_viewfinder && getTopMostViewController() == m_viewfinder
            && shell::screenMode() == shell::ScreenMode::full) {
            m_viewfinder->toggleFullScreen();
            return true;
        }
        return false;
    }
    if ((chord == "Return" || chord == "Keypad Enter") && acceptAlertByKey())
        return true;
    // An alert takes the keys it has; the screen under it takes none.
    if (alertShown())
        return false;
    if (chord == "Delete")
        return deleteByKey();
    return pressKeyOnTopScreen(chord);
}

bool ProgramLaunch::launch(std::optional<std::string> url)
{
    removeLeftoversOfAnInterruptedRun();
    if (m_options.role == Role::detached) {
        bool launched = m_delegate->didFinishLaunching(std::move(url));
        afterFirstPicture();
        return launched;
    }
    // The application's launch starts from a new process's viewfinder flags: what an earlier launch in this process
    // left (tests launch many) would reach the screens shown before a viewfinder sets them. A detached launch
    // leaves them, since a launch beside it may show its viewfinder.
    shell::resetViewfinderFlags();
    m_launchURL = std::move(url);
    m_applicationDelegate = std::make_shared<ApplicationDelegate>(*this);
    setMessageAlertPresenter(presentMessageAlert);
    bool launched
        = ui::Application::shared().launch(m_options.window, pf::currentDeviceProfile(), m_applicationDelegate);
    // A second at sixty frames a second: without a camera picture by then, the work waits no longer.
    constexpr int framesToWait = 60;
    watchForFirstPicture(framesToWait);
    return launched;
}

void ProgramLaunch::watchForFirstPicture(int framesLeft)
{
    ORV_ASSERT_MAIN_THREAD();
    const auto* preview = m_viewfinder ? m_viewfinder->previewView().get() : nullptr;
    if (framesLeft <= 0 || (preview && preview->shownPictureCount() > 0)) {
        afterFirstPicture();
        return;
    }
    pf::DispatchQueue::main().asyncAfter(
        1.0 / 60, whileLiving(m_living, [this, framesLeft] { watchForFirstPicture(framesLeft - 1); }));
}

void ProgramLaunch::afterFirstPicture()
{
    ORV_ASSERT_MAIN_THREAD();
    if (std::exchange(m_afterFirstPictureDone, true))
        return;
    if (auto gallery = m_model ? m_model->galleryHandler() : nullptr)
        gallery->afterFirstPicture();
    for (auto& work : std::exchange(m_waitingForFirstPicture, {}))
        work();
}

void ProgramLaunch::whenFirstPictureIsShown(std::function<void()> work)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!work)
        return;
    if (m_afterFirstPictureDone)
        work();
    else
        m_waitingForFirstPicture.push_back(std::move(work));
}

}
