// The controls every capture device shares, and how they shape its pictures.

#include "platform/media/CaptureDevice.h"

#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/CameraControls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace media {

namespace {

// The exposure (duration × ISO) the scene meters at: 1/60 s at ISO 100.
constexpr double meteredExposure = 100.0 / 60.0;
// How strongly the red and blue gains follow the colour temperature.
constexpr double temperaturePower = 1.2;

// std::clamp lets NaN through, so the setters pass caller values through this first. Infinity also
// becomes the fallback and not the nearest limit.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}

CaptureDevice::CaptureDevice(
    std::string uniqueID, std::string name, DeviceType type, DevicePosition position, std::vector<DeviceFormat> formats)
    : m_uniqueID(std::move(uniqueID))
    , m_localizedName(std::move(name))
    , m_deviceType(type)
    , m_position(position)
    , m_formats(std::move(formats))
{
    // The active format is kept as an index into m_formats, and the last one listed is active at
    // the start. With an empty list the index means nothing, so code that uses it checks for that
    // first.
    if (!m_formats.empty())
        m_activeFormat = m_formats.size() - 1;
    m_gains = deviceWhiteBalanceGainsFor({ 5600, 0 });
}

CaptureDevice::~CaptureDevice() = default;

DeviceFormat CaptureDevice::activeFormat() const
{
    pf::MutexLocker lock(m_mutex);
    return m_formats.empty() ? DeviceFormat {} : m_formats[m_activeFormat];
}

void CaptureDevice::setActiveFormat(const DeviceFormat& format)
{
    pf::MutexLocker lock(m_mutex);
    // The configuration lock is a plain flag, apart from m_mutex. Without it this setter, like the
    // others that test it, returns silently and changes nothing.
    if (!m_locked)
        return;
    auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end()) {
        m_activeFormat = std::size_t(found - m_formats.begin());
        // The new format may allow less zoom than the old one, and the stored factor must stay
        // within the active format's limit.
        m_zoom = std::min(m_zoom, found->videoMaxZoomFactor);
    }
}

double CaptureDevice::activeMinFrameDuration() const
{
    pf::MutexLocker lock(m_mutex);
    return m_minFrameDuration;
}

double CaptureDevice::activeMaxFrameDuration() const
{
    pf::MutexLocker lock(m_mutex);
    return m_maxFrameDuration;
}

void CaptureDevice::setActiveMinFrameDuration(double seconds)
{
    pf::MutexLocker lock(m_mutex);
    // Zero is accepted; a negative, infinite or NaN duration leaves the old one in place.
    if (m_locked && std::isfinite(seconds) && seconds >= 0)
        m_minFrameDuration = seconds;
}

void CaptureDevice::setActiveMaxFrameDuration(double seconds)
{
    pf::MutexLocker lock(m_mutex);
    if (m_locked && std::isfinite(seconds) && seconds >= 0)
        m_maxFrameDuration = seconds;
}

pf::Result<void> CaptureDevice::lockForConfiguration()
{
    pf::MutexLocker lock(m_mutex);
    // A second caller fails at once and does not wait. The flag records no owner, so
    // unlockForConfiguration releases it whoever calls.
    if (m_locked)
        return pf::Error { pf::ErrorCode::unavailable, "the device is already locked for configuration" };
    m_locked = true;
    return {};
}

void CaptureDevice::unlockForConfiguration()
{
    pf::MutexLocker lock(m_mutex);
    m_locked = false;
}

bool CaptureDevice::isLockedForConfiguration() const
{
    pf::MutexLocker lock(m_mutex);
    return m_locked;
}

bool CaptureDevice::isExposureModeSupported(ExposureMode) const
{
    return mediaType() == MediaType::video;
}

ExposureMode CaptureDevice::exposureMode() const
{
    pf::MutexLocker lock(m_mutex);
    return m_exposureMode;
}

void CaptureDevice::setExposureMode(ExposureMode mode)
{
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_locked || !isExposureModeSupported(mode))
            return;
        // The exposure is captured only on the way into locked mode, so asking for locked twice
        // keeps the first value. It is stored relative to the metered one: 1/60 s at ISO 200 gives
        // 2. The bias of that moment is kept as well, so that pictureState can apply just what has
        // moved since.
        if (mode == ExposureMode::locked && m_exposureMode != ExposureMode::locked) {
            m_lockedExposure = m_duration * m_iso / meteredExposure;
            m_lockedBias = m_bias;
        }
        m_exposureMode = mode;
        // A camera switched to manual keeps the exposure its automatic left it at.
        hardwareSet(int(CameraControl::exposureAuto),
            mode == ExposureMode::continuousAutoExposure || mode == ExposureMode::autoExpose ? 1 : 0);
    }
}

void CaptureDevice::setExposurePointOfInterest(double x, double y)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The point is in fractions of the picture, (0, 0) the top left. It is stored before the
    // camera is asked, so the getter reports it even when the camera has no exposure region or
    // refuses this one.
    m_exposurePoint[0] = std::clamp(x, 0.0, 1.0);
    m_exposurePoint[1] = std::clamp(y, 0.0, 1.0);
    // The simulated exposure meters the whole scene alike; only a camera that meters regions is told the point.
    if (!hardwareHasExposureRegion())
        return;
    if (auto region = regionAround(m_exposurePoint))
        if (auto set = m_hardware->setExposureRegion(*region); set.isError())
            pf::console("The camera refused a setting: " + set.error().message);
}

