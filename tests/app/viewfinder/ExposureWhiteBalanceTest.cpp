/*
 * Runs the exposure and white balance code against a synthetic camera, with an adopter whose hooks
 * do nothing or only count. The tests store values in GlobalSettingsiCloud, call a method on the
 * adopter, then read the result back from the camera, the settings and the hook counters. Some
 * hook calls arrive through the run loop, so a test has to advance the loop before it counts them.
 * The settings are reached through static accessors and not through the fixture, so tests put back
 * what they changed.
 */
#include "app/viewfinder/ExposureWhiteBalanceProtocol.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceDiscovery.h"
#include "tests/app/capture/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using shell::GlobalSettingsiCloud;

// An adopter over one synthetic camera, or none, counting its hooks.
class Adopter final : public orv::ExposureWhiteBalanceProtocol, public std::enable_shared_from_this<Adopter> {
public:
    std::shared_ptr<media::CaptureDevice> device;
    int whiteBalanceUpdates { 0 };
    int overlayUpdates { 0 };

    std::shared_ptr<media::CaptureDevice> videoDevice() const override { return device; }
    void updateWhiteBalance() override { ++whiteBalanceUpdates; }
    void updateOverlays() override { ++overlayUpdates; }
    void didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>&) override { }
    void createPreRoll(const std::shared_ptr<orv::PhotoMetadata>&) override { }
    void addSpinner() override { }
    void stopSpinner() override { }

protected:
    // shared_from_this() throws unless a shared_ptr already owns the object, so an adopter has to
    // be made with make_shared, as the fixture does.
    std::shared_ptr<ExposureWhiteBalanceProtocol> keepAlive() override { return shared_from_this(); }
};

class ExposureWhiteBalanceTest : public ::testing::Test {
protected:
    ExposureWhiteBalanceTest()
    {
        // The lookup stands in the constructor's body because the members, the synthetic devices
        // among them, are built before the body runs.
        adopter->device = media::CaptureDeviceDiscovery::defaultDevice(
            media::DeviceType::builtInWideAngleCamera, media::MediaType::video, media::DevicePosition::back);
    }
    ~ExposureWhiteBalanceTest() override
    {
        // This runs before the members are destroyed, so the setting is written while the
        // temporary home still exists.
        GlobalSettingsiCloud::currentExposureSettings().set(shell::ExposureSettings::auto_Exposure);
    }

    // Members are destroyed in reverse order: the adopter lets go of its camera before the
    // devices, the loop and the home disappear.
    test::TempHome home;
    test::ManualRunLoop loop;
    test::SyntheticDevices devices;
    std::shared_ptr<Adopter> adopter = std::make_shared<Adopter>();
};

void expectGains(const media::WhiteBalanceGains& actual, const media::WhiteBalanceGains& expected)
{
    EXPECT_NEAR(actual.redGain, expected.redGain, 1e-6);
    EXPECT_NEAR(actual.greenGain, expected.greenGain, 1e-6);
    EXPECT_NEAR(actual.blueGain, expected.blueGain, 1e-6);
}

TEST_F(ExposureWhiteBalanceTest, TintsAndGainsStayInRange)
{
    struct Case {
        float amount;
        float tint;
    };
    // The tint runs evenly from -150 to 150: 0.25 gives -150 + 0.25 * 300 = -75. Amounts outside 0
    // to 1 are held at the ends, so -1 gives -150 and 2 gives 150.
    for (auto c : std::vector<Case> { { -1, -150 }, { 0, -150 }, { 0.25, -75 }, { 0.5, 0 }, { 1, 150 }, { 2, 150 } }) {
        SCOPED_TRACE(c.amount);
        EXPECT_FLOAT_EQ(adopter->tintforAmount(c.amount), c.tint);
    }
    ASSERT_TRUE(adopter->device);
    // The expected blue gain below is written for a maximum of 4, so another maximum ends the test
    // here.
    ASSERT_EQ(adopter->device->maxWhiteBalanceGain(), 4);
    // Each gain is held between 1 and the maximum by itself: 0.5 rises to 1, 1.2 stays, 9 drops to
    // 4.
    expectGains(adopter->normalizedGains({ 0.5, 1.2, 9.0 }), { 1.0, 1.2, 4.0 });
}

