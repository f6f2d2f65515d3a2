// The machine's own position sources: gpsd through libgps when a gpsd answers, else a fixed position from the
// settings, else none.
#include "platform/location/LocationSource.h"
#include "platform/location/DeviceMotion.h"
#include "platform/location/MotionSource.h"

#include "platform/core/Console.h"
#include "platform/core/Environment.h"

#include <fmt/format.h>

#if ORV_HAVE_LIBGPS
#include <gps.h>
#endif

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace loc {

LocationSource::~LocationSource() = default;

namespace {

constexpr double significantChangeMeters = 500;

std::optional<Coordinate> parseCoordinate(std::string_view text)
{
    auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<double> {
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        double value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    auto latitude = number(text.substr(0, comma));
    auto longitude = number(text.substr(comma + 1));
    if (!latitude || !longitude)
        return std::nullopt;
    Coordinate coordinate { *latitude, *longitude };
    if (!coordinate.isValid())
        return std::nullopt;
    return coordinate;
}

// Shared by the sources below: authorisation is always granted (the desktop has no permission prompt); the
// compass is the machine's magnetometer fused with its accelerometer (and gyroscope), when it has them.
class DesktopSource : public LocationSource {
public:
    ~DesktopSource() override
    {
        *m_alive = false;
        stopUpdatingHeading();
    }
    LocationAuthorization authorizationStatus() const override { return LocationAuthorization::authorizedWhenInUse; }
    void requestWhenInUseAuthorization() override { }
    void setDesiredAccuracy(double meters) override { m_desiredAccuracy = meters; }
    double desiredAccuracy() const override { return m_desiredAccuracy; }
    bool headingAvailable() const override
    {
        return m_motion && m_motion->isAvailable(MotionSensor::magnetometer) && m_motion->isDeviceMotionAvailable();
    }
    void startUpdatingHeading(double filterDegrees) override
    {
        if (!headingAvailable())
            return;
        m_headingFilter = std::max(0.0, filterDegrees);
        m_lastHeading.reset();
        m_motion->startDeviceMotion(0.05, [this, alive = m_alive, poster = m_poster](const DeviceMotion& motion) {
            if (!motion.magneticHeading)
                return;
            double magnetic = *motion.magneticHeading;
            double accuracy = motion.magneticAccuracy == MagneticFieldAccuracy::medium ? 5 : -1;
            poster([this, alive, magnetic, accuracy] {
                if (*alive)
                    deliverHeading(magnetic, accuracy);
            });
        });
    }
    void stopUpdatingHeading() override
    {
        if (m_motion)
            m_motion->stopDeviceMotion();
    }

protected:
    explicit DesktopSource(Poster poster, std::shared_ptr<MotionSource> motion)
        : m_poster(std::move(poster))
        , m_motion(std::move(motion))
    {
    }
    void deliverFix(const Location& fix)
    {
        m_lastPlace = fix.coordinate;
        if (onLocations)
            onLocations({ fix });
    }
    /// On the main thread: a magnetic heading, made true with the declination where the last fix was.
    void deliverHeading(double magnetic, double accuracy)
    {
        if (m_lastHeading) {
            double change = std::abs(std::remainder(magnetic - *m_lastHeading, 360.0));
            if (change < m_headingFilter)
                return;
        }
        m_lastHeading = magnetic;
        Heading heading;
        heading.magneticHeading = magnetic;
        heading.headingAccuracy = accuracy;
        heading.timestamp = pf::Date::now();
        heading.followsCamera = true;
        if (m_lastPlace) {
            double year = 1970 + heading.timestamp.secondsSince1970 / (365.2425 * 86400);
            double north = magnetic + magneticDeclination(*m_lastPlace, year);
            heading.trueHeading = north - 360 * std::floor(north / 360);
        }
        if (onHeading)
            onHeading(heading);
    }
    Poster m_poster;
    double m_desiredAccuracy { 0 };

private:
    std::shared_ptr<MotionSource> m_motion;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<Coordinate> m_lastPlace;
    std::optional<double> m_lastHeading;
    double m_headingFilter { 0 };
};

// A position the user typed into the settings; one fix per request.
class FixedSource final : public DesktopSource, public std::enable_shared_from_this<FixedSource> {
public:
    static std::shared_ptr<FixedSource> create(Poster poster, std::shared_ptr<MotionSource> motion, Coordinate coordinate)
    {
        return std::shared_ptr<FixedSource>(new FixedSource(std::move(poster), std::move(motion), coordinate));
    }
    void requestLocation() override
    {
        m_poster([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || !self->onLocations)
                return;
            Location fix;
            fix.coordinate = self->m_coordinate;
            fix.horizontalAccuracy = 100;
            fix.timestamp = pf::Date::now();
            self->deliverFix(fix);
        });
    }
    void startMonitoringSignificantLocationChanges() override { }
    const char* sourceName() const override { return "fixed position"; }

private:
    FixedSource(Poster poster, std::shared_ptr<MotionSource> motion, Coordinate coordinate)
        : DesktopSource(std::move(poster), std::move(motion))
        , m_coordinate(coordinate)
    {
    }
    Coordinate m_coordinate;
};

// No way to know where the machine is: each request is answered with one failure.
class NoSource final : public DesktopSource, public std::enable_shared_from_this<NoSource> {
public:
    static std::shared_ptr<NoSource> create(Poster poster, std::shared_ptr<MotionSource> motion)
    {
        return std::shared_ptr<NoSource>(new NoSource(std::move(poster), std::move(motion)));
    }
    void requestLocation() override
    {
        m_poster([weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->onFailure)
                self->onFailure(pf::Error {
                    pf::ErrorCode::unavailable, "no position source: no gpsd and no ORVANE_FIXED_LOCATION" });
        });
    }
    void startMonitoringSignificantLocationChanges() override { }
    const char* sourceName() const override { return "none"; }

private:
    NoSource(Poster poster, std::shared_ptr<MotionSource> motion)
        : DesktopSource(std::move(poster), std::move(motion))
    {
    }
};

#if ORV_HAVE_LIBGPS
// Reads gpsd's reports on a thread of its own and posts fixes to the owner when asked for one or, while
// monitoring, when the position has moved.
class GpsdSource final : public DesktopSource, public std::enable_shared_from_this<GpsdSource> {
public:
    static std::shared_ptr<GpsdSource> create(
        Poster poster, std::shared_ptr<MotionSource> motion, const std::string& host, const std::string& port)
    {
        auto source = std::shared_ptr<GpsdSource>(new GpsdSource(std::move(poster), std::move(motion)));
        if (gps_open(host.c_str(), port.c_str(), &source->m_gps) != 0)
            return nullptr;
        source->m_open = true;
        gps_stream(&source->m_gps, WATCH_ENABLE | WATCH_JSON, nullptr);
        source->m_thread = std::thread([weak = source->weak_from_this(), raw = source.get()] { raw->readLoop(weak); });
        return source;
    }

    ~GpsdSource() override
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_open) {
            gps_stream(&m_gps, WATCH_DISABLE, nullptr);
            gps_close(&m_gps);
        }
    }

    void requestLocation() override
    {
        std::lock_guard lock(m_mutex);
        m_requestPending = true;
    }
    void startMonitoringSignificantLocationChanges() override
    {
        std::lock_guard lock(m_mutex);
        m_monitoring = true;
    }
    const char* sourceName() const override { return "gpsd"; }