std::array<double, 2> CaptureDevice::exposurePointOfInterest() const
{
    pf::MutexLocker lock(m_mutex);
    return { m_exposurePoint[0], m_exposurePoint[1] };
}

double CaptureDevice::exposureTargetBias() const
{
    pf::MutexLocker lock(m_mutex);
    return m_bias;
}

void CaptureDevice::setExposureTargetBias(double stops)
{
    pf::MutexLocker lock(m_mutex);
    if (m_locked)
        m_bias = std::clamp(finiteOr(stops, 0), minExposureTargetBias(), maxExposureTargetBias());
}

double CaptureDevice::exposureTargetOffset() const
{
    pf::MutexLocker lock(m_mutex);
    return m_targetOffset;
}

double CaptureDevice::exposureDuration() const
{
    pf::MutexLocker lock(m_mutex);
    // The camera counts in units of 100 µs, so 167 reads as 0.0167 s. If the read fails, the
    // device's own duration is the answer.
    if (hardwareHas(int(CameraControl::exposureTime)))
        if (auto time = m_hardware->value(CameraControl::exposureTime); !time.isError())
            return time.value() / 10000.0;
    return m_duration;
}

double CaptureDevice::iso() const
{
    pf::MutexLocker lock(m_mutex);
    return m_iso;
}

void CaptureDevice::setExposureModeCustom(double durationSeconds, double iso)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked)
        return;
    m_exposureMode = ExposureMode::custom;
    m_duration = std::clamp(finiteOr(durationSeconds, 1.0 / 60), minExposureDuration(), maxExposureDuration());
    // No camera control takes the ISO. For a camera that exposes itself, pictureState turns it
    // into a gain on the picture, ISO 200 doubling the light.
    m_iso = std::clamp(finiteOr(iso, 100), minISO(), maxISO());
    // Both controls are needed, and the automatic goes off first, because while it runs the camera
    // chooses the time itself. A duration of 1/60 s is sent as 167 units.
    if (hardwareHas(int(CameraControl::exposureAuto)) && hardwareHas(int(CameraControl::exposureTime))) {
        hardwareSet(int(CameraControl::exposureAuto), 0);
        hardwareSet(int(CameraControl::exposureTime), int(std::lround(m_duration * 10000)));
    }
}

bool CaptureDevice::isFocusPointOfInterestSupported() const
{
    // A camera with controls of its own focuses where it is told only when its automatic focus takes a region.
    if (m_hardware)
        return hardwareHasFocusRegion();
    return isFocusModeSupported(FocusMode::autoFocus);
}

bool CaptureDevice::hardwareHasFocusRegion() const
{
    return m_hardware && m_hardware->hasFocusRegion();
}

bool CaptureDevice::hardwareHasExposureRegion() const
{
    return m_hardware && m_hardware->hasExposureRegion();
}

std::optional<ControlRegion> CaptureDevice::regionAround(const double point[2]) const
{
    if (m_formats.empty())
        return std::nullopt;
    auto size = m_formats[m_activeFormat].videoDimensions;
    // A square with a quarter of the shorter side, at least one pixel: 270 for a 1920 by 1080
    // picture. The caller holds m_mutex, since the active format is read here.
    int side = std::max(1, std::min(size.width, size.height) / 4);
    auto place = [side](double fraction, int extent) {
        // Centres the square on the point, then pushes it back inside the picture. With side 270
        // and extent 1920, a fraction of 0.5 starts at 825, while 1.0 would start at 1785 and is
        // held at 1650.
        return std::clamp(int(std::lround(fraction * extent)) - side / 2, 0, std::max(0, extent - side));
    };
    return ControlRegion { place(point[0], size.width), place(point[1], size.height), side, side };
}

void CaptureDevice::setFocusPointOfInterest(double x, double y)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked || !std::isfinite(x) || !std::isfinite(y))
        return;
    // The point matters without a focus region too: pictureState passes it to sceneFocusPosition
    // to find where a simulated lens should settle.
    m_focusPoint[0] = std::clamp(x, 0.0, 1.0);
    m_focusPoint[1] = std::clamp(y, 0.0, 1.0);
    if (!hardwareHasFocusRegion())
        return;
    if (auto region = regionAround(m_focusPoint))
        if (auto set = m_hardware->setFocusRegion(*region); set.isError())
            pf::console("The camera refused a setting: " + set.error().message);
}

std::array<double, 2> CaptureDevice::focusPointOfInterest() const
{
    pf::MutexLocker lock(m_mutex);
    return { m_focusPoint[0], m_focusPoint[1] };
}

bool CaptureDevice::isFocusModeSupported(FocusMode) const
{
    // An external camera supports no focus mode here, so setFocusMode and setFocusModeLocked both
    // return early for one.
    return mediaType() == MediaType::video && m_deviceType != DeviceType::externalCamera;
}

