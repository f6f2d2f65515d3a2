// The controls every capture device shares, and how they shape its pictures.

#include "platform/media/CaptureDevice.h"

#include "platform/graphics/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace media {

namespace {

// The exposure (duration × ISO) the scene meters at: 1/60 s at ISO 100.
constexpr double meteredExposure = 100.0 / 60.0;
// How strongly the red and blue gains follow the colour temperature.
constexpr double temperaturePower = 1.2;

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
    if (!m_formats.empty())
        m_activeFormat = m_formats.size() - 1;
    m_gains = deviceWhiteBalanceGainsFor({ 5600, 0 });
}

CaptureDevice::~CaptureDevice() = default;

DeviceFormat CaptureDevice::activeFormat() const
{
    std::lock_guard lock(m_mutex);
    return m_formats.empty() ? DeviceFormat {} : m_formats[m_activeFormat];
}

void CaptureDevice::setActiveFormat(const DeviceFormat& format)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked)
        return;
    auto found = std::find(m_formats.begin(), m_formats.end(), format);
    if (found != m_formats.end()) {
        m_activeFormat = std::size_t(found - m_formats.begin());
        m_zoom = std::min(m_zoom, found->videoMaxZoomFactor);
    }
}

double CaptureDevice::activeMinFrameDuration() const
{
    std::lock_guard lock(m_mutex);
    return m_minFrameDuration;
}

double CaptureDevice::activeMaxFrameDuration() const
{
    std::lock_guard lock(m_mutex);
    return m_maxFrameDuration;
}

void CaptureDevice::setActiveMinFrameDuration(double seconds)
{
    std::lock_guard lock(m_mutex);
    if (m_locked && std::isfinite(seconds) && seconds >= 0)
        m_minFrameDuration = seconds;
}

void CaptureDevice::setActiveMaxFrameDuration(double seconds)
{
    std::lock_guard lock(m_mutex);
    if (m_locked && std::isfinite(seconds) && seconds >= 0)
        m_maxFrameDuration = seconds;
}

pf::Result<void> CaptureDevice::lockForConfiguration()
{
    std::lock_guard lock(m_mutex);
    if (m_locked)
        return pf::Error { pf::ErrorCode::unavailable, "the device is already locked for configuration" };
    m_locked = true;
    return {};
}

void CaptureDevice::unlockForConfiguration()
{
    std::lock_guard lock(m_mutex);
    m_locked = false;
}

bool CaptureDevice::isLockedForConfiguration() const
{
    std::lock_guard lock(m_mutex);
    return m_locked;
}

bool CaptureDevice::isExposureModeSupported(ExposureMode) const
{
    return mediaType() == MediaType::video;
}

ExposureMode CaptureDevice::exposureMode() const
{
    std::lock_guard lock(m_mutex);
    return m_exposureMode;
}

void CaptureDevice::setExposureMode(ExposureMode mode)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_locked || !isExposureModeSupported(mode))
            return;
        if (mode == ExposureMode::locked && m_exposureMode != ExposureMode::locked) {
            m_lockedExposure = m_duration * m_iso / meteredExposure;
            m_lockedBias = m_bias;
        }
        m_exposureMode = mode;
    }
}

void CaptureDevice::setExposurePointOfInterest(double, double)
{
    // The whole scene is metered alike; the point only matters to cameras that meter regions.
}

double CaptureDevice::exposureTargetBias() const
{
    std::lock_guard lock(m_mutex);
    return m_bias;
}

void CaptureDevice::setExposureTargetBias(double stops)
{
    std::lock_guard lock(m_mutex);
    if (m_locked)
        m_bias = std::clamp(finiteOr(stops, 0), minExposureTargetBias(), maxExposureTargetBias());
}

double CaptureDevice::exposureTargetOffset() const
{
    std::lock_guard lock(m_mutex);
    return m_targetOffset;
}

double CaptureDevice::exposureDuration() const
{
    std::lock_guard lock(m_mutex);
    return m_duration;
}

double CaptureDevice::iso() const
{
    std::lock_guard lock(m_mutex);
    return m_iso;
}

void CaptureDevice::setExposureModeCustom(double durationSeconds, double iso)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked)
        return;
    m_exposureMode = ExposureMode::custom;
    m_duration = std::clamp(finiteOr(durationSeconds, 1.0 / 60), minExposureDuration(), maxExposureDuration());
    m_iso = std::clamp(finiteOr(iso, 100), minISO(), maxISO());
}

