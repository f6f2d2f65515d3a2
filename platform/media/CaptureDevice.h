#pragma once
// CaptureDevice: a camera or microphone with its formats and the exposure, focus, white-balance and zoom controls.

#include "platform/core/Mutex.h"
#include "platform/core/Result.h"
#include "platform/media/CaptureDeviceFormat.h"
#include "platform/media/SampleBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gfx {
class PixelBuffer;
}

namespace media {

class CameraControls;
struct ControlRegion;

/// Controls change only between lockForConfiguration() and unlockForConfiguration(); a setter called without the
/// lock is ignored. Observers are called on the thread that changed the value, outside the device's lock.
/// Thread-safe.
class CaptureDevice : public std::enable_shared_from_this<CaptureDevice> {
public:
    using Observer = std::function<void()>;

    virtual ~CaptureDevice();
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    const std::string& uniqueID() const { return m_uniqueID; }
    const std::string& localizedName() const { return m_localizedName; }
    DeviceType deviceType() const { return m_deviceType; }
    DevicePosition position() const { return m_position; }
    MediaType mediaType() const { return m_deviceType == DeviceType::microphone ? MediaType::audio : MediaType::video; }

    // Formats.
    const std::vector<DeviceFormat>& formats() const { return m_formats; }
    DeviceFormat activeFormat() const;
    void setActiveFormat(const DeviceFormat&);
    /// Seconds a frame; 0 leaves the device at its own rate.
    double activeMinFrameDuration() const;
    double activeMaxFrameDuration() const;
    void setActiveMinFrameDuration(double seconds);
    void setActiveMaxFrameDuration(double seconds);

    // Configuration.
    pf::Result<void> lockForConfiguration();
    void unlockForConfiguration();
    bool isLockedForConfiguration() const;

    // Exposure.
    bool isExposureModeSupported(ExposureMode) const;
    ExposureMode exposureMode() const;
    void setExposureMode(ExposureMode);
    /// Whether the automatic exposure meters around a point it is given (a V4L2 camera whose region of interest
    /// serves its exposure); one that does not meters the whole picture.
    bool isExposurePointOfInterestSupported() const { return hardwareHasExposureRegion(); }
    /// In fractions of the picture, (0.5, 0.5) the centre; clamped to the picture. A camera that meters regions
    /// meters the square around it from then on; for others only the point is kept.
    void setExposurePointOfInterest(double x, double y);
    std::array<double, 2> exposurePointOfInterest() const;
    double minExposureTargetBias() const { return -8; }
    double maxExposureTargetBias() const { return 8; }
    /// Stops; clamped to the device's range.
    double exposureTargetBias() const;
    void setExposureTargetBias(double stops);
    /// Stops between the metered exposure and the target.
    double exposureTargetOffset() const;
    double exposureDuration() const;
    double iso() const;
    double minISO() const { return 25; }
    double maxISO() const { return 3200; }
    double minExposureDuration() const { return 1.0 / 8000; }
    double maxExposureDuration() const { return 1.0 / 3; }
    /// Custom exposure; both clamped to the device's ranges.
    void setExposureModeCustom(double durationSeconds, double iso);

    // Focus.
    /// Whether the camera focuses on a point it is given (the synthetic camera, a V4L2 camera with a focus-area
    /// control); one that does not focuses on the whole picture.
    virtual bool isFocusPointOfInterestSupported() const;
    /// In fractions of the picture, (0.5, 0.5) the centre; clamped to the picture. Takes effect at the next
    /// auto-focus run.
    void setFocusPointOfInterest(double x, double y);
    std::array<double, 2> focusPointOfInterest() const;
    bool isFocusModeSupported(FocusMode) const;
    FocusMode focusMode() const;
    void setFocusMode(FocusMode);
    /// 0 nearest to 1 farthest.
    double lensPosition() const;
    void setFocusModeLocked(double lensPosition);
    AutoFocusRangeRestriction autoFocusRangeRestriction() const;
    void setAutoFocusRangeRestriction(AutoFocusRangeRestriction);
    bool isLowLightBoostSupported() const { return mediaType() == MediaType::video; }
    void setAutomaticallyEnablesLowLightBoostWhenAvailable(bool);
    void setAutomaticallyAdjustsVideoHDREnabled(bool);