FocusMode CaptureDevice::focusMode() const
{
    pf::MutexLocker lock(m_mutex);
    return m_focusMode;
}

void CaptureDevice::setFocusMode(FocusMode mode)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked || !isFocusModeSupported(mode))
        return;
    m_focusMode = mode;
    // A camera without the one-run button falls to the other branch, where autoFocus switches on
    // continuous focus just as the continuous mode does.
    if (mode == FocusMode::autoFocus && hardwareHas(int(CameraControl::focusStart))) {
        // One run, after which the camera holds its focus.
        hardwareSet(int(CameraControl::focusAuto), 0);
        hardwareSet(int(CameraControl::focusStart), 1);
    } else {
        hardwareSet(int(CameraControl::focusAuto), mode == FocusMode::locked ? 0 : 1);
    }
}

double CaptureDevice::lensPosition() const
{
    pf::MutexLocker lock(m_mutex);
    if (hardwareHas(int(CameraControl::focusPosition))) {
        // The camera's unit grows nearer; ours runs from 0 nearest to 1 farthest.
        auto range = *m_hardware->range(CameraControl::focusPosition);
        auto value = m_hardware->value(CameraControl::focusPosition);
        // An empty range would divide by zero, so it falls back to the stored position, as a
        // failed read does. With a range of 0 to 250, a camera value of 50 gives 200 / 250 = 0.8.
        if (!value.isError() && range.maximum > range.minimum)
            return std::clamp(double(range.maximum - value.value()) / (range.maximum - range.minimum), 0.0, 1.0);
    }
    return m_lensPosition;
}

void CaptureDevice::setFocusModeLocked(double lensPosition)
{
    bool changed = false;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_locked || !isFocusModeSupported(FocusMode::locked))
            return;
        m_focusMode = FocusMode::locked;
        double position = std::clamp(finiteOr(lensPosition, m_lensPosition), 0.0, 1.0);
        // Whether anything changed is settled under the lock, but observers are told after it is
        // released: notify takes m_mutex itself, and an observer may call getters that do.
        changed = position != m_lensPosition;
        m_lensPosition = position;
        if (hardwareHas(int(CameraControl::focusPosition))) {
            auto range = *m_hardware->range(CameraControl::focusPosition);
            // Automatic focus goes off first, or it could move the lens away again. The position
            // is then turned round into the camera's unit: 0.25 in a range of 0 to 200 is sent as
            // 150.
            hardwareSet(int(CameraControl::focusAuto), 0);
            hardwareSet(int(CameraControl::focusPosition),
                int(std::lround(range.maximum - position * (range.maximum - range.minimum))));
        }
    }
    if (changed)
        notify(DeviceKey::lensPosition);
}

AutoFocusRangeRestriction CaptureDevice::autoFocusRangeRestriction() const
{
    pf::MutexLocker lock(m_mutex);
    return m_rangeRestriction;
}

void CaptureDevice::setAutoFocusRangeRestriction(AutoFocusRangeRestriction restriction)
{
    pf::MutexLocker lock(m_mutex);
    if (m_locked)
        m_rangeRestriction = restriction;
}

void CaptureDevice::setAutomaticallyEnablesLowLightBoostWhenAvailable(bool)
{
    // The stand-in cameras have no low-light mode to switch; the request is accepted and has no effect.
}

void CaptureDevice::setAutomaticallyAdjustsVideoHDREnabled(bool)
{
    // Likewise: no HDR mode.
}

bool CaptureDevice::isWhiteBalanceModeSupported(WhiteBalanceMode) const
{
    return mediaType() == MediaType::video;
}

WhiteBalanceMode CaptureDevice::whiteBalanceMode() const
{
    pf::MutexLocker lock(m_mutex);
    return m_whiteBalanceMode;
}

void CaptureDevice::setWhiteBalanceMode(WhiteBalanceMode mode)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked || !isWhiteBalanceModeSupported(mode))
        return;
    m_whiteBalanceMode = mode;
    hardwareSet(int(CameraControl::whiteBalanceAuto), mode == WhiteBalanceMode::locked ? 0 : 1);
}

WhiteBalanceGains CaptureDevice::deviceWhiteBalanceGains() const
{
    pf::MutexLocker lock(m_mutex);
    return m_gains;
}

void CaptureDevice::setWhiteBalanceModeLocked(WhiteBalanceGains gains)
{
    bool changed = false;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_locked)
            return;
        // Each gain is held between 1 and the device's maximum; NaN or infinity becomes 1, which
        // leaves the channel unamplified.
        auto clampGain = [this](double g) { return std::clamp(finiteOr(g, 1), 1.0, maxWhiteBalanceGain()); };
        WhiteBalanceGains clamped { clampGain(gains.redGain), clampGain(gains.greenGain), clampGain(gains.blueGain) };
        m_whiteBalanceMode = WhiteBalanceMode::locked;
        changed = !(clamped == m_gains);
        m_gains = clamped;
        // The camera takes only a temperature, so the tint in the gains is not passed on to it.
        // Its automatic balance is switched off first so that the temperature sent stays in force.
        if (hardwareHas(int(CameraControl::whiteBalanceTemperature))) {
            hardwareSet(int(CameraControl::whiteBalanceAuto), 0);
            hardwareSet(int(CameraControl::whiteBalanceTemperature),
                int(std::lround(temperatureAndTintValues(clamped).temperature)));
        }
    }
    if (changed)
        notify(DeviceKey::deviceWhiteBalanceGains);
}

