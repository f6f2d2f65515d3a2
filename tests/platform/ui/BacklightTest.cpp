// The screen's backlight: which device is found, the level a fraction makes, and the login manager's call that
// sets it, answered by a stand-in of the login manager on a bus of the test's own.

#include "platform/ui/Backlight.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempHome.h"
#include "tests/support/dbus/PrivateBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace {

/// The login manager's session object with its SetBrightness, on a private bus; each call is kept, and answered
/// with success or, once `refuse` is set, with an access-denied error.
class LoginManagerStandIn {
public:
    // The object path is kept along with the arguments, so a test also sees which session was
    // addressed.
    struct Call {
        std::string subsystem;
        std::string name;
        std::uint32_t level { 0 };
        std::string path;
        bool operator==(const Call&) const = default;
    };

    // Waits until the serving thread reports whether it is up, so running() is settled once
    // construction ends. If the private bus has no address, no thread starts and running() stays
    // false, which makes the test skip.
    LoginManagerStandIn()
        : m_context(g_main_context_new())
        , m_loop(g_main_loop_new(m_context, false))
    {
        if (m_daemon.address().empty())
            return;
        // The thread borrows this local promise, so serve() must answer on success and on failure
        // alike; without an answer the wait below would never end.
        std::promise<bool> ready;
        auto answer = ready.get_future();
        m_thread = std::thread([this, &ready] { serve(ready); });
        m_running = answer.get();
    }
    ~LoginManagerStandIn()
    {
        if (m_thread.joinable()) {
            // The quit is queued on the loop's own context and runs on its thread. Called directly
            // from here, it could come before the loop had started and be lost, and the join would
            // then hang.
            g_main_context_invoke(
                m_context,
                [](gpointer loop) {
                    g_main_loop_quit(static_cast<GMainLoop*>(loop));
                    return G_SOURCE_REMOVE;
                },
                m_loop);
            m_thread.join();
        }
        // Released only after the join, since the thread uses both until it ends.
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    bool running() const { return m_running; }
    const std::string& address() const { return m_daemon.address(); }
    void refuse() { m_refuse = true; }
    // Returns a copy made under the lock, as the serving thread may add a call at any moment.
    std::vector<Call> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    // GDBus checks incoming arguments against this description, so its two strings and one
    // unsigned number must agree with the format that methodCall() unpacks.
    static constexpr const char* introspection = R"xml(<node>
  <interface name="org.freedesktop.login1.Session">
    <method name="SetBrightness">
      <arg name="subsystem" type="s" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="brightness" type="u" direction="in"/>
    </method>
  </interface>
</node>)xml";

