// The machine's own position sources: GeoClue on the system bus when it answers, else gpsd through libgps when a
// gpsd answers, else a fixed position from the settings, else none.
#include "platform/location/DeviceMotion.h"

#include "platform/core/Thread.h"
#include "platform/location/LocationSource.h"
#include "platform/location/MotionSource.h"

#include "platform/core/Console.h"
#include "platform/core/Environment.h"
#include "platform/core/Mutex.h"

#include <fmt/format.h>

#if ORV_HAVE_LIBGPS
#include <gps.h>
#endif
#if ORV_HAVE_GIO
#include <gio/gio.h>
#endif

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace loc {

// Finds the machine's position and compass heading and hands both to the owner's callbacks.
// createSystemLocationSource tries GeoClue, gpsd and a fixed coordinate in turn and ends with a
// source that answers with a failure. The GeoClue and gpsd sources read on a thread of their own,
// choose under a mutex whether a fix is wanted, and post it through the Poster; the posted closure
// locks a weak pointer, so it does nothing once the source is gone. deliverFix in the shared base
// also remembers the place, which deliverHeading needs to turn a magnetic heading into a true one.
LocationSource::~LocationSource() = default;

namespace {

// In metres, and a strict bound: exactly 500 from the last delivered fix is not yet a move.
constexpr double significantChangeMeters = 500;

// Splits at the first comma and allows spaces round either number. "52.5, 13.4" gives 52.5 and
// 13.4; "52.5,13.4,10" gives none, since the number does not use up the second part "13.4,10".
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
        // from_chars ignores the locale, so the decimal sign is a point everywhere. It stops at
        // the first character that does not fit, hence the test that it reached the end; isfinite
        // turns away "nan" and "inf", which it accepts.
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
    // Clearing the flag first makes headings already posted do nothing when they run; then the
    // motion stream is stopped. The derived part is already gone here, so a source with a thread
    // must end it in its own destructor.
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
        // The magnetometer is asked for separately because device motion is also available with an
        // accelerometer and a gyroscope alone, which know no north.
        return m_motion && m_motion->isAvailable(MotionSensor::magnetometer) && m_motion->isDeviceMotionAvailable();
    }
    void startUpdatingHeading(double filterDegrees) override
    {
        if (!headingAvailable())
            return;
        m_headingFilter = std::max(0.0, filterDegrees);
        // Forgetting the last heading lets the first one after a start through, whatever the
        // filter.
        m_lastHeading.reset();
        // The handler runs on the motion source's thread, so it uses its own copy of the poster
        // and leaves the members to the posted closure. An interval of 0.05 s asks for about 20
        // readings a second.
        m_motion->startDeviceMotion(0.05, [this, alive = m_alive, poster = m_poster](const DeviceMotion& motion) {
            if (!motion.magneticHeading)
                return;
            double magnetic = *motion.magneticHeading;
            double accuracy = motion.magneticAccuracy == MagneticFieldAccuracy::medium ? 5 : -1;
            // The flag is held by the closure itself, not reached through `this`, so it can still
            // be tested after the source is destroyed.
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
        // Nothing else sets the place, so headings get no computed true value until a first fix
        // has been delivered.
        m_lastPlace = fix.coordinate;
        if (onLocations)
            onLocations({ fix });
    }
    /// On the main thread: a magnetic heading, made true with the declination where the last fix was.
    void deliverHeading(double magnetic, double accuracy)
    {
        if (m_lastHeading) {
            // remainder takes the short way round the circle: from 359 to 1 the difference -358
            // becomes 2. The comparison is with the last delivered heading, so a slow turn adds up
            // until it reaches the filter; a filter of 0 holds nothing back.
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
            // A fractional year, because the declination drifts with time. 365.2425 * 86400 =
            // 31556952 seconds count as one year, so 47335428 s gives 1971.5.
            double year = 1970 + heading.timestamp.secondsSince1970 / (365.2425 * 86400);
            double north = magnetic + magneticDeclination(*m_lastPlace, year);
            // Brings the sum back into the range from 0 up to 360: 355 + 10 = 365 gives 5, and 2 -
            // 5 = -3 gives 357, because floor rounds down below zero too.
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
    // The way to make one, as the constructor is private: weak_from_this() gives a usable pointer
    // only for an object that a shared_ptr already owns.
    static std::shared_ptr<FixedSource> create(
        Poster poster, std::shared_ptr<MotionSource> motion, Coordinate coordinate)
    {
        return std::shared_ptr<FixedSource>(new FixedSource(std::move(poster), std::move(motion), coordinate));
    }
    void requestLocation() override
    {
        // Posted like the fixes of the threaded sources. The handler is looked up when the closure
        // runs, and without one the request is dropped.
        m_poster([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || !self->onLocations)
                return;
            Location fix;
            fix.coordinate = self->m_coordinate;
            // A typed position carries no accuracy of its own, so a constant is reported.
            fix.horizontalAccuracy = 100;
            fix.timestamp = pf::Date::now();
            self->deliverFix(fix);
        });
    }
    // A fixed position does not move, so there is nothing to monitor.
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
        // The failure takes the same way as a fix would, and is told only if the source and its
        // onFailure handler exist when the closure runs.
        m_poster([weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->onFailure)
                self->onFailure(pf::Error { pf::ErrorCode::unavailable,
                    "no position source: no GeoClue, no gpsd and no ORVANE_FIXED_LOCATION" });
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

#if ORV_HAVE_GIO
// Asks GeoClue, the desktop's position service, over the system bus (DBUS_SYSTEM_BUS_ADDRESS names another bus).
// The bus is spoken on a thread of its own with its own GLib main context; fixes are posted to the owner when asked
// for one or, while monitoring, when the position has moved.
class GeoClueSource final : public DesktopSource, public std::enable_shared_from_this<GeoClueSource> {
public:
    /// The source once GeoClue has given it a client and started it; else none, with the reason in `whyNot`.
    static std::shared_ptr<GeoClueSource> create(
        Poster poster, std::shared_ptr<MotionSource> motion, std::string& whyNot)
    {
        auto source = std::shared_ptr<GeoClueSource>(new GeoClueSource(std::move(poster), std::move(motion)));
        // The promise lives on this stack, so run() has to set it on each of its paths and not use
        // it afterwards; a path that forgot would leave the caller blocked in answer.get().
        std::promise<std::string> started;
        auto answer = started.get_future();
        // The thread gets a raw and a weak pointer, not a shared one: a shared one would keep the
        // source alive, and the destructor that ends the thread would never run. The raw pointer
        // holds because that destructor joins the thread.
        source->m_thread = pf::Thread("orv.geoclue",
            [raw = source.get(), weak = source->weak_from_this(), &started] { raw->run(weak, started); });
        whyNot = answer.get();
        if (!whyNot.empty()) {
            // After a failure run() returns without entering the loop, so a plain join is enough.
            // The destructor then finds no joinable thread and just releases the loop and the
            // context.
            source->m_thread.join();
            return nullptr;
        }
        return source;
    }

    ~GeoClueSource() override
    {
        if (m_thread.joinable()) {
            // An idle source quits the loop even when it has not started running yet.
            GSource* quit = g_idle_source_new();
            g_source_set_callback(
                quit,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                m_loop, nullptr);
            // Attached to the thread's own context, the quit is handled there between other
            // events, and run() then stops the client. The join can therefore wait for a D-Bus
            // call in progress.
            g_source_attach(quit, m_context);
            g_source_unref(quit);
            m_thread.join();
        }
        // Released only after the join, since the bus thread uses both until it ends.
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    void requestLocation() override
    {
        std::optional<Location> latest;
        {
            pf::MutexLocker lock(m_mutex);
            // GeoClue tells a position when it changes; a request after the first is answered with the last one.
            if (m_latest) {
                latest = m_latest;
                // An answer from memory counts as a delivery, so monitoring measures the next move
                // from this fix.
                m_lastDelivered = m_latest;
            } else {
                // Stays set until the next delivered fix; several requests before that share one
                // answer.
                m_requestPending = true;
            }
        }
        // Outside the locked block because post() takes m_mutex itself.
        if (latest)
            post(*latest);
    }
    void startMonitoringSignificantLocationChanges() override
    {
        pf::MutexLocker lock(m_mutex);
        m_monitoring = true;
    }
    const char* sourceName() const override { return "GeoClue"; }

private:
    static constexpr const char* service = "org.freedesktop.GeoClue2";
    static constexpr const char* clientInterface = "org.freedesktop.GeoClue2.Client";
    static constexpr int callTimeoutMs = 5000;

    GeoClueSource(Poster poster, std::shared_ptr<MotionSource> motion)
        : DesktopSource(std::move(poster), std::move(motion))
        , m_context(g_main_context_new())
        , m_loop(g_main_loop_new(m_context, false))
    {
    }

    // Takes over the error and frees it, so the caller must not use it again. A null error gives
    // "no answer".
    static std::string errorText(GError* error)
    {
        std::string text = error ? error->message : "no answer";
        if (error)
            g_error_free(error);
        return text;
    }

    /// A method call; null after a failure, with its reason in `why`.
    GVariant* call(const char* path, const char* interface, const char* method, GVariant* parameters,
        const GVariantType* reply, std::string& why)
    {
        GError* error = nullptr;
        // Blocks the bus thread for up to 5000 ms. A reply of another type than `reply` counts as
        // a failure. The caller owns a non-null result and has to unref it.
        GVariant* result = g_dbus_connection_call_sync(m_bus, service, path, interface, method, parameters, reply,
            G_DBUS_CALL_FLAGS_NONE, callTimeoutMs, nullptr, &error);
        if (!result)
            why = std::string(method) + ": " + errorText(error);
        return result;
    }
    // Addresses the client object, so m_client must already hold its path. A floating `value` is
    // taken over by the tuple it is packed into.
    bool setProperty(const char* name, GVariant* value, std::string& why)
    {
        GVariant* done = call(m_client.c_str(), "org.freedesktop.DBus.Properties", "Set",
            g_variant_new("(ssv)", clientInterface, name, value), nullptr, why);
        if (done)
            g_variant_unref(done);
        return done != nullptr;
    }

    /// Starts a client, tells `started` how that went ("" when it runs) and, when it runs, serves the bus until the
    /// source is destroyed.
    void run(const std::weak_ptr<GeoClueSource>& weak, std::promise<std::string>& started)
    {
        // Has to come before startClient(): GLib delivers a signal in the context that was the
        // thread's default at the time of the subscription, and this is the one the loop below
        // serves.
        g_main_context_push_thread_default(m_context);
        std::string why = startClient();
        if (!why.empty()) {
            // A start that failed halfway may leave a connection and a subscription behind;
            // stopClient() undoes just the steps that were reached.
            stopClient();
            g_main_context_pop_thread_default(m_context);
            started.set_value(why);
            return;
        }
        {
            pf::MutexLocker lock(m_mutex);
            // Set before create() is released, so no request can reach post() while the weak
            // pointer is still empty.
            m_weak = weak;
        }
        // From here on requests may come in beside this thread. One that finds no position yet is
        // marked as pending and met by readLocation().
        started.set_value("");
        // A position GeoClue already had when the client started.
        std::string ignored;
        // The reply wraps the property in a variant, so it is unpacked and its type checked before
        // it is used as a path. A failed read is ignored; the signal can still bring a position.
        if (GVariant* current = call(m_client.c_str(), "org.freedesktop.DBus.Properties", "Get",
                g_variant_new("(ss)", clientInterface, "Location"), G_VARIANT_TYPE("(v)"), ignored)) {
            GVariant* value = nullptr;
            g_variant_get(current, "(v)", &value);
            if (g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH))
                readLocation(g_variant_get_string(value, nullptr));
            g_variant_unref(value);
            g_variant_unref(current);
        }
        // Dispatches the signals until the destructor's idle source quits the loop. The cleanup
        // then runs on this same thread, the one that uses m_bus.
        g_main_loop_run(m_loop);
        stopClient();
        g_main_context_pop_thread_default(m_context);
    }

    std::string startClient()
    {
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
        if (!address)
            return "no system bus: " + errorText(error);
        m_bus = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
        if (!m_bus)
            return "no system bus: " + errorText(error);
        // With exit-on-close set, GIO would end the whole process when the bus connection closes.
        g_dbus_connection_set_exit_on_close(m_bus, false);
        std::string why;
        GVariant* client = call("/org/freedesktop/GeoClue2/Manager", "org.freedesktop.GeoClue2.Manager", "GetClient",
            nullptr, G_VARIANT_TYPE("(o)"), why);
        if (!client)
            return why;
        const char* path = nullptr;
        // The & form borrows the path from `client`, so it is copied into m_client before the
        // variant is released.
        g_variant_get(client, "(&o)", &path);
        m_client = path;
        g_variant_unref(client);
        // GeoClue asks who the client is before it starts one; the exact level asks for GPS where there is one.
        constexpr guint32 exactAccuracy = 8;
        // The first property that fails ends the chain and leaves its reason in `why`. The
        // distance threshold of 0 leaves the choice of what counts as a move to readLocation().
        if (!setProperty("DesktopId", g_variant_new_string("orvane"), why)
            || !setProperty("RequestedAccuracyLevel", g_variant_new_uint32(exactAccuracy), why)
            || !setProperty("DistanceThreshold", g_variant_new_uint32(0), why))
            return why;
        // Subscribed before Start, so that a signal sent right after it is not missed. `this` is
        // passed raw: the callback runs on the bus thread, which stopClient() unsubscribes before
        // it ends and which the destructor joins.
        m_subscription = g_dbus_connection_signal_subscribe(
            m_bus, service, clientInterface, "LocationUpdated", m_client.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                gpointer self) {
                const char* oldPath = nullptr;
                const char* newPath = nullptr;
                if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oo)")))
                    return;
                g_variant_get(parameters, "(&o&o)", &oldPath, &newPath);
                static_cast<GeoClueSource*>(self)->readLocation(newPath);
            },
            this, nullptr);
        GVariant* start = call(m_client.c_str(), clientInterface, "Start", nullptr, nullptr, why);
        if (!start)
            return why;
        g_variant_unref(start);
        // Set only after a successful Start, so stopClient() sends no Stop for a client that never
        // ran.
        m_started = true;
        return "";
    }

    void stopClient()
    {
        // Without a connection there is nothing to undo. Otherwise the order is subscription,
        // client, connection, because the first two steps still need m_bus.
        if (!m_bus)
            return;
        if (m_subscription)
            g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
        if (m_started) {
            std::string ignored;
            if (GVariant* stopped = call(m_client.c_str(), clientInterface, "Stop", nullptr, nullptr, ignored))
                g_variant_unref(stopped);
        }
        g_object_unref(m_bus);
        m_bus = nullptr;
    }

    /// On the bus thread: the position at `path`, delivered when asked for.
    void readLocation(const char* path)
    {
        // The path "/" stands for no position yet, so there is no object to ask.
        if (!path || std::string_view(path) == "/")
            return;
        std::string why;
        // One GetAll brings the values in a single reply, where separate calls could mix two
        // states of the object.
        GVariant* all = call(path, "org.freedesktop.DBus.Properties", "GetAll",
            g_variant_new("(s)", "org.freedesktop.GeoClue2.Location"), G_VARIANT_TYPE("(a{sv})"), why);
        if (!all)
            return;
        GVariant* properties = g_variant_get_child_value(all, 0);
        auto number = [&](const char* name) -> std::optional<double> {
            double value = 0;
            // The lookup fails for a missing entry and for one of another type, so both end as
            // nullopt, like a value that is not finite.
            if (!g_variant_lookup(properties, name, "d", &value) || !std::isfinite(value))
                return std::nullopt;
            return value;
        };
        auto latitude = number("Latitude");
        auto longitude = number("Longitude");
        auto accuracy = number("Accuracy");
        auto altitude = number("Altitude");
        guint64 seconds = 0, microseconds = 0;
        bool stamped = g_variant_lookup(properties, "Timestamp", "(tt)", &seconds, &microseconds);
        // The values are copied out by now, so the early returns below have nothing left to
        // release.
        g_variant_unref(properties);
        g_variant_unref(all);
        if (!latitude || !longitude)
            return;
        Location fix;
        fix.coordinate = { *latitude, *longitude };
        if (!fix.coordinate.isValid())
            return;
        // A missing or negative accuracy becomes 100.
        fix.horizontalAccuracy = accuracy && *accuracy >= 0 ? *accuracy : 100;
        // GeoClue tells an unknown altitude as the lowest double.
        if (altitude && *altitude > -1e6) {
            fix.altitude = *altitude;
            // No vertical accuracy is read from the reply, so the horizontal one is used for the
            // altitude too.
            fix.verticalAccuracy = fix.horizontalAccuracy;
        }
        // The stamp is a pair of seconds and microseconds: 100 and 500000 give 100.5. Without one,
        // the time of reading is used.
        fix.timestamp = stamped ? pf::Date { double(seconds) + double(microseconds) / 1e6 } : pf::Date::now();
        bool deliver = false;
        {
            pf::MutexLocker lock(m_mutex);
            // Kept even when it is not delivered, for requestLocation() to answer from.
            m_latest = fix;
            // The distance is taken from the last delivered fix, not the last one read: two steps
            // of 300 m the same way are held back at 300 and delivered at 600. With nothing
            // delivered yet, the fix counts as a move.
            bool moved = !m_lastDelivered
                || distanceMeters(m_lastDelivered->coordinate, fix.coordinate) > significantChangeMeters;
            deliver = m_requestPending || (m_monitoring && moved);
            if (deliver) {
                m_requestPending = false;
                m_lastDelivered = fix;
            }
        }
        if (deliver)
            post(fix);
    }

    // Called by requestLocation() as well as on the bus thread, hence the lock round the copy of
    // m_weak. The closure owns a copy of the fix and does not keep the source alive while it
    // waits.
    void post(const Location& fix)
    {
        std::weak_ptr<GeoClueSource> weak;
        {
            pf::MutexLocker lock(m_mutex);
            weak = m_weak;
        }
        m_poster([weak, fix] {
            auto self = weak.lock();
            if (self && self->onLocations)
                self->deliverFix(fix);
        });
    }

    GMainContext* m_context;
    GMainLoop* m_loop;
    pf::Thread m_thread;
    // Used on the bus thread only.
    GDBusConnection* m_bus { nullptr };
    std::string m_client;
    guint m_subscription { 0 };
    bool m_started { false };
    pf::Mutex m_mutex;
    std::weak_ptr<GeoClueSource> m_weak ORV_GUARDED_BY(m_mutex);
    bool m_requestPending ORV_GUARDED_BY(m_mutex) { false };
    bool m_monitoring ORV_GUARDED_BY(m_mutex) { false };
    std::optional<Location> m_latest ORV_GUARDED_BY(m_mutex);
    // The point from which monitoring measures a move; it can lag behind m_latest.
    std::optional<Location> m_lastDelivered ORV_GUARDED_BY(m_mutex);
};
#endif

#if ORV_HAVE_LIBGPS
// Reads gpsd's reports on a thread of its own and posts fixes to the owner when asked for one or, while
// monitoring, when the position has moved.
class GpsdSource final : public DesktopSource, public std::enable_shared_from_this<GpsdSource> {
public:
    static std::shared_ptr<GpsdSource> create(
        Poster poster, std::shared_ptr<MotionSource> motion, const std::string& host, const std::string& port)
    {
        auto source = std::shared_ptr<GpsdSource>(new GpsdSource(std::move(poster), std::move(motion)));
        // On failure the source is dropped with m_open still false, so its destructor does not
        // close a connection that was never made.
        if (gps_open(host.c_str(), port.c_str(), &source->m_gps) != 0)
            return nullptr;
        source->m_open = true;
        // Turns on gpsd's stream of reports, which readLoop() waits for.
        gps_stream(&source->m_gps, WATCH_ENABLE | WATCH_JSON, nullptr);
        source->m_thread
            = pf::Thread("orv.gpsd", [weak = source->weak_from_this(), raw = source.get()] { raw->readLoop(weak); });
        return source;
    }

    ~GpsdSource() override
    {
        // The loop tests the flag between waits, and gps_waiting gives up after 250000
        // microseconds, so with a quiet gpsd the join takes about a quarter of a second at most.
        // The stream is closed only after the join, because the thread reads through m_gps until
        // then.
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
        pf::MutexLocker lock(m_mutex);
        // Met by the next usable fix that readLoop() takes; no earlier fix is kept to answer from,
        // unlike in the GeoClue source.
        m_requestPending = true;
    }
    void startMonitoringSignificantLocationChanges() override
    {
        pf::MutexLocker lock(m_mutex);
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
            // Reports with less than a 2D fix or without finite coordinates are passed over, and a
            // pending request stays pending.
            if (m_gps.fix.mode < MODE_2D || !std::isfinite(m_gps.fix.latitude) || !std::isfinite(m_gps.fix.longitude))
                continue;
            Location fix;
            fix.coordinate = { m_gps.fix.latitude, m_gps.fix.longitude };
            // gpsd marks an estimate it does not have as not a number; 50 is reported then, and
            // likewise for the altitude below.
            fix.horizontalAccuracy = std::isfinite(m_gps.fix.eph) ? m_gps.fix.eph : 50;
            if (m_gps.fix.mode >= MODE_3D && std::isfinite(m_gps.fix.altMSL)) {
                fix.altitude = m_gps.fix.altMSL;
                fix.verticalAccuracy = std::isfinite(m_gps.fix.epv) ? m_gps.fix.epv : 50;
            }
            // Seconds and nanoseconds: 100 and 250000000 give 100.25.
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

    // Decides and records in one step under the mutex, so a request made meanwhile is either met
    // by this fix or left whole for the next.
    bool shouldDeliver(const Location& fix)
    {
        pf::MutexLocker lock(m_mutex);
        bool moved
            = !m_lastDelivered || distanceMeters(m_lastDelivered->coordinate, fix.coordinate) > significantChangeMeters;
        // A refused fix leaves m_lastDelivered alone, so small steps add up. While monitoring
        // without a request, 450 m from that point is held back and 550 m is delivered.
        if (!m_requestPending && !(m_monitoring && moved))
            return false;
        // A fix sent because of a move also meets a waiting request.
        m_requestPending = false;
        m_lastDelivered = fix;
        return true;
    }

    // Used by create() before the thread starts, by readLoop() while it runs and by the destructor
    // after the join, so it needs no mutex.
    gps_data_t m_gps {};
    bool m_open { false };
    // Atomic because the destructor sets it while readLoop() tests it without the mutex.
    std::atomic<bool> m_stopping { false };
    pf::Thread m_thread;
    pf::Mutex m_mutex;
    bool m_requestPending ORV_GUARDED_BY(m_mutex) { false };
    bool m_monitoring ORV_GUARDED_BY(m_mutex) { false };
    std::optional<Location> m_lastDelivered ORV_GUARDED_BY(m_mutex);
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
    // Each missing source is said once a run, however often sources are made.
    auto sayOnce
        = [](std::once_flag& flag, const std::string& text) { std::call_once(flag, [&] { pf::notice(text); }); };
#if ORV_HAVE_GIO
    std::string whyNoGeoClue;
    // The poster and the motion source are passed as copies, because a source that fails must
    // leave both for the next one. The call blocks until the client runs or has failed.
    if (auto source = GeoClueSource::create(poster, motion, whyNoGeoClue))
        return source;
    static std::once_flag noGeoClue;
    sayOnce(noGeoClue, "position: GeoClue does not answer (" + whyNoGeoClue + ")");
#endif
#if ORV_HAVE_LIBGPS
    // ORVANE_GPSD names another gpsd as "host:port"; the local one is the default.
    std::string host = "localhost", port = DEFAULT_GPSD_PORT;
    // An empty variable counts as unset. The split is at the last colon: "box:3000" gives host
    // "box" and port "3000"; "box" alone has no colon, so substr takes the whole text and the port
    // keeps its default.
    if (const char* gpsd = std::getenv("ORVANE_GPSD"); gpsd && *gpsd) {
        std::string_view text(gpsd);
        auto colon = text.rfind(':');
        host = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos)
            port = std::string(text.substr(colon + 1));
    }
    if (auto source = GpsdSource::create(poster, motion, host, port))
        return source;
    static std::once_flag noGpsd;
    sayOnce(noGpsd, fmt::format("position: no gpsd answers at {}:{}", host, port));
#endif
    if (const char* fixed = std::getenv("ORVANE_FIXED_LOCATION"); fixed && *fixed) {
        // Text that does not parse is not fatal: after the notice control falls through to the
        // NoSource below.
        if (auto coordinate = parseCoordinate(fixed))
            return FixedSource::create(std::move(poster), std::move(motion), *coordinate);
        pf::notice("ORVANE_FIXED_LOCATION is not \"latitude,longitude\"; no position source");
    } else {
        static std::once_flag noFixed;
        sayOnce(noFixed, "position: no fixed position is set (ORVANE_FIXED_LOCATION); the program has no position");
    }
    // The last resort, so the caller gets a source and not null; it still offers the compass when
    // the motion source has one.
    return NoSource::create(std::move(poster), std::move(motion));
}

}