TemperatureAndTint CaptureDevice::temperatureAndTintValues(WhiteBalanceGains gains) const
{
    // The inverse of deviceWhiteBalanceGainsFor: red over blue gives the temperature, green against their mean the
    // tint.
    double r = std::max(gains.redGain, 1e-6), g = std::max(gains.greenGain, 1e-6), b = std::max(gains.blueGain, 1e-6);
    // Red over blue is (t / 5000) to the power of twice temperaturePower, and the common divisor
    // of the gains cancels out in the ratio. For 10000 K the ratio is about 5.28, whose 2.4th root
    // is 2, giving 10000 back.
    double temperature = 5000 * std::pow(r / b, 1 / (2 * temperaturePower));
    // The red and blue powers multiply to 1, so their geometric mean holds just the common
    // divisor, and dividing by it leaves the tint's part of green. Green at twice that mean gives
    // a tint of -100.
    double tint = -100 * std::log2(g / std::sqrt(r * b));
    return { temperature, tint };
}

WhiteBalanceGains CaptureDevice::deviceWhiteBalanceGainsFor(TemperatureAndTint light) const
{
    // The limits keep the temperature positive and the powers finite, so no division below meets
    // zero.
    double t = std::clamp(finiteOr(light.temperature, 5000), 1000.0, 40000.0);
    double tint = std::clamp(finiteOr(light.tint, 0), -150.0, 150.0);
    double r = std::pow(t / 5000, temperaturePower), b = std::pow(5000 / t, temperaturePower);
    double g = std::pow(2.0, -tint / 100);
    // Dividing by the smallest makes that gain exactly 1 and the others larger, so no channel is
    // darkened. At 5600 K with no tint, red, green and blue come to about 1.31, 1.15 and 1.
    double smallest = std::min({ r, g, b });
    return { r / smallest, g / smallest, b / smallest };
}

double CaptureDevice::videoZoomFactor() const
{
    pf::MutexLocker lock(m_mutex);
    return m_zoom;
}

void CaptureDevice::setVideoZoomFactor(double zoom)
{
    pf::MutexLocker lock(m_mutex);
    if (!m_locked || m_formats.empty())
        return;
    // std::clamp needs its upper limit to be no less than the lower, so a format's
    // videoMaxZoomFactor must be at least 1.
    double maxZoom = m_formats[m_activeFormat].videoMaxZoomFactor;
    m_zoom = std::clamp(finiteOr(zoom, 1), 1.0, maxZoom);
    if (hardwareHas(int(CameraControl::zoom))) {
        // Zoom factors spread evenly over the camera's own range.
        auto range = *m_hardware->range(CameraControl::zoom);
        // A format that cannot zoom would divide by zero here, so it stays at the start of the
        // range. With a maximum of 5, a factor of 3 is halfway through: 300 in a camera range of
        // 100 to 500.
        double through = maxZoom > 1 ? (m_zoom - 1) / (maxZoom - 1) : 0;
        hardwareSet(
            int(CameraControl::zoom), int(std::lround(range.minimum + through * (range.maximum - range.minimum))));
    }
}

int CaptureDevice::addObserver(DeviceKey key, Observer observer)
{
    pf::MutexLocker lock(m_mutex);
    // Tokens count upwards and are not handed out again after a removal, so an old token cannot
    // remove a newer observer.
    int token = m_nextToken++;
    m_observers.emplace(token, std::make_pair(key, std::move(observer)));
    return token;
}

void CaptureDevice::removeObserver(int token)
{
    pf::MutexLocker lock(m_mutex);
    // An unknown token is ignored. A notify already under way works from its own copies, so it may
    // still call this observer once after the removal.
    m_observers.erase(token);
}

int CaptureDevice::observerCount() const
{
    pf::MutexLocker lock(m_mutex);
    return int(m_observers.size());
}

void CaptureDevice::notify(DeviceKey key)
{
    // The matching observers are copied under the lock and called without it, so one of them can
    // read the device, or add and remove observers, without waiting on a lock its own thread
    // holds.
    std::vector<Observer> toCall;
    {
        pf::MutexLocker lock(m_mutex);
        for (auto& [token, entry] : m_observers)
            if (entry.first == key)
                toCall.push_back(entry.second);
    }
    for (auto& observer : toCall)
        observer();
}

