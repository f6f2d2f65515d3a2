#include "app/program/ScreenWiring.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/gallery/GalleryHandler.h"
#include "app/help/SunAppPopUp.h"
#include "app/location/SunTimes.h"
#include "app/looks/FCColorPickerViewController.h"
#include "app/shell/CameraType.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/Model.h"
#include "app/ui/BaseScreenServices.h"
#include "app/viewfinder/NewFramelinesViewController.h"

#include "platform/core/Date.h"
#include "platform/core/Environment.h"

namespace orv {

namespace {

void installBaseScreenServices()
{
    auto& services = BaseScreenServices::shared();
    services.new3dCubeFilter = [](const std::filesystem::path& file, const std::string& name) {
        (void)CameraServiceAndUpdate::create()->new3dCubeFilter(file, name);
    };
    services.newCurves = [](const std::filesystem::path& file, const std::string& name) {
        CameraServiceAndUpdate::create()->newCurves(file, name);
    };
    services.recoverAllFiles = [] {
        auto gallery = GalleryHandler::fromModel();
        return gallery ? gallery->recoverAllFiles() : 0;
    };
    services.currentSnapshotForSharing = []() -> std::optional<std::filesystem::path> {
        auto package = currentCameraPackage();
        return package ? package->currentSnapshotForSharing() : std::nullopt;
    };
    services.iphoneHAngle = [] {
        auto angle = shell::Model::sharedInstance()->deviceType().appropriateHAngle(shell::CameraType::wideAngle);
        return angle.value_or(0.0);
    };
    services.fieldsOfView = [] { return shell::Model::sharedInstance()->fieldsOfView(); };
    services.briselLink = [](std::optional<double> sunDate, double latitude, double longitude) {
        std::optional<pf::Date> date;
        if (sunDate)
            date = pf::Date { *sunDate };
        return returnBriselProStringForDate(date, loc::Coordinate { latitude, longitude }, pf::currentTimeZoneId());
    };
    services.makeBriselPopUp = [](gfx::Rect frame) -> std::shared_ptr<ui::View> { return BriselPopUp::create(frame); };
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
}

}
