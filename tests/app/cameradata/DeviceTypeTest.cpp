/*
 * Checks how the horizontal angles of a device's cameras are chosen, stored, refreshed and turned
 * into widths. Each test sets up a temporary home and a device profile first, because creating the
 * device type reads the profile and the stored defaults at once and may write back. Stored angles
 * count only if the recorded model name matches the device; otherwise the table or the camera's
 * report fills them. Results are checked both on the object and in the defaults, since the next
 * launch starts from the latter.
 */
#include "app/cameradata/DeviceType.h"

#include "app/shell/GlobalSettings.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using orv::DeviceType;
using shell::CameraType;
using shell::GlobalSettings;

// A missing value reads as -1, which tells "never written" from a stored 0 for a camera the device
// lacks.
double stored(const char* key)
{
    return pf::UserDefaults::standard()->real(key).value_or(-1);
}

// Writes to the defaults directly, the way an earlier launch would have left them, without going
// through the device type.
void store(const char* key, double value)
{
    pf::UserDefaults::standard()->set(key, pf::PropertyList(value));
}

// A phone of our own whose cameras report the given wide and ultra-wide angles.
pf::DeviceProfile phoneReporting(double wide, double ultraWide)
{
    // Starts from a complete built-in profile and replaces what the tests depend on. It has no
    // telephoto camera, so questions about one must get the answer for an unknown angle.
    auto profile = pf::DeviceProfile::builtInDesktop();
    profile.modelIdentifier = "iPhone17,1";
    profile.modelName = "iPhone 16 Pro";
    profile.screenWidth = 402;
    profile.screenHeight = 874;
    profile.idiom = pf::DeviceIdiom::phone;
    profile.backCameras = { pf::BackCamera::wide, pf::BackCamera::ultraWide };
    profile.cameraFieldsOfView = { { pf::BackCamera::wide, wide }, { pf::BackCamera::ultraWide, ultraWide } };
    return profile;
}

TEST(DeviceTypeTest, FirstLaunchFillsFromTheTableSavesAndRecordsTheModel)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone("iPhone8,1"); // iPhone 6s: the table says 60, the camera reports 58.
    auto device = DeviceType::create();
    EXPECT_EQ(device->iphoneHAngle(), 60) << "the table wins over the camera's report";
    EXPECT_EQ(device->telephotoHAngle(), 0) << "no telephoto camera";
    EXPECT_EQ(device->superWideAngleHAngle(), 0);
    EXPECT_EQ(device->iphoneCameraType(), CameraType::wideAngle);
    EXPECT_EQ(stored("iphoneHAngle"), 60);
    EXPECT_EQ(stored("telephotoHAngle"), 0);
    EXPECT_EQ(GlobalSettings::deviceDescription().get(), "iPhone 6s");
    EXPECT_FALSE(device->isCustom(CameraType::telephoto));
}

TEST(DeviceTypeTest, AStoredAngleOfTheSameModelSurvivesStartUp)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone("iPhone8,1");
    // The recorded name must be the one of the current model. With a different name the stored
    // 61.2 would be replaced, as the next test shows.
    GlobalSettings::deviceDescription().set("iPhone 6s");
    store("iphoneHAngle", 61.2);
    EXPECT_EQ(DeviceType::create()->iphoneHAngle(), 61.2);
}

TEST(DeviceTypeTest, AnglesStoredForAnotherModelAreReplaced)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone("iPhone8,1");
    GlobalSettings::deviceDescription().set("iPhone 8");
    store("iphoneHAngle", 61.2);
    auto device = DeviceType::create();
    EXPECT_EQ(device->iphoneHAngle(), 60);
    EXPECT_EQ(stored("iphoneHAngle"), 60);
    // The new name is recorded along with the new angle; otherwise the angles would be replaced
    // again at the next launch.
    EXPECT_EQ(GlobalSettings::deviceDescription().get(), "iPhone 6s");
}

