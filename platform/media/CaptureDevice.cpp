// The controls every capture device shares, and how they shape its pictures.

#include "platform/media/CaptureDevice.h"

#include "platform/core/Console.h"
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
        // A camera switched to manual keeps the exposure its automatic left it at.
        hardwareSet(int(CameraControl::exposureAuto),
            mode == ExposureMode::continuousAutoExposure || mode == ExposureMode::autoExpose ? 1 : 0);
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
    if (hardwareHas(int(CameraControl::exposureTime)))
        if (auto time = m_hardware->value(CameraControl::exposureTime); !time.isError())
            return time.value() / 10000.0;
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

void CaptureDevice::setFocusPointOfInterest(double x, double y)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked || !std::isfinite(x) || !std::isfinite(y))
        return;
    m_focusPoint[0] = std::clamp(x, 0.0, 1.0);
    m_focusPoint[1] = std::clamp(y, 0.0, 1.0);
    if (!hardwareHasFocusRegion() || m_formats.empty())
        return;
    // A square a quarter of the picture's shorter side, centred on the point and kept inside the picture.
    auto size = m_formats[m_activeFormat].videoDimensions;
    int side = std::max(1, std::min(size.width, size.height) / 4);
    auto place = [side](double fraction, int extent) {
        return std::clamp(int(std::lround(fraction * extent)) - side / 2, 0, std::max(0, extent - side));
    };
    ControlRegion region { place(m_focusPoint[0], size.width), place(m_focusPoint[1], size.height), side, side };
    if (auto set = m_hardware->setFocusRegion(region); set.isError())
        pf::console("The camera refused a setting: " + set.error().message);
}