bool CaptureDevice::isFocusModeSupported(FocusMode) const
{
    return mediaType() == MediaType::video && m_deviceType != DeviceType::externalCamera;
}

FocusMode CaptureDevice::focusMode() const
{
    std::lock_guard lock(m_mutex);
    return m_focusMode;
}

void CaptureDevice::setFocusMode(FocusMode mode)
{
    std::lock_guard lock(m_mutex);
    if (m_locked && isFocusModeSupported(mode))
        m_focusMode = mode;
}

double CaptureDevice::lensPosition() const
{
    std::lock_guard lock(m_mutex);
    return m_lensPosition;
}

void CaptureDevice::setFocusModeLocked(double lensPosition)
{
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_locked || !isFocusModeSupported(FocusMode::locked))
            return;
        m_focusMode = FocusMode::locked;
        double position = std::clamp(finiteOr(lensPosition, m_lensPosition), 0.0, 1.0);
        changed = position != m_lensPosition;
        m_lensPosition = position;
    }
    if (changed)
        notify(DeviceKey::lensPosition);
}

AutoFocusRangeRestriction CaptureDevice::autoFocusRangeRestriction() const
{
    std::lock_guard lock(m_mutex);
    return m_rangeRestriction;
}

void CaptureDevice::setAutoFocusRangeRestriction(AutoFocusRangeRestriction restriction)
{
    std::lock_guard lock(m_mutex);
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
    std::lock_guard lock(m_mutex);
    return m_whiteBalanceMode;
}

void CaptureDevice::setWhiteBalanceMode(WhiteBalanceMode mode)
{
    std::lock_guard lock(m_mutex);
    if (m_locked && isWhiteBalanceModeSupported(mode))
        m_whiteBalanceMode = mode;
}

WhiteBalanceGains CaptureDevice::deviceWhiteBalanceGains() const
{
    std::lock_guard lock(m_mutex);
    return m_gains;
}

void CaptureDevice::setWhiteBalanceModeLocked(WhiteBalanceGains gains)
{
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_locked)
            return;
        auto clampGain = [this](double g) { return std::clamp(finiteOr(g, 1), 1.0, maxWhiteBalanceGain()); };
        WhiteBalanceGains clamped { clampGain(gains.redGain), clampGain(gains.greenGain), clampGain(gains.blueGain) };
        m_whiteBalanceMode = WhiteBalanceMode::locked;
        changed = !(clamped == m_gains);
        m_gains = clamped;
    }
    if (changed)
        notify(DeviceKey::deviceWhiteBalanceGains);
}

TemperatureAndTint CaptureDevice::temperatureAndTintValues(WhiteBalanceGains gains) const
{
    // The inverse of deviceWhiteBalanceGainsFor: red over blue gives the temperature, green against their mean the
    // tint.
    double r = std::max(gains.redGain, 1e-6), g = std::max(gains.greenGain, 1e-6), b = std::max(gains.blueGain, 1e-6);
    double temperature = 5000 * std::pow(r / b, 1 / (2 * temperaturePower));
    double tint = -100 * std::log2(g / std::sqrt(r * b));
    return { temperature, tint };
}

WhiteBalanceGains CaptureDevice::deviceWhiteBalanceGainsFor(TemperatureAndTint light) const
{
    double t = std::clamp(finiteOr(light.temperature, 5000), 1000.0, 40000.0);
    double tint = std::clamp(finiteOr(light.tint, 0), -150.0, 150.0);
    double r = std::pow(t / 5000, temperaturePower), b = std::pow(5000 / t, temperaturePower);
    double g = std::pow(2.0, -tint / 100);
    double smallest = std::min({ r, g, b });
    return { r / smallest, g / smallest, b / smallest };
}

double CaptureDevice::videoZoomFactor() const
{
    std::lock_guard lock(m_mutex);
    return m_zoom;
}

void CaptureDevice::setVideoZoomFactor(double zoom)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked || m_formats.empty())
        return;
    m_zoom = std::clamp(finiteOr(zoom, 1), 1.0, m_formats[m_activeFormat].videoMaxZoomFactor);
}

