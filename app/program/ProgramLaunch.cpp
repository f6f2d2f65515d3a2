#include "app/program/ProgramLaunch.h"

#include "app/program/PackageSetup.h"

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/shell/AppDelegate.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace orv {

std::unique_ptr<ProgramLaunch> ProgramLaunch::create(Options options)
{
    return std::unique_ptr<ProgramLaunch>(new ProgramLaunch(std::move(options)));
}

ProgramLaunch::ProgramLaunch(Options options)
    : m_options(std::move(options))
{
    shell::LaunchEnvironment environment;
    environment.model = [this] {
        shell::ModelServices services;
        services.makeCameraPackage = [this] {
            CurrentCameraPackageServices packageServices;
            packageServices.reference = StaticCameraServiceAndUpdate::create();
            packageServices.user = CameraServiceAndUpdate::create();
            packageServices.settings = PackageSetup::syncedSettings();
            // The model outlives the package it makes; the launch outlives both.
            packageServices.widestAngleWeCanShow = [this] { return m_model ? m_model->widestAngleWeCanShow() : 0.0; };
            m_setup = PackageSetup::create(CurrentCameraPackage::create(packageServices));
            return std::static_pointer_cast<shell::CameraSetup>(m_setup);
        };
        services.makeReachability = m_options.makeReachability;
        m_model = shell::Model::create(services);
        return m_model;
    };
    environment.showWindow = [this](shell::FirstScreen) -> std::optional<gfx::EdgeInsets> {
        m_navigation = ui::NavigationController::create(ui::ViewController::create());
        if (!m_options.window)
            return std::nullopt;
        m_options.window->setRootViewController(m_navigation);
        return m_options.window->safeAreaInsets();
    };
    m_delegate = shell::AppDelegate::create(environment);
}

ProgramLaunch::~ProgramLaunch() = default;

bool ProgramLaunch::launch(std::optional<std::string> url)
{
    return m_delegate->didFinishLaunching(std::move(url));
}

}
