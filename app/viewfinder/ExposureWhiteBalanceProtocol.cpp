/*
 * Turns stored settings and new values into changes on the capture device. Each change goes
 * through lockConfig(), which takes the device's configuration lock, runs the change and releases
 * the lock before returning. Temperature and tint are converted together to channel gains, which
 * are limited to the device's range and set as a locked white balance; to change one of the two,
 * the other is first read back from the gains in force. Some follow-up steps run 0.4 s later,
 * through a shared pointer that keeps the object alive.
 */
#include "app/viewfinder/ExposureWhiteBalanceProtocol.h"

#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/core/Console.h"
#include "platform/media/CaptureDevice.h"

#include <algorithm>

namespace orv {

using shell::GlobalSettingsiCloud;

bool ExposureWhiteBalanceProtocol::isSafe() const
{
    return videoDevice() != nullptr;
}

void ExposureWhiteBalanceProtocol::lockConfig(const std::function<void(media::CaptureDevice&)>& change)
{
    if (!isSafe())
        return;
    auto device = videoDevice();
    if (auto locked = device->lockForConfiguration(); locked.isError()) {
        pf::console("Error " + locked.error().message);
        return;
    }
    // The change runs before this method returns, so a closure may capture this. An early return
    // inside it leaves only the closure, and the unlock below still runs.
    change(*device);
    device->unlockForConfiguration();
}

void ExposureWhiteBalanceProtocol::changeWhiteBalanceMode(media::WhiteBalanceMode mode)
{
    lockConfig([mode](media::CaptureDevice& device) {
        if (device.isWhiteBalanceModeSupported(mode))
            device.setWhiteBalanceMode(mode);
    });
}

media::WhiteBalanceGains ExposureWhiteBalanceProtocol::normalizedGains(media::WhiteBalanceGains gains) const
{
    auto device = videoDevice();
    // Without a device the maximum is 1, so every gain becomes 1. With a maximum of 4, gains of
    // 0.8, 2.5 and 5 become 1, 2.5 and 4.
    double maximum = device ? device->maxWhiteBalanceGain() : 1;
    auto clamp = [maximum](double gain) { return std::min(std::max(gain, 1.0), maximum); };
    return { clamp(gains.redGain), clamp(gains.greenGain), clamp(gains.blueGain) };
}

void ExposureWhiteBalanceProtocol::setWhiteBalanceGains(media::WhiteBalanceGains gains)
{
    lockConfig(
        [this, gains](media::CaptureDevice& device) { device.setWhiteBalanceModeLocked(normalizedGains(gains)); });
}

void ExposureWhiteBalanceProtocol::setTint(float tint, float temperature)
{
    if (!isSafe())
        return;
    setWhiteBalanceGains(videoDevice()->deviceWhiteBalanceGainsFor({ temperature, tint }));
    auto self = keepAlive();
    delay(0.4, [self] { self->updateWhiteBalance(); });
}

void ExposureWhiteBalanceProtocol::setWB(float temperature)
{
    if (!isSafe())
        return;
    auto device = videoDevice();
    auto current = device->deviceWhiteBalanceGains();
    double maximum = device->maxWhiteBalanceGain();
    // The gains in force are brought into 1 to maximum before the tint is derived from them; that
    // tint then goes with the new temperature into the two-argument setTint().
    auto clamp = [maximum](double gain) { return std::min(std::max(gain, 1.0), maximum); };
    auto now = device->temperatureAndTintValues(
        { clamp(current.redGain), clamp(current.greenGain), clamp(current.blueGain) });
    setTint(float(now.tint), temperature);
}

void ExposureWhiteBalanceProtocol::setTint(float tint)
{
    if (!isSafe())
        return;
    auto device = videoDevice();
    auto now = device->temperatureAndTintValues(device->deviceWhiteBalanceGains());
    setTint(tint, float(now.temperature));
}

float ExposureWhiteBalanceProtocol::tintforAmount(float amount) const
{
    // An amount of 0.75 gives 300 * 0.75 - 150 = 75; 1.2 would give 210 and is held at 150.
    return std::clamp(300 * amount - 150, -150.0f, 150.0f);
}

void ExposureWhiteBalanceProtocol::manualWhiteBalance(bool on)
{
    // The setting is written first because the mode below is chosen from the stored value, not
    // from the argument.
    GlobalSettingsiCloud::manualWhiteBalance().set(on);
    changeWhiteBalanceMode(GlobalSettingsiCloud::manualWhiteBalance().get()
            ? media::WhiteBalanceMode::locked
            : media::WhiteBalanceMode::continuousAutoWhiteBalance);
    updateWhiteBalance();
}

void ExposureWhiteBalanceProtocol::resetWBAndTint()
{
    if (GlobalSettingsiCloud::manualWhiteBalance().get())
        setTint(GlobalSettingsiCloud::tint().get(), GlobalSettingsiCloud::whiteBalance().get());
}

void ExposureWhiteBalanceProtocol::updateExposureSettings()
{
    auto settings = GlobalSettingsiCloud::currentExposureSettings().get();
    // The title goes into the current metadata outside the lock, so it is recorded even when no
    // device takes the change.
    if (auto gallery = GalleryHandler::fromModel())
        if (auto current = gallery->currentMetaData())
            current->setValue("exposure", shell::title(settings));
    float position = GlobalSettingsiCloud::savedSliderValueForExposure().get();
    lockConfig([settings, position](media::CaptureDevice& device) {
        if (settings == shell::ExposureSettings::auto_Exposure) {
            device.setExposureMode(media::ExposureMode::continuousAutoExposure);
            device.setExposureTargetBias(0);
            return;
        }
        device.setExposureMode(media::ExposureMode::locked);
        double low = device.minExposureTargetBias(), high = device.maxExposureTargetBias();
        // With a bias range of -8 to 8, a stored position of 0.75 gives -8 + 16 * 0.75 = 4; the
        // clamp holds positions outside 0 to 1 at the nearest end.
        device.setExposureTargetBias(std::clamp(low + (high - low) * position, low, high));
    });
}

void ExposureWhiteBalanceProtocol::setFocus(float position)
{
    auto device = videoDevice();
    // Support is checked before the lock is taken, so a device that cannot lock its focus is left
    // untouched.
    if (!device || !device->isFocusModeSupported(media::FocusMode::locked))
        return;
    lockConfig([position](media::CaptureDevice& d) { d.setFocusModeLocked(position); });
}

void ExposureWhiteBalanceProtocol::configureCamera()
{
    if (isSafe()) {
        setFocus(GlobalSettingsiCloud::focus().get());
        manualWhiteBalance(GlobalSettingsiCloud::manualWhiteBalance().get());
        updateExposureSettings();
    }
    // This part runs without a device too. The second exposure pass asks for videoDevice() afresh,
    // so it reaches whichever device is in use by then.
    auto self = keepAlive();
    delay(0.4, [self] { self->updateExposureSettings(); });
    updateOverlays();
}

}
