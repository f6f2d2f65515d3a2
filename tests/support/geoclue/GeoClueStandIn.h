/*
 * Runs a GLib main loop on a thread of its own, which owns the D-Bus connection and answers calls
 * and property reads, while the test steers it from outside. The constructor blocks until that
 * thread reports that setup worked or failed. A position goes from moveTo() through m_pending to
 * publish(), which makes it m_fix under a new object path and signals it if a client has started.
 * The destructor stops the loop and joins the thread before the GLib objects and the bus go.
 */
#pragma once
// GeoClueStandIn: a private message bus (`PrivateBus`) with a small position service on it that
// answers as GeoClue does: the manager hands out a client, the client starts and tells each new position by the
// LocationUpdated signal with a location object. Point DBUS_SYSTEM_BUS_ADDRESS at address() for the program to
// find it. Links GIO (gio-2.0).

#include "tests/support/dbus/PrivateBus.h"

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class GeoClueStandIn {
public:
    /// Starts the bus and the service; running() tells whether both came up (dbus-daemon is installed).
    GeoClueStandIn()
        : m_context(g_main_context_new())
        , m_loop(g_main_loop_new(m_context, false))
    {
        if (m_daemonBus.address().empty())
            return;
        std::promise<bool> ready;
        auto answer = ready.get_future();
        m_thread = std::thread([this, &ready] { serve(ready); });
        // The thread holds `ready` by reference and it lives on this stack, so the constructor has
        // to wait for the answer here.
        m_running = answer.get();
    }
    ~GeoClueStandIn()
    {
        if (m_thread.joinable()) {
            // The quit is queued because serve() reports ready before it enters g_main_loop_run():
            // a direct g_main_loop_quit() in that gap would be lost and join() would never return.
            // After a failed setup the loop never runs, and the source goes with the context.
            GSource* quit = g_idle_source_new();
            g_source_set_callback(
                quit,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                m_loop, nullptr);
            g_source_attach(quit, m_context);
            g_source_unref(quit);
            m_thread.join();
        }
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }
    GeoClueStandIn(const GeoClueStandIn&) = delete;
    GeoClueStandIn& operator=(const GeoClueStandIn&) = delete;

    bool running() const { return m_running; }
    const std::string& address() const { return m_daemonBus.address(); }

    /// Answers the client's Start with an access-denied error, as GeoClue does when the user keeps the position.
    void refuseStart() { m_refuseStart = true; }

    /// The service's position moves: a new location object, told to a started client.
    void moveTo(double latitude, double longitude, double accuracy, double altitude = -1.7976931348623157e308)
    {
        {
            // Moves that come faster than the service's thread runs share the later fix: after
            // moveTo(1, ...) and moveTo(2, ...) in one go, two locations are published, both at
            // latitude 2.
            std::lock_guard lock(m_mutex);
            m_pending = { latitude, longitude, accuracy, altitude };
        }
        // Queues publish() for the thread that runs m_context, where the connection and the
        // registrations are used; moveTo() returns without waiting for it.
        g_main_context_invoke(
            m_context,
            [](gpointer self) {
                static_cast<GeoClueStandIn*>(self)->publish();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    /// What the client set before starting, and whether it runs; read after a bounded wait on the condition.
    std::string desktopId() const
    {
        std::lock_guard lock(m_mutex);
        return m_desktopId;
    }
    bool started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    /// Waits up to 10 s for the client to be started (or stopped, with `started` false).
    bool waitUntilStarted(bool started = true) const
    {
        std::unique_lock lock(m_mutex);
        // Returns at once if the state already matches, and false after the 10 s. Start is
        // answered before m_started is set, so a client can have its reply while started() is
        // still false.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started == started; });
    }

private:
    struct Fix {
        double latitude, longitude, accuracy, altitude;
    };
    // GIO checks calls against this description first, so a method or property not listed here
    // never reaches methodCall() or getProperty().
    static constexpr const char* introspection = R"xml(<node>
  <interface name="org.freedesktop.GeoClue2.Manager">
    <method name="GetClient"><arg name="client" type="o" direction="out"/></method>
    <method name="CreateClient"><arg name="client" type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Client">
    <method name="Start"/>
    <method name="Stop"/>
    <signal name="LocationUpdated"><arg name="old" type="o"/><arg name="new" type="o"/></signal>
    <property name="Location" type="o" access="read"/>
    <property name="DistanceThreshold" type="u" access="readwrite"/>
    <property name="TimeThreshold" type="u" access="readwrite"/>
    <property name="DesktopId" type="s" access="readwrite"/>
    <property name="RequestedAccuracyLevel" type="u" access="readwrite"/>
    <property name="Active" type="b" access="read"/>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Location">
    <property name="Latitude" type="d" access="read"/>
    <property name="Longitude" type="d" access="read"/>
    <property name="Accuracy" type="d" access="read"/>
    <property name="Altitude" type="d" access="read"/>
    <property name="Speed" type="d" access="read"/>
    <property name="Heading" type="d" access="read"/>
    <property name="Description" type="s" access="read"/>
    <property name="Timestamp" type="(tt)" access="read"/>
  </interface>
</node>)xml";
    static constexpr const char* managerPath = "/org/freedesktop/GeoClue2/Manager";
    static constexpr const char* clientPath = "/org/freedesktop/GeoClue2/Client/1";

    void serve(std::promise<bool>& ready)
    {
        // GIO delivers an object's calls to the context that was the thread's default at
        // registration, so this must come before connectAndRegister().
        g_main_context_push_thread_default(m_context);
        bool up = connectAndRegister();
        ready.set_value(up);
        if (up)
            g_main_loop_run(m_loop);
        // Reached after a failed setup too, hence the null checks below; m_registrations holds
        // just the objects that did register, removed while the connection still exists.
        for (guint id : m_registrations)
            g_dbus_connection_unregister_object(m_bus, id);
        if (m_bus)
            g_object_unref(m_bus);
        if (m_node)
            g_dbus_node_info_unref(m_node);
        g_main_context_pop_thread_default(m_context);
    }

    bool connectAndRegister()
    {
        m_bus = g_dbus_connection_new_for_address_sync(address().c_str(),
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!m_bus)
            return false;
        g_dbus_connection_set_exit_on_close(m_bus, false);
        m_node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        if (!m_node)
            return false;
        // The objects are in place before the name is asked for, so a client that finds the
        // service by name finds them behind it.
        if (!registerObject(managerPath, "org.freedesktop.GeoClue2.Manager")
            || !registerObject(clientPath, "org.freedesktop.GeoClue2.Client"))
            return false;
        GVariant* owned = g_dbus_connection_call_sync(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.GeoClue2", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (!owned)
            return false;
        g_variant_unref(owned);
        return true;
    }

    bool registerObject(const std::string& path, const char* interface)
    {
        static const GDBusInterfaceVTable vtable { &GeoClueStandIn::methodCall, &GeoClueStandIn::getProperty,
            &GeoClueStandIn::setProperty, { nullptr } };
        guint id = g_dbus_connection_register_object(
            m_bus, path.c_str(), g_dbus_node_info_lookup_interface(m_node, interface), &vtable, this, nullptr, nullptr);
        if (id)
            m_registrations.push_back(id);
        return id != 0;
    }

    // Each position gets a path of its own: the first move signals from "/" to a path ending in
    // Location/1, the second from there to Location/2. Earlier objects stay registered until
    // serve() ends and, as there is one m_fix, answer with the newest position.
    void publish()
    {
        std::string previous = m_location;
        {
            std::lock_guard lock(m_mutex);
            m_fix = m_pending;
            m_location = "/org/freedesktop/GeoClue2/Location/" + std::to_string(++m_locations);
        }
        // Comes before the signal, since the client may read the new object as soon as it hears of
        // it. The lock is released by now because started() takes m_mutex again, which one thread
        // cannot hold twice.
        registerObject(m_location, "org.freedesktop.GeoClue2.Location");
        if (started())
            tellLocation(previous);
    }
    void tellLocation(const std::string& previous)
    {
        g_dbus_connection_emit_signal(m_bus, nullptr, clientPath, "org.freedesktop.GeoClue2.Client", "LocationUpdated",
            g_variant_new("(oo)", previous.c_str(), m_location.c_str()), nullptr);
    }

    static void methodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
        GDBusMethodInvocation* invocation, gpointer data)
    {
        auto& self = *static_cast<GeoClueStandIn*>(data);
        std::string name = method;
        if (name == "GetClient" || name == "CreateClient") {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", clientPath));
        } else if (name == "Start") {
            // A client that has set no DesktopId is refused as well; m_started is left alone and
            // no position is told.
            if (self.m_refuseStart || self.desktopId().empty()) {
                g_dbus_method_invocation_return_dbus_error(
                    invocation, "org.freedesktop.DBus.Error.AccessDenied", "'orvane' disallowed");
                return;
            }
            g_dbus_method_invocation_return_value(invocation, nullptr);
            self.setStarted(true);
            // A position set before the client started is told now, with "/" as the old location;
            // if there is none yet, the first signal comes from publish().
            if (self.m_location != "/")
                self.tellLocation("/");
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
            self.setStarted(false);
        }
    }
    static GVariant* getProperty(
        GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar* property, GError**, gpointer data)
    {
        auto& self = *static_cast<GeoClueStandIn*>(data);
        std::lock_guard lock(self.m_mutex);
        std::string name = property;
        // The path alone decides: the manager declares no properties, so whatever is not the
        // client is a location object.
        if (std::string(path) == clientPath) {
            if (name == "Location")
                return g_variant_new_object_path(self.m_location.c_str());
            if (name == "DesktopId")
                return g_variant_new_string(self.m_desktopId.c_str());
            if (name == "Active")
                return g_variant_new_boolean(self.m_started);
            return g_variant_new_uint32(0);
        }
        if (name == "Latitude")
            return g_variant_new_double(self.m_fix.latitude);
        if (name == "Longitude")
            return g_variant_new_double(self.m_fix.longitude);
        if (name == "Accuracy")
            return g_variant_new_double(self.m_fix.accuracy);
        if (name == "Altitude")
            return g_variant_new_double(self.m_fix.altitude);
        if (name == "Description")
            return g_variant_new_string("stand-in");
        if (name == "Timestamp")
            return g_variant_new("(tt)", guint64(1718971200), guint64(0));
        return g_variant_new_double(-1);
    }
    static gboolean setProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
        GVariant* value, GError**, gpointer data)
    {
        auto& self = *static_cast<GeoClueStandIn*>(data);
        std::lock_guard lock(self.m_mutex);
        // Other writable properties are accepted but not kept, so they still read as 0 afterwards;
        // returning true tells GIO that the write succeeded.
        if (std::string(property) == "DesktopId")
            self.m_desktopId = g_variant_get_string(value, nullptr);
        return true;
    }
    void setStarted(bool started)
    {
        std::lock_guard lock(m_mutex);
        m_started = started;
        m_changed.notify_all();
    }

    GMainContext* m_context;
    GMainLoop* m_loop;
    // Destroyed after the destructor's body, so the daemon ends only once serve() has let go of
    // its connection.
    PrivateBus m_daemonBus;
    bool m_running { false };
    std::thread m_thread;
    // Atomic because the test sets it while the service's thread reads it without m_mutex; nothing
    // sets it back.
    std::atomic<bool> m_refuseStart { false };
    // Used on the service's thread only.
    GDBusConnection* m_bus { nullptr };
    // Kept until serve() ends, as each new location looks up its interface in it.
    GDBusNodeInfo* m_node { nullptr };
    std::vector<guint> m_registrations;
    int m_locations { 0 };
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    // Guarded by m_mutex.
    std::string m_location { "/" };
    std::string m_desktopId;
    bool m_started { false };
    Fix m_fix {};
    // Handed over by moveTo(); clients read m_fix instead, which changes together with m_location
    // under one lock.
    Fix m_pending {};
};

}