private:
    GpsdSource(Poster poster, std::shared_ptr<MotionSource> motion)
        : DesktopSource(std::move(poster), std::move(motion))
    {
    }

    void readLoop(const std::weak_ptr<GpsdSource>& weak)
    {
        char message[4096];
        while (!m_stopping) {
            if (!gps_waiting(&m_gps, 250000))
                continue;
            if (gps_read(&m_gps, message, sizeof message) < 0) {
                // gpsd went away: say so once and stop reading; requests then stay unanswered.
                m_poster([weak] {
                    auto self = weak.lock();
                    if (self && self->onFailure)
                        self->onFailure(pf::Error { pf::ErrorCode::unavailable, "gpsd stopped answering" });
                });
                return;
            }
            if (m_gps.fix.mode < MODE_2D || !std::isfinite(m_gps.fix.latitude) || !std::isfinite(m_gps.fix.longitude))
                continue;
            Location fix;
            fix.coordinate = { m_gps.fix.latitude, m_gps.fix.longitude };
            fix.horizontalAccuracy = std::isfinite(m_gps.fix.eph) ? m_gps.fix.eph : 50;
            if (m_gps.fix.mode >= MODE_3D && std::isfinite(m_gps.fix.altMSL)) {
                fix.altitude = m_gps.fix.altMSL;
                fix.verticalAccuracy = std::isfinite(m_gps.fix.epv) ? m_gps.fix.epv : 50;
            }
            fix.timestamp = pf::Date { m_gps.fix.time.tv_sec + m_gps.fix.time.tv_nsec / 1e9 };
            if (!shouldDeliver(fix))
                continue;
            m_poster([weak, fix] {
                auto self = weak.lock();
                if (self && self->onLocations)
                    self->deliverFix(fix);
            });
        }
    }

    bool shouldDeliver(const Location& fix)
    {
        std::lock_guard lock(m_mutex);
        bool moved
            = !m_lastDelivered || distanceMeters(m_lastDelivered->coordinate, fix.coordinate) > significantChangeMeters;
        if (!m_requestPending && !(m_monitoring && moved))
            return false;
        m_requestPending = false;
        m_lastDelivered = fix;
        return true;
    }

    gps_data_t m_gps {};
    bool m_open { false };
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
    std::mutex m_mutex;
    // Guarded by m_mutex.
    bool m_requestPending { false };
    bool m_monitoring { false };
    std::optional<Location> m_lastDelivered;
};
#endif

}

std::shared_ptr<LocationSource> createSystemLocationSource(Poster poster)
{
    return createSystemLocationSource(std::move(poster), createSystemMotionSource());
}

std::shared_ptr<LocationSource> createSystemLocationSource(Poster poster, std::shared_ptr<MotionSource> compass)
{
    auto& motion = compass;
#if ORV_HAVE_LIBGPS
    // ORVANE_GPSD names another gpsd as "host:port"; the local one is the default.
    std::string host = "localhost", port = DEFAULT_GPSD_PORT;
    if (const char* gpsd = std::getenv("ORVANE_GPSD"); gpsd && *gpsd) {
        std::string_view text(gpsd);
        auto colon = text.rfind(':');
        host = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos)
            port = std::string(text.substr(colon + 1));
    }
    if (auto source = GpsdSource::create(poster, motion, host, port))
        return source;
#endif
    if (const char* fixed = std::getenv("ORVANE_FIXED_LOCATION"); fixed && *fixed) {
        if (auto coordinate = parseCoordinate(fixed))
            return FixedSource::create(std::move(poster), std::move(motion), *coordinate);
        pf::notice("ORVANE_FIXED_LOCATION is not \"latitude,longitude\"; no position source");
    }
    return NoSource::create(std::move(poster), std::move(motion));
}

}