TEST(DeviceTypeTest, TheFourteenProWideReportIsCorrectedAndTheOthersKept)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone("iPhone15,3"); // Its wide camera reports 48.3.
    // Only the wide report is replaced, 48.3 by 70.47. The telephoto's 26.3 passes through
    // unchanged.
    EXPECT_EQ(orv::reportedFieldOfViews(CameraType::wideAngle), 70.47);
    EXPECT_EQ(orv::reportedFieldOfViews(CameraType::telephoto), 26.3);
    auto device = DeviceType::create();
    EXPECT_EQ(device->iphoneHAngle(), 70.47);
    EXPECT_EQ(device->telephotoHAngle(), 26.3);
    EXPECT_EQ(device->superWideAngleHAngle(), 106.7);
    EXPECT_EQ(device->iphoneCameraType(), CameraType::superWideAngle);
    // The widest angle is the super-wide camera's 106.7, not the wide camera's 70.47.
    EXPECT_EQ(device->widestDeviceAngle(), 106.7);
}

TEST(DeviceTypeTest, TheSimulatorFillsSavesAndRecordsNothing)
{
    test::TempHome home;
    pf::ScopedDeviceProfile simulator("simulator-iPhone15,2");
    auto device = DeviceType::create();
    EXPECT_FALSE(device->isSafe());
    EXPECT_EQ(device->iphoneHAngle(), 0);
    EXPECT_FALSE(device->appropriateHAngle(CameraType::wideAngle)) << "an unknown angle never reaches the lens scale";
    // Looks for the keys themselves: a stored 0 or an empty name would also count as having
    // recorded something.
    EXPECT_FALSE(pf::UserDefaults::standard()->contains("iphoneHAngle"));
    EXPECT_FALSE(pf::UserDefaults::standard()->contains("deviceDescription"));
}

TEST(DeviceTypeTest, CustomAnglesCompareAtTwoDecimals)
{
    test::TempHome home;
    // The comparison goes by the angles as written with two decimals, so the locale is fixed for
    // the test.
    pf::ScopedEnvironment english("en_US", "UTC");
    pf::ScopedDeviceProfile phone(phoneReporting(61.64, 100));
    auto device = DeviceType::create();
    struct Case {
        double angle;
        bool custom;
        const char* why;
    };
    // 61.644 differs from the report of 61.64 but rounds to the same two decimals, so it is not
    // custom. 61.65 differs in the second decimal and is.
    const Case cases[] = {
        { 61.644, false, "both write 61.64" },
        { 61.65, true, "61.65 against 61.64" },
        { 61.64, false, "the report itself" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        device->setIphoneHAngle(c.angle);
        EXPECT_EQ(device->isCustom(CameraType::wideAngle), c.custom);
    }
    EXPECT_FALSE(device->isCustom(CameraType::telephoto)) << "no telephoto camera";
}

TEST(DeviceTypeTest, RefreshingTakesTheReportsUnlessTheWideAngleIsOverridden)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone(phoneReporting(69.4, 106.7));
    auto device = DeviceType::create();
    device->setIphoneHAngle(63);
    device->setSuperWideAngleHAngle(100);
    // The override protects the wide angle only: 63 stays, while the super-wide angle goes from
    // 100 back to its report of 106.7.
    GlobalSettings::overrideAutomaticFOV().set(true);
    device->updateFOVs();
    EXPECT_EQ(device->iphoneHAngle(), 63) << "overridden";
    EXPECT_EQ(device->superWideAngleHAngle(), 106.7);
    GlobalSettings::overrideAutomaticFOV().set(false);
    device->updateFOVs();
    EXPECT_EQ(device->iphoneHAngle(), 69.4);
    EXPECT_EQ(stored("iphoneHAngle"), 69.4);
}

TEST(DeviceTypeTest, WidthsAndHeightsAtTheFixedDistance)
{
    test::TempHome home;
    pf::ScopedDeviceProfile phone(phoneReporting(90, 100));
    auto device = DeviceType::create();
    // The width without an argument uses the current camera type, so the wide camera is chosen
    // explicitly; this profile also has an ultra-wide one.
    device->setIphoneCameraType(CameraType::wideAngle);
    // Half of 90 degrees has a tangent of 1, so the width is twice the distance: 2000 for a
    // distance of 1000. The height is that width divided by 1.3333.
    EXPECT_NEAR(device->horizontalWidthAtFixedDistance(), 2000, 1e-9);
    EXPECT_NEAR(device->verticalHeightAtFixedDistance(CameraType::wideAngle), 2000 / 1.3333, 1e-9);
    EXPECT_EQ(device->horizontalWidthAtFixedDistance(CameraType::telephoto), 0) << "an unknown angle has no width";
}

}