    void serve(std::promise<bool>& ready)
    {
        // Must come before the object is registered: GDBus delivers calls in the context that is
        // the thread's default at registration, and this is the context that m_loop runs.
        g_main_context_push_thread_default(m_context);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address().c_str(),
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        guint registration = 0;
        bool up = false;
        if (bus && node) {
            // Losing the private bus must not end the test process.
            g_dbus_connection_set_exit_on_close(bus, false);
            static const GDBusInterfaceVTable vtable { &LoginManagerStandIn::methodCall, nullptr, nullptr,
                { nullptr } };
            // The object is registered before the name is requested, so a caller that finds the
            // name also finds the object behind it.
            registration = g_dbus_connection_register_object(
                bus, "/org/freedesktop/login1/session/auto", node->interfaces[0], &vtable, this, nullptr, nullptr);
            GVariant* owned = registration
                ? g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.login1", 4u),
                    G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr)
                : nullptr;
            up = owned != nullptr;
            if (owned)
                g_variant_unref(owned);
        }
        // Reported before the loop runs, because running it blocks until the destructor quits it.
        // A call that arrives in between waits in the context. When setup failed, the loop is
        // skipped and the thread goes straight to the clean-up.
        ready.set_value(up);
        if (up)
            g_main_loop_run(m_loop);
        // An id of 0 means nothing was registered. The object is taken off the connection while
        // the connection is still held.
        if (registration)
            g_dbus_connection_unregister_object(bus, registration);
        if (node)
            g_dbus_node_info_unref(node);
        if (bus)
            g_object_unref(bus);
        g_main_context_pop_thread_default(m_context);
    }

    static void methodCall(GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar*,
        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto& self = *static_cast<LoginManagerStandIn*>(data);
        const gchar* subsystem = nullptr;
        const gchar* name = nullptr;
        guint32 level = 0;
        // "&s" lends pointers into the parameters, so nothing is freed here, but the strings must
        // be copied before the invocation is answered and given up.
        g_variant_get(parameters, "(&s&su)", &subsystem, &name, &level);
        {
            // The call is kept before it is answered, so a test that has its reply will find the
            // call in calls(). The lock covers only the list and is released before replying.
            std::lock_guard lock(self.m_mutex);
            self.m_calls.push_back({ subsystem, name, level, path });
        }
        if (self.m_refuse)
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.DBus.Error.AccessDenied", "Not in control of this session");
        else
            g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    // Declared first, so the bus is up before the constructor's body reads its address and goes
    // away only after the thread is joined.
    test::PrivateBus m_daemon;
    GMainContext* m_context;
    GMainLoop* m_loop;
    std::thread m_thread;
    bool m_running { false };
    // Set by the test's thread and read by the serving thread, hence atomic.
    std::atomic<bool> m_refuse { false };
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

/// Points the system bus at an address for the test's time.
struct ScopedSystemBus : test::ScopedEnvironment {
    // GLib takes the system bus address from this variable, which leads the code under test to the
    // private bus.
    explicit ScopedSystemBus(const std::string& address)
        : test::ScopedEnvironment("DBUS_SYSTEM_BUS_ADDRESS", address)
    {
    }
};

// The folder setting is global, so the old one is read while the members are initialised, before
// the constructor replaces it, and is put back at the end. The new folder is not created here,
// which lets a test see it missing.
struct BacklightTest : ::testing::Test {
    test::TempHome home;
    std::filesystem::path folder = home.path() / "backlight";
    std::filesystem::path previous = ui::backlightFolder();

    BacklightTest() { ui::setBacklightFolder(folder); }
    ~BacklightTest() override { ui::setBacklightFolder(previous); }

    // Writes the level exactly as given, so a case can choose a trailing newline, words or nothing
    // at all.
    void device(const std::string& name, const std::string& maxBrightness)
    {
        std::filesystem::create_directories(folder / name);
        std::ofstream(folder / name / "max_brightness") << maxBrightness;
    }
};

TEST_F(BacklightTest, TheFirstDeviceWithAReadableHighestLevelIsTheScreens)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> devices;
        std::optional<ui::Backlight> found;
        const char* why;
    };
    // "b" is made before "a" and yet "a" is found, so the order comes from the names and not from
    // creation. 99999999999 is too large for 32 bits and must be passed over, not cut down to a
    // smaller number.
    const Case cases[] = {
        { {}, std::nullopt, "no folder: a desktop monitor or a virtual display" },
        { { { "intel_backlight", "96000\n" } }, ui::Backlight { "intel_backlight", 96000 }, "one device" },
        { { { "b", "255" }, { "a", "100" } }, ui::Backlight { "a", 100 }, "in name order" },
        { { { "a", "0" }, { "b", "-4" }, { "c", "bright" }, { "d", "99999999999" }, { "e", "7" } },
            ui::Backlight { "e", 7 }, "a zero, negative, wordy or oversized level is passed over" },
        { { { "a", "" } }, std::nullopt, "an empty level is no device" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Devices left from the case before would otherwise be found again.
        std::filesystem::remove_all(folder);
        for (const auto& [name, level] : c.devices)
            device(name, level);
        EXPECT_EQ(ui::screenBacklight(), c.found);
    }
}

TEST_F(BacklightTest, AFractionIsClampedAndRoundedToALevel)
{
    ui::Backlight panel { "panel", 255 };
    struct Case {
        double fraction;
        std::uint32_t level;
    };
    // 0.5 of 255 is 127.5, which rounds up to 128. Fractions beyond the range go to the nearest
    // end. NaN needs its own row because it compares false with both limits and has no integer
    // value.
    const Case cases[] = { { 1.0, 255 }, { 0.5, 128 }, { 0.0, 0 }, { 2.0, 255 }, { -1.0, 0 }, { std::nan(""), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(ui::backlightLevel(panel, c.fraction), c.level) << c.fraction;
}

TEST_F(BacklightTest, TheLoginManagerIsAskedToSetTheLevelAndARefusalOrNoBusIsAFailure)
{
    LoginManagerStandIn manager;
    if (!manager.running())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // Declared after the manager, so the address is put back before the bus it names goes away.
    ScopedSystemBus bus(manager.address());
    ui::Backlight panel { "intel_backlight", 96000 };

    auto set = ui::setBacklightBrightness(panel, 1.0);
    ASSERT_FALSE(set.isError()) << set.error().message;
    EXPECT_EQ(manager.calls(),
        (std::vector<LoginManagerStandIn::Call> {
            { "backlight", "intel_backlight", 96000, "/org/freedesktop/login1/session/auto" } }));

    manager.refuse();
    set = ui::setBacklightBrightness(panel, 0.25);
    ASSERT_TRUE(set.isError()) << "a refusal is not taken for success";
    EXPECT_EQ(set.error().code, pf::ErrorCode::unavailable);
    // The reason given by the login manager has to reach the caller inside the message.
    EXPECT_NE(set.error().message.find("Not in control of this session"), std::string::npos) << set.error().message;
    EXPECT_EQ(manager.calls().back().level, 24000u);

    // Points at a socket that was never created. The login manager is still running on the first
    // bus, so this fails only if the address is looked up anew and no earlier connection is used.
    ScopedSystemBus nowhere("unix:path=" + (home.path() / "no-bus").string());
    set = ui::setBacklightBrightness(panel, 1.0);
    ASSERT_TRUE(set.isError());
    EXPECT_EQ(set.error().code, pf::ErrorCode::unavailable);
}

}
