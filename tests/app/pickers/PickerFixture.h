/*
 * Builds the object chain that the picker tests share: a reference store imported from the source
 * tree, a user store, and the current camera package on top of both. SetUp runs the steps in
 * dependency order, and services() then bundles the results with two callbacks into the fixture.
 * Tests act through the settings or screens made from that bundle and look for the effects in the
 * package, the user store and the close counter.
 */
#pragma once
// The picker over the shipped reference data and a fresh user store in a temporary home, on a manual clock.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/ReferenceImporter.h"
#include "app/cameradata/ReferenceModel.h"
#include "app/cameradata/SetupSettings.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/cameradata/UserModel.h"
#include "app/pickers/PickCameraSettings.h"
#include "platform/core/Environment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace test {

class PickerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto path = m_home.path() / "CameraDataiCloudV10.sqlite";
        auto built = orv::buildReferenceStore(std::filesystem::path(ORV_SOURCE_DIR) / "data" / "reference", path);
        ASSERT_FALSE(built.isError()) << built.error().message;
        // value() is taken without a check here and for the user store, so the import has to be
        // known good before this point.
        m_referenceContainer = store::Container::open(orv::makeReferenceModel(), path).value();
        m_reference = orv::StaticCameraServiceAndUpdate::create(m_referenceContainer->viewContext());
        m_userContainer = store::Container::open(orv::makeUserModel(), m_home.path() / "user.sqlite").value();
        m_user = orv::CameraServiceAndUpdate::create(m_userContainer->viewContext());
        m_setupSettings = orv::SetupSettings::create();
        // The width is read through a callback, so a later change to m_widest is seen without
        // building the package again.
        m_package = orv::CurrentCameraPackage::create(
            { m_reference, m_user, m_setupSettings, [this] { return m_widest; }, {}, {} });
        m_package->initialLoad();
    }

    orv::PickerServices services()
    {
        // Closing is only counted, so a test can tell that the picker asked to close, and how
        // often.
        return { m_package, m_reference, m_user, [this] { return m_widest; }, [this] { ++m_closed; } };
    }

    std::shared_ptr<orv::PickCameraSettings> makeSettings() { return orv::PickCameraSettings::create(services()); }

    std::size_t count(const char* entity)
    {
        return m_userContainer->viewContext()->count(store::FetchRequest::of(entity)).value();
    }

    // Members are destroyed in reverse order: the package and services go before their containers,
    // and the temporary home goes last.
    TempHome m_home;
    ManualRunLoop m_runLoop;
    pf::ScopedEnvironment m_environment { "en_US", "UTC", 1'700'000'000.0 };
    double m_widest { 18 };
    int m_closed { 0 };
    std::shared_ptr<store::Container> m_referenceContainer;
    std::shared_ptr<orv::StaticCameraServiceAndUpdate> m_reference;
    std::shared_ptr<store::Container> m_userContainer;
    std::shared_ptr<orv::CameraServiceAndUpdate> m_user;
    std::shared_ptr<orv::SetupSettings> m_setupSettings;
    std::shared_ptr<orv::CurrentCameraPackage> m_package;
};

}
