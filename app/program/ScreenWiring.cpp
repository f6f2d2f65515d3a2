/*
 * Connects screens to services by storing functions in hooks. installScreens fills the shared
 * hooks of the screens, programGalleryScreens returns a new set of makers for the gallery, and
 * installLocationServices replaces the default location services. Mostly the stored functions do
 * their work when called: they look up the shared model, the gallery or the camera package at that
 * moment, so they follow what is current then and not what was current at launch. A hook has to be
 * filled before the screen that uses it calls it.
 */
#include "app/program/ScreenWiring.h"

#include "app/program/ViewfinderSilhouettesScene.h"

#include "app/calibration/CoverageView.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LUTParser.h"
#include "app/cameradata/LutObject.h"
#include "app/cameradata/PackageSetup.h"
#include "app/export/ExportOptions.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoAlbum.h"
#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/GalleryMenuScreens.h"
#include "app/galleryscreens/SceneOptionsSwiftUI.h"
#include "app/galleryviews/GallerySettingsView.h"
#include "app/help/MakerSite.h"
#include "app/help/SunAppPopUp.h"
#include "app/location/LocationAndDirection.h"
#include "app/location/SunTimes.h"
#include "app/locationpages/LocationServices.h"
#include "app/locationpages/ShootLocation.h"
#include "app/shell/CameraType.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shotmetadata/GalleryExportService.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/storyboard/FCColorPickerViewController.h"
#include "app/storyboard/PaintingViewController.h"
#include "app/ui/BaseScreenServices.h"
#include "app/videoedit/TrimVideoView.h"
#include "app/viewfinder/NewFramelinesViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "platform/decl/Context.h"

#include "platform/core/Date.h"
#include "platform/core/Environment.h"
#include "platform/media/MovieEditing.h"