// Moves the automatic exposure, white balance and focus on by one step and returns what the next
// picture needs. Both nextVideoFrame and captureStill call it, so taking a still also advances the
// focus by a step.
CaptureDevice::PictureState CaptureDevice::pictureState()
{
    PictureState state;
    std::vector<DeviceKey> changed;
    {
        pf::MutexLocker lock(m_mutex);
        // Exposures here are seconds times ISO, and each stop of bias doubles the target: +1
        // raises it from about 1.67 to 3.33.
        double target = meteredExposure * std::pow(2.0, m_bias);
        double exposure = m_duration * m_iso;
        switch (m_exposureMode) {
        case ExposureMode::continuousAutoExposure:
        case ExposureMode::autoExpose:
            // Meter at once: the duration stays at 1/60 s where the ISO range allows, the ISO makes up the rest.
            m_duration = 1.0 / 60;
            // With a bias of +1 the ISO comes to 200 at 1/60 s. Only when the ISO is held at its
            // maximum and still falls short is the duration lengthened, up to its own limit.
            m_iso = std::clamp(target / m_duration, minISO(), maxISO());
            if (m_iso * m_duration < target)
                m_duration = std::min(maxExposureDuration(), target / m_iso);
            exposure = m_duration * m_iso;
            break;
        case ExposureMode::locked:
            // The locked exposure holds against the scene, and the bias moved since still brightens or darkens
            // the picture by its stops, as a camera's locked exposure with compensation does.
            exposure = m_lockedExposure * meteredExposure * std::pow(2.0, m_bias - m_lockedBias);
            break;
        case ExposureMode::custom:
            break;
        }
        // The distance from the target in stops: twice the target gives +1, half gives -1.
        // Rounding noise is taken as 0 below, as it would otherwise count as a change and wake the
        // observers.
        double offset = std::log2(exposure / target);
        if (std::abs(offset) < 1e-9)
            offset = 0;
        if (offset != m_targetOffset) {
            m_targetOffset = offset;
            changed.push_back(DeviceKey::exposureTargetOffset);
        }
        // A gain of 1 leaves the scene as metered. This holds for simulated exposure; a camera
        // that exposes itself gets a different gain next, since its picture already carries the
        // exposure.
        state.exposureGain = exposure / meteredExposure;
        if (hardwareHas(int(CameraControl::exposureAuto)) && hardwareHas(int(CameraControl::exposureTime))) {
            // The camera exposes itself; the bias of automatic exposure and the ISO of a custom one stay ours.
            state.exposureGain = m_exposureMode == ExposureMode::locked ? 1
                : m_exposureMode == ExposureMode::custom                ? m_iso / 100
                                                                        : std::pow(2.0, m_bias);
        }

        bool ownWhiteBalance = hardwareHas(int(CameraControl::whiteBalanceAuto))
            && hardwareHas(int(CameraControl::whiteBalanceTemperature));
        TemperatureAndTint light = sceneLight();
        // The camera's own temperature replaces the scene's light when it can be read, so that the
        // reported gains follow what the camera has chosen.
        if (ownWhiteBalance)
            if (auto kelvin = m_hardware->value(CameraControl::whiteBalanceTemperature); !kelvin.isError())
                light = { double(kelvin.value()), 0 };
        auto neutral = deviceWhiteBalanceGainsFor(light);
        // In locked mode the gains stay put while the neutral ones follow the light, and the ratio
        // taken next shows the difference as a colour cast. In the other modes the two are equal
        // and the ratio is 1.
        if (m_whiteBalanceMode != WhiteBalanceMode::locked && !(m_gains == neutral)) {
            m_gains = neutral;
            changed.push_back(DeviceKey::deviceWhiteBalanceGains);
        }
        state.gainsOverNeutral = { m_gains.redGain / neutral.redGain, m_gains.greenGain / neutral.greenGain,
            m_gains.blueGain / neutral.blueGain };
        if (ownWhiteBalance)
            state.gainsOverNeutral = {}; // The camera balances its own picture.

        bool ownFocus = hardwareHas(int(CameraControl::focusPosition));
        if (ownFocus) {
            // The lens is real: report where the camera has it, blur nothing.
            auto range = *m_hardware->range(CameraControl::focusPosition);
            auto value = m_hardware->value(CameraControl::focusPosition);
            // With a failed read or an empty range the last known position stays and no observer
            // is told.
            if (!value.isError() && range.maximum > range.minimum) {
                double position
                    = std::clamp(double(range.maximum - value.value()) / (range.maximum - range.minimum), 0.0, 1.0);
                if (position != m_lensPosition) {
                    m_lensPosition = position;
                    changed.push_back(DeviceKey::lensPosition);
                }
            }
        } else if (m_focusMode != FocusMode::locked) {
            // Focus hunts towards the sharp position, a tenth of the travel a frame.
            double aim = sceneFocusPosition(m_focusPoint[0], m_focusPoint[1]);
            // From 0.5 towards 0.75 the lens goes to 0.6, 0.7 and then 0.75. The last step lands
            // on the aim exactly, rounding included, so that the step becomes 0 and the
            // notifications stop.
            double step = std::clamp(aim - m_lensPosition, -0.1, 0.1);
            if (step != 0) {
                double position = m_lensPosition + step;
                m_lensPosition = std::abs(aim - position) < 1e-9 ? aim : position;
                changed.push_back(DeviceKey::lensPosition);
            }
        }
        // Half the lens travel away from sharp already counts as full blur: 0.2 off gives 0.4, and
        // 0.5 or more gives 1. It is measured in locked focus as well, so a lens locked in the
        // wrong place shows soft.
        state.defocus = ownFocus
            ? 0
            : std::min(1.0, std::abs(m_lensPosition - sceneFocusPosition(m_focusPoint[0], m_focusPoint[1])) * 2);
        // A camera with its own zoom delivers the picture already enlarged, so a factor here would
        // enlarge it a second time.
        state.zoom = hardwareHas(int(CameraControl::zoom)) ? 1 : m_zoom;
    }
    // The lock is released by now, as notify needs. Each key is in the list at most once, however
    // many values moved.
    for (auto key : changed)
        notify(key);
    return state;
}