TEST_F(ExposureWhiteBalanceTest, TheWheelPositionSpreadsOverTheDevicesBiasRange)
{
    auto& device = *adopter->device;
    struct Case {
        shell::ExposureSettings settings;
        float position;
        double bias;
        media::ExposureMode mode;
    };
    using shell::ExposureSettings;
    // The middle of the wheel is no bias: 0.25 gives (0.25 - 0.5) * 16 = -4 on a range of -8 to 8.
    // The automatic row follows the one that left the bias at 8, so it also shows that the bias
    // returns to 0 and the wheel is ignored.
    for (auto c : std::vector<Case> {
             { ExposureSettings::simple_Exposure, 0, -8, media::ExposureMode::locked },
             { ExposureSettings::simple_Exposure, 0.25, -4, media::ExposureMode::locked },
             { ExposureSettings::simple_Exposure, 0.5, 0, media::ExposureMode::locked },
             { ExposureSettings::simple_Exposure, 1, 8, media::ExposureMode::locked },
             { ExposureSettings::auto_Exposure, 1, 0, media::ExposureMode::continuousAutoExposure },
         }) {
        SCOPED_TRACE(c.position);
        GlobalSettingsiCloud::currentExposureSettings().set(c.settings);
        GlobalSettingsiCloud::savedSliderValueForExposure().set(c.position);
        // The call takes no arguments and works from the stored settings, so both must be set
        // first.
        adopter->updateExposureSettings();
        EXPECT_DOUBLE_EQ(device.exposureTargetBias(), c.bias);
        EXPECT_EQ(device.exposureMode(), c.mode);
        EXPECT_FALSE(device.isLockedForConfiguration()) << "the lock is released after each change";
    }
}

TEST_F(ExposureWhiteBalanceTest, ManualWhiteBalanceLocksAtTheStoredLightAndAutomaticLetsGo)
{
    auto& device = *adopter->device;
    GlobalSettingsiCloud::whiteBalance().set(5600);
    GlobalSettingsiCloud::tint().set(0);
    adopter->manualWhiteBalance(true);
    EXPECT_EQ(adopter->whiteBalanceUpdates, 1);
    adopter->resetWBAndTint();
    EXPECT_EQ(device.whiteBalanceMode(), media::WhiteBalanceMode::locked);
    expectGains(
        device.deviceWhiteBalanceGains(), adopter->normalizedGains(device.deviceWhiteBalanceGainsFor({ 5600, 0 })));
    // The second hook call is delayed, and it is counted only once the loop's clock has moved on.
    loop.advance(0.4);
    EXPECT_EQ(adopter->whiteBalanceUpdates, 2) << "the hook runs again after the light was set";

    adopter->setWB(3200);
    // The camera holds gains, not a temperature, so the light is computed back from them and
    // compared with a tolerance.
    auto light = device.temperatureAndTintValues(device.deviceWhiteBalanceGains());
    EXPECT_NEAR(light.temperature, 3200, 1);
    EXPECT_NEAR(light.tint, 0, 0.5) << "a new temperature keeps the tint";
    adopter->setTint(-20);
    light = device.temperatureAndTintValues(device.deviceWhiteBalanceGains());
    EXPECT_NEAR(light.temperature, 3200, 1);
    EXPECT_NEAR(light.tint, -20, 0.5);

    adopter->manualWhiteBalance(false);
    EXPECT_EQ(device.whiteBalanceMode(), media::WhiteBalanceMode::continuousAutoWhiteBalance);
    EXPECT_FALSE(GlobalSettingsiCloud::manualWhiteBalance().get());
}

TEST_F(ExposureWhiteBalanceTest, WithoutACameraOnlyTheSettingsAndTheOverlaysChange)
{
    // videoDevice() now returns null, and each call below has to cope with that.
    adopter->device.reset();
    adopter->manualWhiteBalance(true);
    EXPECT_TRUE(GlobalSettingsiCloud::manualWhiteBalance().get());
    EXPECT_EQ(adopter->whiteBalanceUpdates, 1);
    adopter->setWB(3200);
    adopter->resetWBAndTint();
    adopter->configureCamera();
    EXPECT_EQ(adopter->overlayUpdates, 1);
    loop.advance(0.4);
    // With a camera the count reaches 2 after the same wait; here the delayed call never comes.
    EXPECT_EQ(adopter->whiteBalanceUpdates, 1) << "nothing reached a device";
    // The fixture's destructor resets only the exposure setting, so this one is put back here.
    GlobalSettingsiCloud::manualWhiteBalance().set(false);
}

}