namespace orv {

namespace {

void installBaseScreenServices()
{
    // Bound by reference so that the hooks land in the shared instance; set on a copy, they would
    // be lost when this function returns.
    auto& services = BaseScreenServices::shared();
    services.cubeFileProblem = [](const std::filesystem::path& file) -> std::optional<std::string> {
        // Runs the same reader that gives the title below and drops the table. nullopt means the
        // file could be read; otherwise the answer is the reader's own message.
        auto table = LUTParser::read(file);
        if (table.isError())
            return table.error().message;
        return std::nullopt;
    };
    services.cubeFileTitle = [](const std::filesystem::path& file) {
        auto table = LUTParser::read(file);
        // A file that cannot be read gives an empty title and no reason; the reason comes from
        // cubeFileProblem.
        return table.isError() ? std::string() : table.value().title();
    };
    services.new3dCubeFilter = [](const std::filesystem::path& file, const std::string& name) {
        auto look = CameraServiceAndUpdate::create()->new3dCubeFilter(file, name);
        // Without a new look the hook answers false before useLook, so the look in use stays as it
        // was.
        if (!look)
            return false;
        // A look opened from the file manager is the one the crew wants to see: it is put in use at full strength.
        shell::GlobalSettingsiCloud::useLook(look->id());
        return true;
    };
    services.newCurves = [](const std::filesystem::path& file, const std::string& name) {
        CameraServiceAndUpdate::create()->newCurves(file, name);
    };
    services.recoverAllFiles = [] {
        auto gallery = GalleryHandler::fromModel();
        // 0 is also the answer when there is no gallery, so a caller cannot tell that case from a
        // recovery that returned 0.
        return gallery ? gallery->recoverAllFiles() : 0;
    };
    services.currentSnapshotForSharing = []() -> std::optional<std::filesystem::path> {
        auto package = currentCameraPackage();
        return package ? package->currentSnapshotForSharing() : std::nullopt;
    };
    services.iphoneHAngle = [] {
        auto angle = shell::Model::sharedInstance()->deviceType().appropriateHAngle(shell::CameraType::wideAngle);
        // 0 stands for "no angle known for the wide camera", so a caller has to check for it
        // before calculating with the angle.
        return angle.value_or(0.0);
    };
    services.fieldsOfView = [] { return shell::Model::sharedInstance()->fieldsOfView(); };
    services.briselLink = [](std::optional<double> sunDate, double latitude, double longitude) {
        // An absent date has to stay absent: a sunDate of 0.0 is a date of its own and becomes
        // pf::Date { 0.0 }, while nullopt is passed on as nullopt.
        std::optional<pf::Date> date;
        if (sunDate)
            date = pf::Date { *sunDate };
        // The time zone is asked for at each call, so a link made after the zone changed carries
        // the new one.
        return returnBriselProStringForDate(date, loc::Coordinate { latitude, longitude }, pf::currentTimeZoneId());
    };
    services.makeBriselPopUp = [](gfx::Rect frame) -> std::shared_ptr<ui::View> { return BriselPopUp::create(frame); };
    // The support mailbox is a setting: no build can know it.
    services.supportAddress = environmentSetting(supportMailSetting);
}

}

void installScreens()
{
    NewFramelinesViewController::install();
    NewFramelinesViewController::setColorPickerMaker(
        [](gfx::Color start, std::function<void(const gfx::Color&)> picked) -> std::shared_ptr<ui::ViewController> {
            return FCColorPickerViewController::create(start, std::move(picked));
        });
    installBaseScreenServices();
    // Movies given to the album carry their date and place in their container.
    PhotoAlbum::setMovieCopier(
        [](const std::filesystem::path& source, const std::filesystem::path& target, const PictureFacts& facts) {
            media::MovieTags tags;
            tags.creationDate = facts.taken;
            // A missing or invalid place leaves the location tag unset, so the copy carries its
            // date without a false place.
            if (facts.location && facts.location->isValid())
                tags.location = iso6709(*facts.location);
            return media::copyMovieWithTags(source, target, tags);
        });
    OverlayView::setShotSizeCalculator(openShotSizeCalculator);
    OverlayView::setSilhouettesMaker(ViewfinderSilhouettesScene::maker());
    // The storyboard's stand-in tool: the same scene in drawing mode, its figures saved as a picture for the canvas.
    PaintingViewController::setFiguresMaker([](gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> host,
                                                std::function<void(const gfx::Image&)> returned) {
        // The last argument selects drawing mode; the viewfinder's maker in
        // ViewfinderSilhouettesScene passes false for it.
        auto scene = SilhouettesSceneView::create(frame, menuHeight, std::move(host), true);
        scene->setShowAddButton(false);
        // From here the scene's delegate holds the canvas's callback, so it lives as long as that
        // delegate keeps it.
        scene->delegate().returnImaged = std::move(returned);
        StoryboardFigures figures;
        figures.scene = scene;
        // The result already owns the scene through figures.scene. The chooser function gets it
        // weakly, so a copy of that function kept elsewhere does not prolong the scene's life.
        std::weak_ptr<SilhouettesSceneView> weak = scene;
        figures.chooser = [weak](gfx::Rect bounds) { return figureChooser(bounds, weak); };
        return figures;
    });
    // A saved silhouette scene rebuilds the overlay the picture is blended with.
    SilhouettesSceneView::setSnapshotWritten([] { shell::Model::sharedInstance()->updateImageOverlays(); });
}

GalleryScreens programGalleryScreens()
{
    GalleryScreens screens;
    // Runs before the assignments below, so where both set the same maker, the one below wins.
    addMenusAndMetadataPages(screens);
    screens.folderScroller = [] { return decl::AnyView(FolderScroller {}); };
    screens.sceneOptions = [](const std::shared_ptr<SceneFolder>& scene) {
        return decl::AnyView(SceneOptionsSwiftUI { false, scene });
    };
    screens.shootLocation = [](const std::shared_ptr<PhotoMetadata>& shot) {
        return decl::AnyView(ShootLocation { shot, nullptr });
    };
    screens.trimVideo = [] { return decl::AnyView(TrimVideoView {}); };
    screens.gallerySettings = [] { return decl::AnyView(GallerySettingsView {}); };
    // The sheets find the gallery's export service in the environment they are shown in.
    screens.exportOptions = [] {
        // The environment is known only once the view is shown, not when this maker runs. The Body
        // puts off the lookup until it is given a context; the sheet for several shots does the
        // same.
        return decl::AnyView(decl::Body([](decl::Context& context) {
            return decl::AnyView(ExportOptions { exportService(context.environment()) });
        }));
    };
    screens.exportOptionsMultiple = [] {
        return decl::AnyView(decl::Body([](decl::Context& context) {
            return decl::AnyView(ExportOptionsMultiple { exportService(context.environment()) });
        }));
    };
    return screens;
}

// Starts from the services of the environment and replaces only the position, so the others stay
// as they were.
void installLocationServices(std::function<std::shared_ptr<LocationAndDirection>()> location)
{
    auto services = LocationServices::fromEnvironment();
    // Three cases end in nullopt: an empty function, a null service, and a service without a
    // coordinate. The function is asked at each call, so a service that appears after installation
    // is still found.
    services.currentPosition = [location = std::move(location)]() -> std::optional<loc::Coordinate> {
        auto service = location ? location() : nullptr;
        return service ? service->locationCoordinate() : std::nullopt;
    };
    // Stored as const, so changing a service later means installing a whole new set.
    LocationServicesKey::setDefault(std::make_shared<const LocationServices>(std::move(services)));
}

}