CaptureDevice::ToneTables CaptureDevice::toneTables(const PictureState& state)
{
    ToneTables tables;
    const double channelGain[3]
        = { state.gainsOverNeutral.redGain, state.gainsOverNeutral.greenGain, state.gainsOverNeutral.blueGain };
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
            // The gains act on light, so the byte is first taken out of its 2.2 gamma and put back
            // after clamping. A value of 128 with a gain of 2 becomes 175, not 256; 0 stays 0.
            double linear = std::pow(v / 255.0, 2.2) * state.exposureGain * channelGain[c];
            tables[c][v] = std::uint8_t(std::lround(std::pow(std::clamp(linear, 0.0, 1.0), 1 / 2.2) * 255));
        }
    return tables;
}

bool CaptureDevice::isNeutral(const PictureState& state)
{
    // The gains are quotients of doubles, so they are compared with a small tolerance. Zoom and
    // defocus play no part: a neutral picture may still need both.
    auto near = [](double v) { return std::abs(v - 1) < 1e-9; };
    return near(state.exposureGain) && near(state.gainsOverNeutral.redGain) && near(state.gainsOverNeutral.greenGain)
        && near(state.gainsOverNeutral.blueGain);
}

std::shared_ptr<const gfx::PixelBuffer> CaptureDevice::nextVideoFrame(double seconds, FrameUse use)
{
    if (mediaType() != MediaType::video)
        return nullptr;
    // The format and the state are each read under the lock, which is free again while the frame
    // is rendered. A format changed in between therefore takes effect with the next frame.
    auto format = activeFormat();
    auto state = pictureState();
    state.use = use;
    return renderFrame(seconds, format.videoDimensions.width, format.videoDimensions.height, state);
}

pf::Result<std::shared_ptr<const gfx::PixelBuffer>> CaptureDevice::captureStill(Dimensions size, double seconds)
{
    if (mediaType() != MediaType::video)
        return pf::Error { pf::ErrorCode::unsupported, "a microphone takes no pictures" };
    auto format = activeFormat();
    // A size with a zero or negative side asks for the default: the last of the format's photo
    // sizes, or its video size when it lists none.
    if (size.width <= 0 || size.height <= 0)
        size = format.supportedMaxPhotoDimensions.empty() ? format.videoDimensions
                                                          : format.supportedMaxPhotoDimensions.back();
    auto state = pictureState();
    auto frame = renderFrame(seconds, size.width, size.height, state);
    if (!frame)
        return pf::Error { pf::ErrorCode::unavailable, "the camera delivered no picture" };
    return frame;
}

void CaptureDevice::blur(gfx::PixelBuffer& buffer, int radius)
{
    Area whole { 0, 0, buffer.width(), buffer.height() };
    // The same pixels are source and target, and the stride is passed in pixels, so the row length
    // in bytes must be a multiple of 4.
    blurArea(reinterpret_cast<const std::uint32_t*>(buffer.planeData(0)), buffer.bytesPerRow(0) / 4, whole, buffer,
        whole, radius);
}

