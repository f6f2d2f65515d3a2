// The file chooser portal over GDBus, on a private connection and main context of the calling thread.

#include "platform/ui/FileChooserPortalInternal.h"

#include "platform/graphics/Image.h"

#include <gio/gio.h>

#include <atomic>
#include <cstdlib>
#include <fmt/format.h>

namespace ui {

namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
// How long the portal may take to take the request (not the user to answer it), in milliseconds.
constexpr int requestTimeout = 10000;

std::string messageOf(GError* error)
{
    std::string text = error ? error->message : "unknown failure";
    g_clear_error(&error);
    return text;
}

struct Wait {
    bool done { false };
    guint32 response { 2 };
    GVariant* results { nullptr };
};

void onResponse(
    GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters, gpointer data)
{
    auto* wait = static_cast<Wait*>(data);
    if (wait->done)
        return;
    g_variant_get(parameters, "(u@a{sv})", &wait->response, &wait->results);
    wait->done = true;
}

GVariant* filtersFor(const FileChooserRequest& request)
{
    auto extensions = request.extensions;
    if (extensions.empty() && request.kind == FileChooserKind::image)
        extensions = gfx::pictureFileExtensions();
    if (extensions.empty())
        return nullptr;
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    for (const auto& extension : extensions) {
        // Glob patterns match case-sensitively: offer both cases.
        std::string lower = "*." + extension, upper = lower;
        for (auto& c : upper)
            c = char(g_ascii_toupper(c));
        g_variant_builder_add(&patterns, "(us)", 0u, lower.c_str());
        if (upper != lower)
            g_variant_builder_add(&patterns, "(us)", 0u, upper.c_str());
    }
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    g_variant_builder_add(&filters, "(s@a(us))", request.kind == FileChooserKind::image ? "Images" : "Files",
        g_variant_builder_end(&patterns));
    return g_variant_builder_end(&filters);
}

}

PortalAnswer askFileChooserPortal(const FileChooserRequest& request, const std::filesystem::path& startIn)
{
    PortalAnswer answer;
    // Where there is no session bus GLib would start one of its own (autolaunch): ask nothing then.
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code missing;
    if ((!named || !*named)
        && (!runtime || !std::filesystem::exists(std::filesystem::path(runtime) / "bus", missing))) {
        answer.why = "there is no session bus";
        return answer;
    }
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!address) {
        answer.why = "there is no session bus: " + messageOf(error);
        return answer;
    }
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address,
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    auto finish = [&] {
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    };
    if (!bus) {
        answer.why = "the session bus cannot be reached: " + messageOf(error);
        finish();
        return answer;
    }

    // The request object the portal will answer on is named from our bus name and a token of ours, so the answer
    // is listened for before the call goes out.
    static std::atomic<int> counter { 0 };
    std::string token = fmt::format("orvane{}", ++counter);
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
    for (auto& c : sender)
        if (c == '.')
            c = '_';
    std::string requestPath = fmt::format("{}/request/{}/{}", portalPath, sender, token);
    Wait wait;
    guint subscription = g_dbus_connection_signal_subscribe(bus, portalName, "org.freedesktop.portal.Request",
        "Response", requestPath.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onResponse, &wait, nullptr);

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    if (request.kind == FileChooserKind::folder)
        g_variant_builder_add(&options, "{sv}", "directory", g_variant_new_boolean(TRUE));
    if (auto* filters = filtersFor(request))
        g_variant_builder_add(&options, "{sv}", "filters", filters);
    if (!startIn.empty())
        g_variant_builder_add(&options, "{sv}", "current_folder", g_variant_new_bytestring(startIn.c_str()));
    std::string title = request.title.empty() ? std::string("Open") : request.title;
    GVariant* reply = g_dbus_connection_call_sync(bus, portalName, portalPath, "org.freedesktop.portal.FileChooser",
        "OpenFile", g_variant_new("(ss@a{sv})", "", title.c_str(), g_variant_builder_end(&options)),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, requestTimeout, nullptr, &error);
    if (!reply) {
        answer.why = "the desktop's file chooser portal does not answer: " + messageOf(error);
        g_dbus_connection_signal_unsubscribe(bus, subscription);
        finish();
        return answer;
    }
    g_variant_unref(reply);
    answer.answered = true;
    while (!wait.done)
        g_main_context_iteration(context, TRUE);
    g_dbus_connection_signal_unsubscribe(bus, subscription);

    if (wait.response == 1) {
        answer.chosen = pf::Error { pf::ErrorCode::cancelled, "no file was chosen" };
    } else if (wait.response != 0) {
        answer.chosen = pf::Error { pf::ErrorCode::io, "the file chooser failed" };
    } else {
        const gchar** uris = nullptr;
        std::string path;
        if (wait.results && g_variant_lookup(wait.results, "uris", "^a&s", &uris) && uris && uris[0]) {
            if (gchar* file = g_filename_from_uri(uris[0], nullptr, nullptr)) {
                path = file;
                g_free(file);
            }
        }
        g_free(uris);
        if (path.empty())
            answer.chosen = pf::Error { pf::ErrorCode::io, "the file chooser gave no local file" };
        else
            answer.chosen = std::filesystem::path(path);
    }
    if (wait.results)
        g_variant_unref(wait.results);
    finish();
    return answer;
}

}
