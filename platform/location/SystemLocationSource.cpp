// The machine's own position sources: gpsd through libgps when a gpsd answers, else a fixed position from the
// settings, else none.
#include "platform/location/LocationSource.h"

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

// Shared by the sources below: authorisation is always granted (the desktop has no permission prompt) and there
// is no compass.
class DesktopSource : public LocationSource {
public:
    LocationAuthorization authorizationStatus() const override { return LocationAuthorization::authorizedWhenInUse; }
    void requestWhenInUseAuthorization() override { }
    void setDesiredAccuracy(double meters) override { m_desiredAccuracy = meters; }
    double desiredAccuracy() const override { return m_desiredAccuracy; }
    bool headingAvailable() const override { return false; }
    void startUpdatingHeading(double) override { }
    void stopUpdatingHeading() override { }

protected:
    explicit DesktopSource(Poster poster)
        : m_poster(std::move(poster))
    {
    }
    Poster m_poster;
    double m_desiredAccuracy { 0 };
};

// A position the user typed into the settings; one fix per request.
class FixedSource final : public DesktopSource, public std::enable_shared_from_this<FixedSource> {
public:
    static std::shared_ptr<FixedSource> create(Poster poster, Coordinate coordinate)
    {
        return std::shared_ptr<FixedSource>(new FixedSource(std::move(poster), coordinate));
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
            self->onLocations({ fix });
        });
    }
    void startMonitoringSignificantLocationChanges() override { }
    const char* sourceName() const override { return "fixed position"; }

private:
    FixedSource(Poster poster, Coordinate coordinate)
        : DesktopSource(std::move(poster))
        , m_coordinate(coordinate)
    {
    }
    Coordinate m_coordinate;
};

// No way to know where the machine is: each request is answered with one failure.
class NoSource final : public DesktopSource, public std::enable_shared_from_this<NoSource> {
public:
    static std::shared_ptr<NoSource> create(Poster poster)
    {
        return std::shared_ptr<NoSource>(new NoSource(std::move(poster)));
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
    explicit NoSource(Poster poster)
        : DesktopSource(std::move(poster))
    {
    }
};

#if ORV_HAVE_LIBGPS
// Reads gpsd's reports on a thread of its own and posts fixes to the owner when asked for one or, while
// monitoring, when the position has moved.
class GpsdSource final : public DesktopSource, public std::enable_shared_from_this<GpsdSource> {
public:
    static std::shared_ptr<GpsdSource> create(Poster poster, const std::string& host, const std::string& port)
    {
        auto source = std::shared_ptr<GpsdSource>(new GpsdSource(std::move(poster)));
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
    explicit GpsdSource(Poster poster)
        : DesktopSource(std::move(poster))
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
                    self->onLocations({ fix });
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
    if (auto source = GpsdSource::create(poster, host, port))
        return source;
#endif
    if (const char* fixed = std::getenv("ORVANE_FIXED_LOCATION"); fixed && *fixed) {
        if (auto coordinate = parseCoordinate(fixed))
            return FixedSource::create(std::move(poster), *coordinate);
        pf::notice("ORVANE_FIXED_LOCATION is not \"latitude,longitude\"; no position source");
    }
    return NoSource::create(std::move(poster));
}

}