    // White balance.
    bool isWhiteBalanceModeSupported(WhiteBalanceMode) const;
    WhiteBalanceMode whiteBalanceMode() const;
    void setWhiteBalanceMode(WhiteBalanceMode);
    WhiteBalanceGains deviceWhiteBalanceGains() const;
    double maxWhiteBalanceGain() const { return 4; }
    /// Locks the gains, each clamped to 1…maxWhiteBalanceGain().
    void setWhiteBalanceModeLocked(WhiteBalanceGains);
    TemperatureAndTint temperatureAndTintValues(WhiteBalanceGains) const;
    /// The gains that render the given light neutral, the smallest of them 1.
    WhiteBalanceGains deviceWhiteBalanceGainsFor(TemperatureAndTint) const;

    // Zoom.
    double videoZoomFactor() const;
    /// Clamped to 1…the active format's maximum.
    void setVideoZoomFactor(double);

    // The camera's own controls.
    /// Which of exposure, white balance, focus and zoom this camera lacks and has done on its pictures instead,
    /// by name ("exposure", "white balance", "focus", "zoom"). Empty for the stand-in cameras (synthetic or a
    /// file), which are simulations through and through, and for a camera that has all four.
    std::vector<std::string> simulatedControls() const;

    // Reports.
    int addObserver(DeviceKey, Observer);
    void removeObserver(int token);
    /// Observations registered and not yet removed.
    int observerCount() const;

    // Pictures.
    /// The next video frame at the active format's size, made for presentation time `seconds`; null when the
    /// device delivers nothing (a file at its end, a camera that went away). Called from one thread at a time.
    /// The first frame of a session's run is shown while the next is being made: a device may make it at less cost
    /// where the next has the picture in full (the synthetic camera's defocus blur).
    std::shared_ptr<const gfx::PixelBuffer> nextVideoFrame(double seconds, FrameUse = FrameUse::any);
    /// A still at the given size (the largest photo size when empty).
    pf::Result<std::shared_ptr<const gfx::PixelBuffer>> captureStill(Dimensions, double seconds);

protected:
    CaptureDevice(std::string uniqueID, std::string name, DeviceType, DevicePosition, std::vector<DeviceFormat>);

    /// What a picture of the device looks like with the controls as they are.
    struct PictureState {
        double exposureGain { 1 }; // Linear light multiplier against the metered exposure.
        WhiteBalanceGains gainsOverNeutral; // Device gains over those that render the scene neutral.
        double defocus { 0 }; // 0 sharp to 1 fully out of focus.
        double zoom { 1 };
        FrameUse use { FrameUse::any }; // What the video frame is made for.
    };
    virtual std::shared_ptr<const gfx::PixelBuffer> renderFrame(
        double seconds, int width, int height, const PictureState&)
        = 0;
    /// Byte tables for red, green and blue that apply the state's exposure and white balance to linear light.
    using ToneTables = std::array<std::array<std::uint8_t, 256>, 3>;
    static ToneTables toneTables(const PictureState&);
    /// Whether the state leaves pictures as they are.
    static bool isNeutral(const PictureState&);
    /// A separable box blur of the given radius, in place.
    static void blur(gfx::PixelBuffer&, int radius);
    /// Pixels [left, right) × [top, bottom) of a picture.
    struct Area {
        int left { 0 }, top { 0 }, right { 0 }, bottom { 0 };
        bool empty() const { return left >= right || top >= bottom; }
        bool overlaps(const Area& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
        /// The area reaching `by` further each way, as far as a picture of the size reaches.
        Area grown(int by, int width, int height) const
        {
            return { std::max(left - by, 0), std::max(top - by, 0), std::min(right + by, width),
                std::min(bottom + by, height) };
        }
        /// The least area holding both.
        Area joined(const Area& o) const
        {
            return { std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom) };
        }
        bool operator==(const Area&) const = default;
    };
    /// The same blur, written for `area` of the BGRA buffer only (the rest left as it is), read from `source`: the
    /// unblurred picture's pixels over `sourceArea`, row by row `sourceStride` pixels apart, starting at its top left.
    /// `sourceArea` covers `area` grown by the radius, as far as the picture reaches; the source may be the buffer
    /// itself. A radius above `maxBlurRadius` blurs as that one.
    static constexpr int maxBlurRadius = 32767;
    static void blurArea(const std::uint32_t* source, std::ptrdiff_t sourceStride, Area sourceArea, gfx::PixelBuffer&,
        Area area, int radius);
    /// The state's zoom and defocus done on a BGRA picture: the centre enlarged, then blurred. The same buffer when
    /// neither applies or the picture is not BGRA.
    static std::shared_ptr<gfx::PixelBuffer> zoomAndDefocus(std::shared_ptr<gfx::PixelBuffer>, const PictureState&);
    /// Hands exposure, white balance, focus and zoom to the camera's own controls where it has them; called once,
    /// before the device is shared. What the controls lack stays simulated on the picture.
    void setHardwareControls(std::shared_ptr<CameraControls>);
    /// Whether the camera's own automatic focus takes a region to look at.
    bool hardwareHasFocusRegion() const;
    /// Whether the camera's own automatic exposure takes a region to meter.
    bool hardwareHasExposureRegion() const;
    /// The light the scene is lit by, for the automatic white balance.
    virtual TemperatureAndTint sceneLight() const { return { 5600, 0 }; }
    /// Which lens position the scene is sharp at, at a point of the picture in fractions.
    virtual double sceneFocusPosition(double /*x*/, double /*y*/) const { return 0.5; }

private:
    PictureState pictureState(); // Steps the automatic controls towards their aims.
    /// A square a quarter of the picture's shorter side around a point in fractions, kept inside the picture; none
    /// before the device has formats.
    std::optional<ControlRegion> regionAround(const double point[2]) const ORV_REQUIRES(m_mutex);
    void notify(DeviceKey);

