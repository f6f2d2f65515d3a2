/*
 * Runs the file chooser against a file chooser portal served from a second thread on a private
 * session bus. A test sets the portal's answer under its mutex, asks through the fixture's
 * choose(), and the portal records the request, returns a request handle and then emits the
 * Response signal on that handle. The bus has to be up before a portal is constructed, because the
 * portal looks up the session address as soon as its thread starts. Without a portal the same
 * fixture shows how the chooser fails.
 */
#include "platform/core/UserDefaults.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr const char* fileChooserXml = R"(<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

/// A stand-in for the desktop's file chooser portal on the private session bus: it answers every OpenFile at once
/// with `answer` (a file URI), or as cancelled when that is empty, and keeps what it was asked.
class StandInPortal {
public:
    StandInPortal()
    {
        // Started in the constructor body, when m_loop and m_owned are already initialised. They
        // are declared after m_thread, so a thread started in its initialiser could write to them
        // too early.
        m_thread = std::thread([this] { run(); });
    }
    ~StandInPortal()
    {
        // run() stores m_loop before it sets m_owned, so a test that has waited for owned() finds
        // the loop here.
        g_main_loop_quit(m_loop.load());
        // The thread uses this object through `this`, so the members may go only after run() has
        // closed its connection and returned.
        m_thread.join();
    }
    // Turns true once the bus has replied to the name request. The object is registered by then,
    // so a call made afterwards reaches onCall().
    bool owned() const { return m_owned; }