namespace {

// A sum over a blur's window divided by its size, by a multiply and a shift: exact for every sum of bytes a window
// of up to 65535 makes.
struct WindowDivider {
    explicit WindowDivider(int window)
        : reciprocal(((std::uint64_t(1) << 40) + std::uint64_t(window) - 1) / std::uint64_t(window))
    {
    }
    // The product needs 64 bits: the sum is at most 255 times the window, so it stays near 255
    // times 2 to the 40th. The quotient is rounded down.
    std::uint8_t operator()(int sum) const { return std::uint8_t((std::uint64_t(sum) * reciprocal) >> 40); }
    std::uint64_t reciprocal;
};

// One row blurred along: `line` holds the row from `radius` before the first pixel to `radius` after the last (bytes
// B, G, R, A), `out` gets `count` pixels, each keeping the alpha of its own pixel.
void blurAlong(const std::uint8_t* line, std::uint8_t* out, int count, int radius, WindowDivider divide)
{
    const int window = 2 * radius + 1;
    int s0 = 0, s1 = 0, s2 = 0;
    // Sums the whole window of the first pixel once. After that each pixel costs one addition and
    // one subtraction a channel, whatever the radius.
    for (int k = 0; k < window; ++k) {
        s0 += line[k * 4];
        s1 += line[k * 4 + 1];
        s2 += line[k * 4 + 2];
    }
    for (int x = 0; x < count; ++x) {
        // The window of pixel x starts at this place in the line, so the pixel itself sits
        // `radius` further on, which is where its alpha is taken from.
        const std::uint8_t* dropped = line + std::ptrdiff_t(x) * 4;
        const std::uint8_t* added = dropped + std::ptrdiff_t(window) * 4;
        std::uint8_t* pixel = out + std::ptrdiff_t(x) * 4;
        pixel[0] = divide(s0);
        pixel[1] = divide(s1);
        pixel[2] = divide(s2);
        pixel[3] = dropped[std::ptrdiff_t(radius) * 4 + 3];
        // For the last pixel `added` points just past the end of the line, so the loop must stop
        // before reading it.
        if (x + 1 == count)
            break;
        s0 += added[0] - dropped[0];
        s1 += added[1] - dropped[1];
        s2 += added[2] - dropped[2];
    }
}

// Column sums moved down a row: the row below added, the top one dropped. Kept apart from the row the sums write
// to, so the loop runs over whole vectors.
void moveSums(int* __restrict sums, const std::uint8_t* __restrict added, const std::uint8_t* __restrict dropped,
    std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        sums[i] += added[i] - dropped[i];
}

}

// Running sums along each source row the area needs, kept in a ring of rows, then running sums down the columns.
// Every row of the source is read before the same row of the buffer is written, so the blur can work in place.
void CaptureDevice::blurArea(const std::uint32_t* source, std::ptrdiff_t sourceStride, Area sourceArea,
    gfx::PixelBuffer& buffer, Area area, int radius)
{
    const int w = buffer.width(), h = buffer.height();
    // The area is cut to the picture and the radius to its limit before any size is worked out
    // from them. An empty area, a radius below 1 or another pixel format leaves the buffer as it
    // is.
    area = { std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, w), std::min(area.bottom, h) };
    radius = std::min(radius, maxBlurRadius);
    if (area.empty() || radius < 1 || buffer.format() != gfx::PixelFormat::bgra32)
        return;
    const int span = area.right - area.left;
    const WindowDivider divide(2 * radius + 1);

    // The ring holds the rows the column sums add and take away, blurred along the row (bytes B, G, R, A); never
    // more than the picture has.
    const int ringRows = std::min(2 * radius + 2, h);
    const std::size_t rowBytes = std::size_t(span) * 4;
    std::vector<std::uint8_t> ring(std::size_t(ringRows) * rowBytes);
    // Row y lives in slot y modulo the ring's size. A move needs the row leaving and the row
    // entering at once, 2 * radius + 1 apart, hence the one slot beyond the window. With radius 2
    // and 6 slots, moving on from row 10 drops row 8 in slot 2 and adds row 13 in slot 1.
    auto ringRow = [&](int y) { return ring.data() + std::size_t(y % ringRows) * rowBytes; };
    // A source row from `radius` before the area to `radius` after it, the picture's edge pixels repeated past it.
    const int lineLength = span + 2 * radius;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(lineLength));
    int nextRow = std::max(area.top - radius, 0); // The next source row to blur along into the ring.
    auto alongUpTo = [&](int last) {
        for (; nextRow <= last; ++nextRow) {
            // `source` points at the top left of sourceArea, not of the picture. sourceArea must
            // therefore cover the area widened by the radius on every side, as far as the picture
            // reaches.
            const std::uint32_t* in = source + std::ptrdiff_t(nextRow - sourceArea.top) * sourceStride;
            int from = area.left - radius, to = area.right + radius; // Columns, some maybe past the edges.
            int inFrom = std::max(from, 0), inTo = std::min(to, w);
            const std::uint32_t* first = in + (inFrom - sourceArea.left);
            // With the area at the left edge and a radius of 3, `from` is -3 and `inFrom` 0, so
            // three copies of column 0 come first. Away from the edges nothing is filled.
            std::fill(line.begin(), line.begin() + (inFrom - from), first[0]);
            std::memcpy(&line[std::size_t(inFrom - from)], first, std::size_t(inTo - inFrom) * 4);
            std::fill(line.begin() + (inTo - from), line.end(), first[inTo - inFrom - 1]);
            blurAlong(reinterpret_cast<const std::uint8_t*>(line.data()), ringRow(nextRow), span, radius, divide);
        }
    };

    std::vector<int> sums(rowBytes);
    alongUpTo(std::min(area.top + radius, h - 1));
    // Rows beyond the picture count as its edge row. At the top with radius 2, the first sums take
    // rows 0, 0, 0, 1 and 2, so the divisor is the full window everywhere.
    for (int k = area.top - radius; k <= area.top + radius; ++k) {
        const std::uint8_t* row = ringRow(std::clamp(k, 0, h - 1));
        for (std::size_t i = 0; i < rowBytes; ++i)
            sums[i] += row[i];
    }
    for (int y = area.top; y < area.bottom; ++y) {
        // The alpha comes from the middle row, where blurAlong left it unblurred; the sums carry
        // an alpha column too, but it is not written out.
        const std::uint8_t* middle = ringRow(y);
        std::uint8_t* out
            = buffer.planeData(0) + std::ptrdiff_t(y) * buffer.bytesPerRow(0) + std::ptrdiff_t(area.left) * 4;
        int* sum = sums.data();
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            out[i] = divide(sum[i]);
            out[i + 1] = divide(sum[i + 1]);
            out[i + 2] = divide(sum[i + 2]);
            out[i + 3] = middle[i + 3];
        }
        if (y + 1 == area.bottom)
            break;
        int addedRow = std::min(y + radius + 1, h - 1);
        // The entering row must be in the ring before moveSums reads it. It takes the slot of a
        // row that left the sums earlier, so the row being dropped now is still intact.
        alongUpTo(addedRow);
        moveSums(sum, ringRow(addedRow), ringRow(std::max(y - radius, 0)), rowBytes);
    }
}