std::array<double, 2> CaptureDevice::focusPointOfInterest() const
{
    std::lock_guard lock(m_mutex);
    return { m_focusPoint[0], m_focusPoint[1] };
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
    if (!m_locked || !isFocusModeSupported(mode))
        return;
    m_focusMode = mode;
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
    std::lock_guard lock(m_mutex);
    if (hardwareHas(int(CameraControl::focusPosition))) {
        // The camera's unit grows nearer; ours runs from 0 nearest to 1 farthest.
        auto range = *m_hardware->range(CameraControl::focusPosition);
        auto value = m_hardware->value(CameraControl::focusPosition);
        if (!value.isError() && range.maximum > range.minimum)
            return std::clamp(double(range.maximum - value.value()) / (range.maximum - range.minimum), 0.0, 1.0);
    }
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
        if (hardwareHas(int(CameraControl::focusPosition))) {
            auto range = *m_hardware->range(CameraControl::focusPosition);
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
    if (!m_locked || !isWhiteBalanceModeSupported(mode))
        return;
    m_whiteBalanceMode = mode;
    hardwareSet(int(CameraControl::whiteBalanceAuto), mode == WhiteBalanceMode::locked ? 0 : 1);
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
    double maxZoom = m_formats[m_activeFormat].videoMaxZoomFactor;
    m_zoom = std::clamp(finiteOr(zoom, 1), 1.0, maxZoom);
    if (hardwareHas(int(CameraControl::zoom))) {
        // Zoom factors spread evenly over the camera's own range.
        auto range = *m_hardware->range(CameraControl::zoom);
        double through = maxZoom > 1 ? (m_zoom - 1) / (maxZoom - 1) : 0;
        hardwareSet(
            int(CameraControl::zoom), int(std::lround(range.minimum + through * (range.maximum - range.minimum))));
    }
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
        if (hardwareHas(int(CameraControl::exposureAuto)) && hardwareHas(int(CameraControl::exposureTime))) {
            // The camera exposes itself; the bias of automatic exposure and the ISO of a custom one stay ours.
            state.exposureGain = m_exposureMode == ExposureMode::locked ? 1
                : m_exposureMode == ExposureMode::custom                ? m_iso / 100
                                                                        : std::pow(2.0, m_bias);
        }

        bool ownWhiteBalance = hardwareHas(int(CameraControl::whiteBalanceAuto))
            && hardwareHas(int(CameraControl::whiteBalanceTemperature));
        TemperatureAndTint light = sceneLight();
        if (ownWhiteBalance)
            if (auto kelvin = m_hardware->value(CameraControl::whiteBalanceTemperature); !kelvin.isError())
                light = { double(kelvin.value()), 0 };
        auto neutral = deviceWhiteBalanceGainsFor(light);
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
            double step = std::clamp(aim - m_lensPosition, -0.1, 0.1);
            if (step != 0) {
                double position = m_lensPosition + step;
                m_lensPosition = std::abs(aim - position) < 1e-9 ? aim : position;
                changed.push_back(DeviceKey::lensPosition);
            }
        }
        state.defocus = ownFocus
            ? 0
            : std::min(1.0, std::abs(m_lensPosition - sceneFocusPosition(m_focusPoint[0], m_focusPoint[1])) * 2);
        state.zoom = hardwareHas(int(CameraControl::zoom)) ? 1 : m_zoom;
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

namespace {

// A BGRA pixel's four channels as lanes of the compilers' vector extensions, summed or divided all at once.
using ChannelSums = std::int32_t __attribute__((vector_size(16)));
using ChannelMeans = float __attribute__((vector_size(16)));

ChannelSums channels(const std::uint8_t* pixel)
{
    return ChannelSums { pixel[0], pixel[1], pixel[2], pixel[3] };
}

// The colour channels of a window's sum over its size, rounded down, stored over the pixel's own; its alpha stays.
// For a sum q * window + r, (sum + 1/2) / window lies at least 1/2 / window inside (q, q + 1), far more than a
// float's error on numbers below 2^16.
void storeMeans(std::uint8_t* pixel, ChannelSums sum, float perWindow)
{
    ChannelMeans scaled = (__builtin_convertvector(sum, ChannelMeans) + 0.5f) * perWindow;
    ChannelSums mean = __builtin_convertvector(scaled, ChannelSums);
    pixel[0] = std::uint8_t(mean[0]);
    pixel[1] = std::uint8_t(mean[1]);
    pixel[2] = std::uint8_t(mean[2]);
}

}

// Running sums along each row, then down all the columns at once, a row at a time, so both passes read the picture
// in the order it lies in memory. Beyond the edges the edge pixels repeat; alpha stays as it is.
void CaptureDevice::blur(gfx::PixelBuffer& buffer, int radius)
{
    const int w = buffer.width(), h = buffer.height(), stride = buffer.bytesPerRow(0);
    if (radius <= 0 || w <= 0 || h <= 0)
        return;
    std::uint8_t* data = buffer.planeData(0);
    const float perWindow = 1.0f / float(2 * radius + 1);
    const std::size_t rowBytes = std::size_t(w) * 4;
    auto at = [](int k, int steps) { return std::size_t(std::clamp(k, 0, steps - 1)); };

    std::vector<std::uint8_t> line(rowBytes);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = data + std::ptrdiff_t(y) * stride;
        std::memcpy(line.data(), row, rowBytes);
        const std::uint8_t* in = line.data();
        ChannelSums sum {};
        for (int k = -radius; k <= radius; ++k)
            sum += channels(in + at(k, w) * 4);
        for (int x = 0; x < w; ++x) {
            storeMeans(row + std::size_t(x) * 4, sum, perWindow);
            sum += channels(in + at(x + radius + 1, w) * 4) - channels(in + at(x - radius, w) * 4);
        }
    }

    // The rows as the row pass left them, read while the columns' sums move down.
    std::vector<std::uint8_t> rows(rowBytes * std::size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[rowBytes * std::size_t(y)], data + std::ptrdiff_t(y) * stride, rowBytes);
    auto source = [&](int k) { return &rows[rowBytes * at(k, h)]; };
    std::vector<ChannelSums> sums(static_cast<std::size_t>(w), ChannelSums {});
    for (int k = -radius; k <= radius; ++k) {
        const std::uint8_t* in = source(k);
        for (int x = 0; x < w; ++x)
            sums[std::size_t(x)] += channels(in + std::size_t(x) * 4);
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = data + std::ptrdiff_t(y) * stride;
        const std::uint8_t* entering = source(y + radius + 1);
        const std::uint8_t* leaving = source(y - radius);
        for (int x = 0; x < w; ++x) {
            auto i = std::size_t(x);
            storeMeans(row + i * 4, sums[i], perWindow);
            sums[i] += channels(entering + i * 4) - channels(leaving + i * 4);
        }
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
        if (!zoomed)
            return buffer;
        // Nearest sample of the centre, enlarged: cheap enough for every frame of a live camera.
        double inv = 1 / state.zoom;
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
    int radius = int(std::lround(state.defocus * w / 60));
    if (radius > 0)
        blur(*buffer, radius);
    return buffer;
}

void CaptureDevice::setHardwareControls(std::shared_ptr<CameraControls> controls)
{
    std::lock_guard lock(m_mutex);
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
    if (!hardwareHas(control))
        return;
    if (auto set = m_hardware->setValue(CameraControl(control), value); set.isError())
        pf::console("The camera refused a setting: " + set.error().message);
}

std::vector<std::string> CaptureDevice::simulatedControls() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> simulated;
    if (!m_hardware)
        return simulated;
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
