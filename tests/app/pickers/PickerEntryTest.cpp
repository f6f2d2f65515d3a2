/*
 * Checks that the two screen factories return nothing while the shared model has no camera set-up,
 * and return screens once one is loaded. The test installs an empty model first, then one whose
 * service wraps the fixture's package, and lastly makes a choice that must show up in the
 * program's current package.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/PackageSetup.h"
#include "app/pickers/FavoritesAndRecent.h"
#include "app/pickers/PickCamera.h"
#include "app/shell/Model.h"
#include "platform/decl/HostingController.h"
#include "tests/app/pickers/PickerFixture.h"

namespace {

using PickerEntryTest = test::PickerFixture;

TEST_F(PickerEntryTest, TheScreensOpenOnlyOverTheProgramsSetUpAndChangeThatOne)
{
    shell::Model::setSharedInstance(shell::Model::create({}));
    EXPECT_FALSE(orv::makeCameraPicker(orv::NewCameraStage::lensPicker)) << "no set-up in use yet";
    EXPECT_FALSE(orv::makeSavedSetupsScreen());

    shell::ModelServices services;
    // The factory captures the fixture, so the model that holds it must not stay shared once the
    // test is over.
    services.makeCameraPackage
        = [this] { return std::static_pointer_cast<shell::CameraSetup>(orv::PackageSetup::create(m_package)); };
    auto model = shell::Model::create(services);
    shell::Model::setSharedInstance(model);
    model->loadCameraSettings();
    // Read after the model is shared and its camera settings are loaded; the package handed back
    // must be the very object the factory wrapped, not a copy.
    auto standard = orv::PickerServices::standard();
    EXPECT_EQ(standard.package, m_package);
    EXPECT_TRUE(standard.reference && standard.user && standard.widestAngleWeCanShow && standard.close);
    auto picker = orv::makeCameraPicker(orv::NewCameraStage::lensPicker);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->modalPresentationStyle(), ui::ModalPresentationStyle::fullScreen);
    EXPECT_TRUE(orv::makeSavedSetupsScreen());

    // A choice made through the program's set-up reaches every screen that reads it.
    auto settings = orv::PickCameraSettings::create({ standard.package, m_reference, m_user, [] { return 18.0; }, {} });
    settings->setSelectedCamera(m_reference->fetchCameraWith("67ea126f-97d4-58aa-b60b-6eddc0c22ba8"));
    EXPECT_EQ(orv::currentCameraPackage()->currentCamera()->uuid, "67ea126f-97d4-58aa-b60b-6eddc0c22ba8");
    // The shared instance is global and would otherwise carry this test's package into later
    // tests.
    shell::Model::setSharedInstance(nullptr);
}

}