std::shared_ptr<gfx::PixelBuffer> CaptureDevice::zoomAndDefocus(
    std::shared_ptr<gfx::PixelBuffer> buffer, const PictureState& state)
{
    if (!buffer || buffer->format() != gfx::PixelFormat::bgra32)
        return buffer;
    int w = buffer->width(), h = buffer->height();
    if (state.zoom > 1 + 1e-6) {
        auto zoomed = gfx::PixelBuffer::create(w, h, gfx::PixelFormat::bgra32);
        // If no second buffer can be had, the picture goes back as it came.
        if (!zoomed)
            return buffer;
        // Nearest sample of the centre, enlarged: cheap enough for every frame of a live camera.
        double inv = 1 / state.zoom;
        // The source column of each output column is the same in every row, so it is worked out
        // once. For a width of 640 and a zoom of 2, output columns 0 to 639 read from 160 to 479.
        std::vector<int> columns(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x)
            columns[std::size_t(x)] = std::clamp(int((w - w * inv) / 2 + (x + 0.5) * inv), 0, w - 1);
        for (int y = 0; y < h; ++y) {
            int from = std::clamp(int((h - h * inv) / 2 + (y + 0.5) * inv), 0, h - 1);
            const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(
                buffer->planeData(0) + std::ptrdiff_t(from) * buffer->bytesPerRow(0));
            auto* out
                = reinterpret_cast<std::uint32_t*>(zoomed->planeData(0) + std::ptrdiff_t(y) * zoomed->bytesPerRow(0));
            for (int x = 0; x < w; ++x)
                out[x] = in[columns[std::size_t(x)]];
        }
        buffer = std::move(zoomed);
    }
    // The radius grows with the width, so the same defocus looks alike at any picture size: 0.5 on
    // 1920 pixels gives 16. blurArea caps it at its own maximum.
    int radius = int(std::lround(state.defocus * w / 60));
    if (radius > 0)
        blur(*buffer, radius);
    return buffer;
}

void CaptureDevice::setHardwareControls(std::shared_ptr<CameraControls> controls)
{
    pf::MutexLocker lock(m_mutex);
    // Passing null detaches the camera's controls, and the simulated ones take over from the next
    // picture.
    m_hardware = std::move(controls);
    if (!m_hardware)
        return;
    // Start as the camera's own automatics would: exposure, white balance and focus automatic.
    hardwareSet(int(CameraControl::exposureAuto), 1);
    hardwareSet(int(CameraControl::whiteBalanceAuto), 1);
    hardwareSet(int(CameraControl::focusAuto), 1);
}

bool CaptureDevice::hardwareHas(int control) const
{
    return m_hardware && m_hardware->has(CameraControl(control));
}

void CaptureDevice::hardwareSet(int control, int value)
{
    // A control the camera lacks is skipped silently, so most setters can call this without asking
    // first. A refusal is only logged, and the device keeps the value it was asked for. The caller
    // holds m_mutex.
    if (!hardwareHas(control))
        return;
    if (auto set = m_hardware->setValue(CameraControl(control), value); set.isError())
        pf::console("The camera refused a setting: " + set.error().message);
}

std::vector<std::string> CaptureDevice::simulatedControls() const
{
    pf::MutexLocker lock(m_mutex);
    std::vector<std::string> simulated;
    // The list is also empty for a device without hardware controls, so empty does not mean that
    // the camera does everything itself.
    if (!m_hardware)
        return simulated;
    // Exposure and white balance each need both of their controls, the same pairs pictureState
    // tests before it leaves the work to the camera. The two places must agree, or the list would
    // misreport what is simulated.
    if (!hardwareHas(int(CameraControl::exposureAuto)) || !hardwareHas(int(CameraControl::exposureTime)))
        simulated.push_back("exposure");
    if (!hardwareHas(int(CameraControl::whiteBalanceAuto)) || !hardwareHas(int(CameraControl::whiteBalanceTemperature)))
        simulated.push_back("white balance");
    if (!hardwareHas(int(CameraControl::focusPosition)))
        simulated.push_back("focus");
    if (!hardwareHas(int(CameraControl::zoom)))
        simulated.push_back("zoom");
    return simulated;
}

}