int CaptureDevice::addObserver(DeviceKey key, Observer observer)
{
    std::lock_guard lock(m_mutex);
    int token = m_nextToken++;
    m_observers.emplace(token, std::make_pair(key, std::move(observer)));
    return token;
}

void CaptureDevice::removeObserver(int token)
{
    std::lock_guard lock(m_mutex);
    m_observers.erase(token);
}

int CaptureDevice::observerCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_observers.size());
}

void CaptureDevice::notify(DeviceKey key)
{
    std::vector<Observer> toCall;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [token, entry] : m_observers)
            if (entry.first == key)
                toCall.push_back(entry.second);
    }
    for (auto& observer : toCall)
        observer();
}

CaptureDevice::PictureState CaptureDevice::pictureState()
{
    PictureState state;
    std::vector<DeviceKey> changed;
    {
        std::lock_guard lock(m_mutex);
        double target = meteredExposure * std::pow(2.0, m_bias);
        double exposure = m_duration * m_iso;
        switch (m_exposureMode) {
        case ExposureMode::continuousAutoExposure:
        case ExposureMode::autoExpose:
            // Meter at once: the duration stays at 1/60 s where the ISO range allows, the ISO makes up the rest.
            m_duration = 1.0 / 60;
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
        double offset = std::log2(exposure / target);
        if (std::abs(offset) < 1e-9)
            offset = 0;
        if (offset != m_targetOffset) {
            m_targetOffset = offset;
            changed.push_back(DeviceKey::exposureTargetOffset);
        }
        state.exposureGain = exposure / meteredExposure;

        auto neutral = deviceWhiteBalanceGainsFor(sceneLight());
        if (m_whiteBalanceMode != WhiteBalanceMode::locked && !(m_gains == neutral)) {
            m_gains = neutral;
            changed.push_back(DeviceKey::deviceWhiteBalanceGains);
        }
        state.gainsOverNeutral = { m_gains.redGain / neutral.redGain, m_gains.greenGain / neutral.greenGain,
            m_gains.blueGain / neutral.blueGain };

        if (m_focusMode != FocusMode::locked) {
            // Focus hunts towards the sharp position, a tenth of the travel a frame.
            double aim = sceneFocusPosition();
            double step = std::clamp(aim - m_lensPosition, -0.1, 0.1);
            if (step != 0) {
                double position = m_lensPosition + step;
                m_lensPosition = std::abs(aim - position) < 1e-9 ? aim : position;
                changed.push_back(DeviceKey::lensPosition);
            }
        }
        state.defocus = std::min(1.0, std::abs(m_lensPosition - sceneFocusPosition()) * 2);
        state.zoom = m_zoom;
    }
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
            double linear = std::pow(v / 255.0, 2.2) * state.exposureGain * channelGain[c];
            tables[c][v] = std::uint8_t(std::lround(std::pow(std::clamp(linear, 0.0, 1.0), 1 / 2.2) * 255));
        }
    return tables;
}

bool CaptureDevice::isNeutral(const PictureState& state)
{
    auto near = [](double v) { return std::abs(v - 1) < 1e-9; };
    return near(state.exposureGain) && near(state.gainsOverNeutral.redGain) && near(state.gainsOverNeutral.greenGain)
        && near(state.gainsOverNeutral.blueGain);
}

std::shared_ptr<const gfx::PixelBuffer> CaptureDevice::nextVideoFrame(double seconds)
{
    if (mediaType() != MediaType::video)
        return nullptr;
    auto format = activeFormat();
    auto state = pictureState();
    return renderFrame(seconds, format.videoDimensions.width, format.videoDimensions.height, state);
}

pf::Result<std::shared_ptr<const gfx::PixelBuffer>> CaptureDevice::captureStill(Dimensions size, double seconds)
{
    if (mediaType() != MediaType::video)
        return pf::Error { pf::ErrorCode::unsupported, "a microphone takes no pictures" };
    auto format = activeFormat();
    if (size.width <= 0 || size.height <= 0)
        size = format.supportedMaxPhotoDimensions.empty() ? format.videoDimensions
                                                          : format.supportedMaxPhotoDimensions.back();
    auto state = pictureState();
    auto frame = renderFrame(seconds, size.width, size.height, state);
    if (!frame)
        return pf::Error { pf::ErrorCode::unavailable, "the camera delivered no picture" };
    return frame;
}

}
