/*
 * Wires a CurrentCameraPackage to the base fixture's reference service, a user store in the
 * temporary home and a settings object, which are made first because the package is given them.
 * SetUp loads nothing into the package, so a test that needs a loaded state calls initialLoad
 * itself.
 */
#pragma once
// The set-up in use over the small reference data and a fresh user store, for the camera-data tests.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/SetupSettings.h"
#include "app/cameradata/UserModel.h"
#include "app/shell/GlobalFlags.h"
#include "platform/core/Environment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "tests/app/cameradata/ReferenceFixture.h"

#include <memory>

namespace test {

/// A 36 by 24 mm camera that is in neither store.
inline orv::OrvaneCamera fullFrameCamera(double width = 36, double height = 24)
{
    orv::OrvaneCamera camera;
    camera.horozontalSize = width;
    camera.verticalSize = height;
    camera.uuid = "test-camera";
    return camera;
}

class SetupFixture : public ReferenceFixture {
protected:
    void SetUp() override
    {
        ReferenceFixture::SetUp();
        m_userContainer = store::Container::open(orv::makeUserModel(), m_home.path() / "user.sqlite").value();
        m_user = orv::CameraServiceAndUpdate::create(m_userContainer->viewContext());
        m_settings = orv::SetupSettings::create();
        m_package = makePackage();
    }

    std::shared_ptr<orv::CurrentCameraPackage> makePackage()
    {
        // The callback reads m_widest when it is called, so a test may change the value after the
        // package is made. It captures the fixture, which must outlive the package. A second call
        // gives another package over the same stores and settings.
        return orv::CurrentCameraPackage::create(
            { m_service, m_user, m_settings, [this] { return m_widest; }, {}, {} });
    }

    std::size_t count(const char* entity)
    {
        return m_userContainer->viewContext()->count(store::FetchRequest::of(entity)).value();
    }

    // Declared ahead of the stores and the package, so it is destroyed after them and the fixed
    // locale, time zone and clock hold until they are gone.
    pf::ScopedEnvironment m_environment { "en_US", "UTC", 1'700'000'000.0 };
    double m_widest { 18 };
    std::shared_ptr<store::Container> m_userContainer;
    std::shared_ptr<orv::CameraServiceAndUpdate> m_user;
    std::shared_ptr<orv::SetupSettings> m_settings;
    std::shared_ptr<orv::CurrentCameraPackage> m_package;
};

}