    void hardwareSet(int control, int value) ORV_REQUIRES(m_mutex); // Control is a CameraControl.
    bool hardwareHas(int control) const;

    std::shared_ptr<CameraControls> m_hardware; // Set before the device is shared, never changed after.
    std::string m_uniqueID;
    std::string m_localizedName;
    DeviceType m_deviceType;
    DevicePosition m_position;
    std::vector<DeviceFormat> m_formats;

    mutable pf::Mutex m_mutex;
    std::size_t m_activeFormat ORV_GUARDED_BY(m_mutex) { 0 };
    double m_minFrameDuration ORV_GUARDED_BY(m_mutex) { 0 };
    double m_maxFrameDuration ORV_GUARDED_BY(m_mutex) { 0 };
    bool m_locked ORV_GUARDED_BY(m_mutex) { false };
    ExposureMode m_exposureMode ORV_GUARDED_BY(m_mutex) { ExposureMode::continuousAutoExposure };
    double m_bias ORV_GUARDED_BY(m_mutex) { 0 };
    double m_duration ORV_GUARDED_BY(m_mutex) { 1.0 / 60 };
    double m_iso ORV_GUARDED_BY(m_mutex) { 100 };
    double m_lockedExposure ORV_GUARDED_BY(
        m_mutex) { 1 }; // duration × iso at the moment the exposure was locked, over the metered value.
    double m_lockedBias ORV_GUARDED_BY(
        m_mutex) { 0 }; // the bias at that moment: a later bias acts on the locked exposure by the difference.
    double m_targetOffset ORV_GUARDED_BY(m_mutex) { 0 };
    FocusMode m_focusMode ORV_GUARDED_BY(m_mutex) { FocusMode::continuousAutoFocus };
    double m_lensPosition ORV_GUARDED_BY(m_mutex) { 1 };
    double m_focusPoint[2] ORV_GUARDED_BY(m_mutex) { 0.5, 0.5 };
    double m_exposurePoint[2] ORV_GUARDED_BY(m_mutex) { 0.5, 0.5 };
    AutoFocusRangeRestriction m_rangeRestriction ORV_GUARDED_BY(m_mutex) { AutoFocusRangeRestriction::none };
    WhiteBalanceMode m_whiteBalanceMode ORV_GUARDED_BY(m_mutex) { WhiteBalanceMode::continuousAutoWhiteBalance };
    WhiteBalanceGains m_gains ORV_GUARDED_BY(m_mutex);
    double m_zoom ORV_GUARDED_BY(m_mutex) { 1 };
    int m_nextToken ORV_GUARDED_BY(m_mutex) { 1 };
    std::map<int, std::pair<DeviceKey, Observer>> m_observers ORV_GUARDED_BY(m_mutex);
};

}