    std::mutex mutex;
    std::string answer; // Guarded by mutex.
    std::vector<std::string> titles; // Guarded by mutex.
    std::vector<std::string> startFolders; // Guarded by mutex.
    std::vector<bool> folderAsked; // Guarded by mutex.

private:
    void run()
    {
        GMainContext* context = g_main_context_new();
        // GDBus delivers method calls in the context that is the thread's default at registration.
        // Pushing this one first keeps onCall() on the portal's thread, whatever the test thread's
        // loop is doing.
        g_main_context_push_thread_default(context);
        GMainLoop* loop = g_main_loop_new(context, FALSE);
        GError* error = nullptr;
        // Opens a connection of its own, as g_bus_get_sync would return the one shared by the
        // whole process. The portal thus has its own unique name, distinct from a caller's on the
        // shared connection.
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address,
            GDBusConnectionFlags(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(fileChooserXml, nullptr);
        static const GDBusInterfaceVTable vtable { &StandInPortal::onCall, nullptr, nullptr, {} };
        // Registered before the name is requested, so no caller can find the name while the object
        // is still absent.
        g_dbus_connection_register_object(
            bus, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable, this, nullptr, nullptr);
        GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (owned)
            g_variant_unref(owned);
        m_loop = loop;
        m_owned = owned != nullptr;
        g_main_loop_run(loop);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
        g_dbus_node_info_unref(info);
        g_main_loop_unref(loop);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    static void onCall(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar*,
        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* self = static_cast<StandInPortal*>(data);
        const gchar* title = nullptr;
        GVariant* options = nullptr;
        // The "&s" strings are borrowed from the parameters, while "@a{sv}" hands over a reference
        // that has to be released below. The null skips the parent window.
        g_variant_get(parameters, "(&s&s@a{sv})", nullptr, &title, &options);
        // A lookup leaves its variable untouched when the key is absent, so the values set here
        // are the defaults: token "none", no folder, not a directory.
        const gchar* token = "none";
        g_variant_lookup(options, "handle_token", "&s", &token);
        const gchar* folder = nullptr;
        gboolean directory = FALSE;
        g_variant_lookup(options, "current_folder", "^&ay", &folder);
        g_variant_lookup(options, "directory", "b", &directory);
        // The handle path follows the portal convention: a sender ":1.42" with token "t" gives
        // ".../request/1_42/t". A client can work this out beforehand and listen there before it
        // calls, so an immediate answer is not missed.
        std::string name = sender + 1;
        for (auto& c : name)
            if (c == '.')
                c = '_';
        std::string path = "/org/freedesktop/portal/desktop/request/" + name + "/" + token;
        std::string answer;
        {
            // The answer is copied under the lock, so the reply and the signal below agree even if
            // the test changes it meanwhile, and no D-Bus call is made with the mutex held.
            std::lock_guard lock(self->mutex);
            self->titles.push_back(title);
            self->startFolders.push_back(folder ? folder : "");
            self->folderAsked.push_back(directory);
            answer = self->answer;
        }
        // The token and folder point into the options. Both have been copied into strings by now,
        // so the reference can go.
        g_variant_unref(options);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        // An empty answer sends response code 1 and no "uris" entry. Otherwise the code is 0 and
        // "uris" holds the one URI.
        if (!answer.empty()) {
            const gchar* uris[] = { answer.c_str(), nullptr };
            g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
        }
        g_dbus_connection_emit_signal(bus, sender, path.c_str(), "org.freedesktop.portal.Request", "Response",
            g_variant_new("(u@a{sv})", answer.empty() ? 1u : 0u, g_variant_builder_end(&results)), nullptr);
    }

    std::thread m_thread;
    std::atomic<GMainLoop*> m_loop { nullptr };
    std::atomic<bool> m_owned { false };
};

/// A private session bus for the test, and no zenity on the path.
struct FileChooserPortalTest : testing::Test {
    FileChooserPortalTest()
    {
        m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(m_bus);
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. The new PATH names a folder that is not created here, so a lookup of zenity
        // finds nothing.
        if (const char* path = std::getenv("PATH"))
            m_path = path;
        ::setenv("PATH", (home.path() / "no-programs").c_str(), 1);
    }
    ~FileChooserPortalTest() override
    {
        // The portal is a local of the test body, so it has closed its connection before the bus
        // is taken down.
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
        if (m_path)
            ::setenv("PATH", m_path->c_str(), 1);
    }
    // Turns the chooser's callback into a plain return value by waiting for it. If nothing
    // arrives, the EXPECT fails the test and the caller gets an error instead of an empty optional
    // being read.
    pf::Result<std::filesystem::path> choose(ui::FileChooserRequest request)
    {
        std::optional<pf::Result<std::filesystem::path>> result;
        ui::FileChooser::choose(std::move(request), [&](pf::Result<std::filesystem::path> chosen) { result = chosen; });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        return result ? *result : pf::Error { pf::ErrorCode::unavailable, "no answer came" };
    }

    test::ManualRunLoop loop;
    test::TempHome home;
    GTestDBus* m_bus { nullptr };
    std::optional<std::string> m_path;
};

}

TEST_F(FileChooserPortalTest, TheDesktopPortalChoosesAndTheNextDialogOpensOnTheFolderUsed)
{
    StandInPortal portal;
    // Asking before the name is owned would look to the chooser like a desktop without a portal.
    ASSERT_TRUE(test::waitUntil([&] { return portal.owned(); }));
    auto folder = home.path() / "Shots";
    std::filesystem::create_directories(folder);
    {
        std::lock_guard lock(portal.mutex);
        portal.answer = "file://" + (folder / "take 1.png").string();
    }
    auto chosen = choose({ ui::FileChooserKind::image, "Choose a still", {} });
    ASSERT_FALSE(chosen.isError()) << chosen.error().message;
    EXPECT_EQ(chosen.value(), folder / "take 1.png") << "the portal's URI, a local path";

    {
        std::lock_guard lock(portal.mutex);
        portal.answer.clear();
    }
    // The second request is for a folder where the first was for an image, and it is cancelled,
    // yet it must still carry the first choice's folder as its start.
    auto cancelled = choose({ ui::FileChooserKind::folder, "Where to", {} });
    ASSERT_TRUE(cancelled.isError());
    EXPECT_EQ(cancelled.error().code, pf::ErrorCode::cancelled);

    // Declared after the portal, so it unlocks before the portal's destructor joins the thread
    // that uses the same mutex.
    std::lock_guard lock(portal.mutex);
    ASSERT_EQ(portal.titles.size(), 2u);
    EXPECT_EQ(portal.titles[0], "Choose a still");
    EXPECT_EQ(portal.startFolders[0], "") << "nothing chosen before";
    EXPECT_EQ(portal.startFolders[1], folder.string()) << "the folder of the last choice";
    EXPECT_TRUE(portal.folderAsked[1]);
}

TEST_F(FileChooserPortalTest, WithoutThePortalOrZenityTheChooserNamesBoth)
{
    // No portal is constructed here and PATH leads nowhere, so both ways of asking fail and the
    // message has to mention each.
    auto chosen = choose({ ui::FileChooserKind::file, "Open", { "json" } });
    ASSERT_TRUE(chosen.isError());
    EXPECT_EQ(chosen.error().code, pf::ErrorCode::unavailable);
    EXPECT_NE(chosen.error().message.find("portal"), std::string::npos) << chosen.error().message;
    EXPECT_NE(chosen.error().message.find("zenity is not installed"), std::string::npos);
}
