#pragma once
// ExposureWhiteBalanceProtocol: the one road by which exposure, white balance, tint and focus reach the camera.

#include "platform/media/CaptureDeviceFormat.h"

#include <functional>
#include <memory>

namespace media {
class CaptureDevice;
}

namespace orv {

class PhotoMetadata;

/// Keeps no state: the synced settings are its memory, written by the caller before the device is changed, so the
/// device can always be brought back from them. Every device change runs inside its own configuration lock; without
/// a device the changes are skipped. Main thread only.
class ExposureWhiteBalanceProtocol {
public:
    virtual ~ExposureWhiteBalanceProtocol() = default;

    // What the adopter supplies.
    /// The camera device in use; none without a camera.
    virtual std::shared_ptr<media::CaptureDevice> videoDevice() const = 0;
    /// Run after every white-balance change.
    virtual void updateWhiteBalance() = 0;
    virtual void updateOverlays() = 0;
    virtual void didSetVideoDeviceAndInput(const std::shared_ptr<media::CaptureDevice>&) = 0;
    virtual void createPreRoll(const std::shared_ptr<PhotoMetadata>&) = 0;
    virtual void addSpinner() = 0;
    virtual void stopSpinner() = 0;

    // Defaults.
    virtual void changeWhiteBalanceMode(media::WhiteBalanceMode);
    /// Locks the white balance at the gains, brought into what the device takes.
    virtual void setWhiteBalanceGains(media::WhiteBalanceGains);
    /// Each gain raised to at least 1 and lowered to at most the device's maximum.
    virtual media::WhiteBalanceGains normalizedGains(media::WhiteBalanceGains) const;
    /// A new temperature in kelvin; the device keeps its tint.
    virtual void setWB(float temperature);
    /// An amount from 0 to 1 as a tint from -150 to 150.
    virtual float tintforAmount(float amount) const;
    /// A new tint; the device keeps its temperature.
    virtual void setTint(float tint);
    virtual void setTint(float tint, float temperature);
    /// Stores the choice and freezes the device's gains, or returns it to continuous automatic white balance.
    virtual void manualWhiteBalance(bool on);
    /// The stored exposure mode and bias on the device, and its title in the live shot settings.
    virtual void updateExposureSettings();
    /// Locks the focus at a lens position from 0 to 1.
    virtual void setFocus(float position);
    virtual bool isSafe() const;
    /// Runs the change under the device's configuration lock; without a device, or when the lock is refused
    /// ("Error" is printed), the change is dropped.
    virtual void lockConfig(const std::function<void(media::CaptureDevice&)>& change);
    /// The stored focus, white balance and exposure on the device, the exposure once more 0.4 s later.
    virtual void configureCamera();

    /// With manual white balance, the stored temperature and tint on the device; nothing otherwise.
    void resetWBAndTint();

protected:
    /// What the deferred steps hold on to until they have run.
    virtual std::shared_ptr<ExposureWhiteBalanceProtocol> keepAlive() = 0;
};

}
