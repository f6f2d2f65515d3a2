/*
 * Finds the first usable backlight under a folder that can be swapped, turns a fraction into one
 * of its levels, and has the login manager set that level over D-Bus. The folder is only read
 * here; the level goes out through the bus call.
 */
#include "platform/ui/Backlight.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace ui {

namespace {

std::filesystem::path& folder()
{
    static std::filesystem::path path = "/sys/class/backlight";
    return path;
}

std::optional<std::uint32_t> readLevel(const std::filesystem::path& file)
{
    std::ifstream in(file);
    long long level = -1;
    // Reading into a wider signed type lets a negative or oversized number be refused instead of
    // wrapping; zero is refused too.
    if (!(in >> level) || level <= 0 || level > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return std::uint32_t(level);
}

}

void setBacklightFolder(std::filesystem::path path)
{
    folder() = std::move(path);
}

const std::filesystem::path& backlightFolder()
{
    return folder();
}

std::optional<Backlight> screenBacklight()
{
    std::error_code error;
    std::vector<std::string> names;
    // A missing or unreadable folder sets the error and ends the loop, so it counts as having no
    // devices.
    for (std::filesystem::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so sorting keeps the choice stable; it goes by characters,
    // "a10" before "a2".
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        if (auto level = readLevel(folder() / name / "max_brightness"))
            return Backlight { name, *level };
    return std::nullopt;
}

std::uint32_t backlightLevel(const Backlight& device, double fraction)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(fraction > 0))
        return 0;
    // For a highest level of 255, 0.5 gives 127.5, which rounds to 128.
    return std::uint32_t(std::lround(std::min(fraction, 1.0) * double(device.maxBrightness)));
}

pf::Result<void> setBacklightBrightness(const Backlight& device, double fraction)
{
    GError* error = nullptr;
    // Captures the error by reference, so it reports whichever call below failed; the text is
    // copied before the error is freed.
    auto failure = [&](const char* what) {
        std::string message = std::string(what) + ": " + (error ? error->message : "no answer");
        g_clear_error(&error);
        return pf::Error { pf::ErrorCode::unavailable, message };
    };
    // A connection of its own: the shared one would tie the bus to the thread that happened to ask first.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!address)
        return failure("The system bus has no address");
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address,
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (!bus)
        return failure("The system bus cannot be reached");
    // The call takes over the floating variant, so only the reply and the connection need
    // releasing.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
        "org.freedesktop.login1.Session", "SetBrightness",
        g_variant_new("(ssu)", "backlight", device.name.c_str(), backlightLevel(device, fraction)), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    g_object_unref(bus);
    if (!reply)
        return failure("The login manager did not set the backlight");
    g_variant_unref(reply);
    return {};
}

}
