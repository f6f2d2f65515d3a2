/*
 * Decides which device the program presents itself as. A JSON table is loaded from the bundle and
 * checked entry by entry, so later code can rely on positive sizes, known cameras and unique
 * identifiers. One profile is then picked by the environment variable, the stored setting or the
 * table's default, in that order, and kept for the life of the process. A scoped profile overrides
 * that choice until its scope ends. Both live behind one mutex, and readers get copies.
 */
#include "platform/core/DeviceProfile.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/Mutex.h"
#include "platform/core/UserDefaults.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace pf {

namespace {

using Json = nlohmann::json;

Error malformed(std::string message)
{
    return Error { ErrorCode::malformed, std::move(message) };
}

const char* idiomName(DeviceIdiom idiom)
{
    return idiom == DeviceIdiom::pad ? "pad" : "phone";
}

const char* cameraName(BackCamera camera)
{
    switch (camera) {
    case BackCamera::wide:
        return "wide";
    case BackCamera::ultraWide:
        return "ultraWide";
    case BackCamera::telephoto:
        return "telephoto";
    }
    return "wide";
}

// A missing key, a value of another type and a non-finite number all give no value. A caller that
// treats a missing key differently from a bad one must test for the key first.
std::optional<double> number(const Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return std::nullopt;
    double value = found->get<double>();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<std::string> text(const Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

// Stops at the first problem, so a profile is returned whole or not at all. Messages name the
// entry by its index, counted from 0, until its identifier is known, and by the identifier after
// that.
Result<DeviceProfile> parseProfile(const Json& entry, std::size_t index)
{
    if (!entry.is_object())
        return malformed(fmt::format("device profile {} is not an object", index));
    DeviceProfile profile;
    auto identifier = text(entry, "modelIdentifier");
    auto name = text(entry, "modelName");
    if (!identifier || identifier->empty() || !name)
        return malformed(fmt::format("device profile {} lacks its model identifier or name", index));
    profile.modelIdentifier = *identifier;
    profile.modelName = *name;
    auto fail
        = [&](std::string_view what) { return malformed(fmt::format("device profile {}: {}", *identifier, what)); };

    auto size = entry.find("screenSize");
    if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number()
        || !(*size)[1].is_number())
        return fail("screenSize must be [width, height]");
    profile.screenWidth = (*size)[0].get<double>();
    profile.screenHeight = (*size)[1].get<double>();
    if (!(profile.screenWidth > 0 && profile.screenHeight > 0 && std::isfinite(profile.screenWidth)
            && std::isfinite(profile.screenHeight)))
        return fail("the screen size must be finite and positive");

    // A missing diagonal leaves the field at its default, whereas one that is present but unusable
    // rejects the profile. The optional fields below follow the same rule.
    if (entry.contains("screenDiagonal")) {
        auto diagonal = number(entry, "screenDiagonal");
        if (!diagonal || !(*diagonal > 0) || !std::isfinite(*diagonal))
            return fail("screenDiagonal must be a positive number of inches");
        profile.screenDiagonalInches = *diagonal;
    }

    if (auto haptics = entry.find("haptics"); haptics != entry.end()) {
        if (!haptics->is_boolean())
            return fail("haptics must be true or false");
        profile.haptics = haptics->get<bool>();
    }

    auto scale = number(entry, "scale");
    if (!scale || *scale < 1 || *scale > 4)
        return fail("scale must be a number from 1 to 4");
    profile.scale = *scale;

    if (auto insets = entry.find("safeAreaInsets"); insets != entry.end()) {
        if (!insets->is_object())
            return fail("safeAreaInsets must be an object");
        // The two arrays run in parallel: each name must stand at the same position as the field
        // it fills.
        double* fields[]
            = { &profile.safeAreaTop, &profile.safeAreaLeft, &profile.safeAreaBottom, &profile.safeAreaRight };
        const char* names[] = { "top", "left", "bottom", "right" };
        for (int i = 0; i < 4; ++i) {
            if (!insets->contains(names[i]))
                continue;
            auto value = number(*insets, names[i]);
            if (!value || *value < 0)
                return fail(fmt::format("the {} inset must be a finite number of at least 0", names[i]));
            *fields[i] = *value;
        }
        // Left and right are held against the longer side and top and bottom against the shorter,
        // whichever way round screenSize was written. For an 820 by 1180 screen, left 600 and
        // right 580 add up to 1180 and are refused, since not a single point would remain.
        double longest = std::max(profile.screenWidth, profile.screenHeight);
        double shortest = std::min(profile.screenWidth, profile.screenHeight);
        if (profile.safeAreaLeft + profile.safeAreaRight >= longest
            || profile.safeAreaTop + profile.safeAreaBottom >= shortest)
            return fail("the safe-area insets leave no screen");
    }

    // A missing or non-text idiom is an empty optional, which equals neither name and so ends in
    // the error.
    auto idiom = text(entry, "idiom");
    if (idiom == "phone")
        profile.idiom = DeviceIdiom::phone;
    else if (idiom == "pad")
        profile.idiom = DeviceIdiom::pad;
    else
        return fail("idiom must be \"phone\" or \"pad\"");

    auto cameras = entry.find("backCameras");
    if (cameras == entry.end() || !cameras->is_array())
        return fail("backCameras must be a list");
    for (const auto& camera : *cameras) {
        // An entry that is not text becomes an empty string and falls through to the error below.
        // An empty list of cameras passes.
        std::string kind = camera.is_string() ? camera.get<std::string>() : std::string();
        if (kind == "wide")
            profile.backCameras.push_back(BackCamera::wide);
        else if (kind == "ultraWide")
            profile.backCameras.push_back(BackCamera::ultraWide);
        else if (kind == "telephoto")
            profile.backCameras.push_back(BackCamera::telephoto);
        else
            return fail("a back camera must be \"wide\", \"ultraWide\" or \"telephoto\"");
    }

    // Both keys share one set of rules; into points at the profile's list that the current key
    // fills.
    for (auto [key, into] : { std::pair { "cameraFieldsOfView", &profile.cameraFieldsOfView },
             std::pair { "cameraPictureFieldsOfView", &profile.cameraPictureFieldsOfView } }) {
        auto angles = entry.find(key);
        if (angles == entry.end())
            continue;
        if (!angles->is_object())
            return fail(fmt::format("{} must be an object", key));
        const std::pair<const char*, BackCamera> kinds[] = { { "wide", BackCamera::wide },
            { "ultraWide", BackCamera::ultraWide }, { "telephoto", BackCamera::telephoto } };
        for (const auto& [name, kind] : kinds) {
            if (!angles->contains(name))
                continue;
            auto degrees = number(*angles, name);
            if (!degrees || !(*degrees > 0 && *degrees < 180))
                return fail(fmt::format("the {} camera's field of view must be above 0 and below 180 degrees", name));
            // Relies on backCameras being filled already, so the camera list has to be parsed
            // before the angles.
            if (!profile.hasBackCamera(kind))
                return fail(fmt::format("a field of view is given for the {} camera, which the device lacks", name));
            into->push_back({ kind, *degrees });
        }
        // Each known name adds one entry, so a difference in size reveals an unknown one. With
        // "wide" and "front" given, one angle is stored for two keys and the profile is refused.
        if (into->size() != angles->size())
            return fail(fmt::format("{} names a camera other than wide, ultraWide or telephoto", key));
    }
    return profile;
}

// The scoped profile is looked at first. Keeping it apart from the environment's choice lets that
// choice survive a scope unchanged.
struct CurrentState {
    pf::Mutex mutex;
    std::optional<DeviceProfile> scoped ORV_GUARDED_BY(mutex);
    std::optional<DeviceProfile> environment ORV_GUARDED_BY(mutex); // Chosen once.
};

CurrentState& currentState()
{
    static CurrentState s_state;
    return s_state;
}

// An empty variable counts as unset. The chosen profile is a reference into the shipped table and
// is copied on return.
DeviceProfile profileFromEnvironment()
{
    std::optional<std::string> environmentChoice;
    if (const char* named = std::getenv("ORVANE_DEVICE_PROFILE"); named && *named)
        environmentChoice = named;
    return chooseDeviceProfile(
        shippedDeviceProfiles(), environmentChoice, UserDefaults::standard()->string("deviceProfile"));
}

}

bool DeviceProfile::hasBackCamera(BackCamera camera) const
{
    return std::find(backCameras.begin(), backCameras.end(), camera) != backCameras.end();
}

std::optional<double> DeviceProfile::reportedFieldOfView(BackCamera camera) const
{
    for (const auto& angle : cameraFieldsOfView) {
        if (angle.camera == camera)
            return angle.degrees;
    }
    return std::nullopt;
}

// Falls back to the reported angle when no separate picture angle is listed, and gives no value
// when neither is.
std::optional<double> DeviceProfile::pictureFieldOfView(BackCamera camera) const
{
    for (const auto& angle : cameraPictureFieldsOfView) {
        if (angle.camera == camera)
            return angle.degrees;
    }
    return reportedFieldOfView(camera);
}

// Filled in by hand without passing through parseProfile, so changes must keep to the same rules,
// such as an angle only for a listed camera.
DeviceProfile DeviceProfile::builtInDesktop()
{
    DeviceProfile profile;
    profile.modelIdentifier = "desktop";
    profile.modelName = "Desktop window (iPad layout)";
    profile.screenWidth = 1180;
    profile.screenHeight = 820;
    profile.scale = 2;
    profile.idiom = DeviceIdiom::pad;
    profile.backCameras = { BackCamera::wide };
    // The angle the built-in synthetic camera draws its scene with.
    profile.cameraFieldsOfView = { { BackCamera::wide, 69.4 } };
    return profile;
}

std::ostream& operator<<(std::ostream& out, const DeviceProfile& profile)
{
    out << "DeviceProfile{" << profile.modelIdentifier << " \"" << profile.modelName << "\" " << profile.screenWidth
        << "x" << profile.screenHeight << "@" << profile.scale << " insets {" << profile.safeAreaTop << ", "
        << profile.safeAreaLeft << ", " << profile.safeAreaBottom << ", " << profile.safeAreaRight << "} "
        << idiomName(profile.idiom) << " [";
    for (std::size_t i = 0; i < profile.backCameras.size(); ++i)
        out << (i ? ", " : "") << cameraName(profile.backCameras[i]);
    return out << "]}";
}

// The pointer leads into the table's own vector, so it is valid only while the table lives and its
// profiles are left alone.
const DeviceProfile* DeviceProfileTable::find(std::string_view modelIdentifier) const
{
    for (const auto& profile : profiles) {
        if (profile.modelIdentifier == modelIdentifier)
            return &profile;
    }
    return nullptr;
}

// parse() guarantees that the default is listed; a table put together by hand must see to it
// itself.
const DeviceProfile& DeviceProfileTable::defaultProfile() const
{
    const auto* profile = find(defaultIdentifier);
    ORV_ASSERT(profile != nullptr, "a device profile table without its default");
    return *profile;
}

Result<DeviceProfileTable> DeviceProfileTable::parse(std::string_view jsonText)
{
    // The last argument turns exceptions off, so bad text comes back as a discarded value instead.
    auto root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded())
        return malformed("the device profiles are not valid JSON");
    if (!root.is_object())
        return malformed("the device profiles must be an object");
    DeviceProfileTable table;
    auto defaultIdentifier = text(root, "default");
    if (!defaultIdentifier)
        return malformed("the device profiles name no default");
    table.defaultIdentifier = *defaultIdentifier;
    auto list = root.find("profiles");
    if (list == root.end() || !list->is_array() || list->empty())
        return malformed("the device profiles hold no list of profiles");
    // Identifiers must be unique because find() stops at the first match, which would leave a
    // second entry unreachable.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto profile = parseProfile((*list)[i], i);
        if (profile.isError())
            return profile.error();
        if (!seen.insert(profile.value().modelIdentifier).second)
            return malformed(fmt::format("device profile {} appears twice", profile.value().modelIdentifier));
        table.profiles.push_back(std::move(profile).value());
    }
    // Can be checked only now that the list is complete, as the default may name any entry in it.
    if (!table.find(table.defaultIdentifier))
        return malformed(fmt::format("the default device profile {} is not in the list", table.defaultIdentifier));
    return table;
}

Result<DeviceProfileTable> DeviceProfileTable::load(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Error { ErrorCode::notFound, fmt::format("no device profiles at {}", path.string()) };
    std::stringstream contents;
    // An empty file yields empty text, which parse() then rejects as invalid JSON.
    contents << file.rdbuf();
    if (file.bad())
        return Error { ErrorCode::io, fmt::format("the device profiles at {} cannot be read", path.string()) };
    auto table = parse(contents.str());
    // Keeps the error's code and puts the path before its message, since parse() does not know
    // where the text came from.
    if (table.isError())
        return Error { table.error().code, fmt::format("{}: {}", path.string(), table.error().message) };
    return table;
}

const DeviceProfileTable& shippedDeviceProfiles()
{
    // Runs once, at the first call, so later changes to the file are not seen. On failure the
    // table holds the built-in desktop as both its one entry and its default, and defaultProfile()
    // still finds a profile.
    static const DeviceProfileTable s_table = [] {
        auto bundle = Bundle::main();
        auto loaded = DeviceProfileTable::load(bundle->pathForResource("devices/profiles.json"));
        if (!loaded.isError())
            return std::move(loaded).value();
        notice(fmt::format("The device profiles cannot be read ({}); running as the built-in desktop window.",
            loaded.error().message));
        auto desktop = DeviceProfile::builtInDesktop();
        return DeviceProfileTable { desktop.modelIdentifier, { desktop } };
    }();
    return s_table;
}

// The result refers into the table, which must outlive it.
const DeviceProfile& chooseDeviceProfile(const DeviceProfileTable& table,
    const std::optional<std::string>& environmentChoice, const std::optional<std::string>& settingChoice)
{
    // The order here is the priority. If the variable names an unknown device and the setting a
    // known one, a notice is printed for the first and the second is returned.
    std::pair<const char*, const std::optional<std::string>*> choices[] = {
        { "ORVANE_DEVICE_PROFILE", &environmentChoice },
        { "the setting deviceProfile", &settingChoice },
    };
    for (const auto& [source, choice] : choices) {
        if (!*choice || (*choice)->empty())
            continue;
        if (const auto* profile = table.find(**choice))
            return *profile;
        notice(fmt::format("{} names no known device \"{}\"; passing it over.", source, **choice));
    }
    return table.defaultProfile();
}

// Returns a copy because the lock is gone once the caller has the result. The environment is
// consulted at the first call made without a scoped profile.
DeviceProfile currentDeviceProfile()
{
    auto& state = currentState();
    pf::MutexLocker lock(state.mutex);
    if (state.scoped)
        return *state.scoped;
    if (!state.environment)
        state.environment = profileFromEnvironment();
    return *state.environment;
}

ScopedDeviceProfile::ScopedDeviceProfile(DeviceProfile profile)
{
    auto& state = currentState();
    pf::MutexLocker lock(state.mutex);
    // Remembering the profile replaced is what lets scopes nest. The override applies to every
    // thread, not just the one that made it.
    m_previous = std::exchange(state.scoped, std::move(profile));
}

// The identifier must be in the shipped table; an unknown one trips the assertion rather than
// falling back to the default.
static DeviceProfile shippedProfile(std::string_view modelIdentifier)
{
    const auto* profile = shippedDeviceProfiles().find(modelIdentifier);
    ORV_ASSERT(profile != nullptr, "no shipped device profile of that identifier");
    return *profile;
}

ScopedDeviceProfile::ScopedDeviceProfile(std::string_view modelIdentifier)
    : ScopedDeviceProfile(shippedProfile(modelIdentifier))
{
}

// Scopes must end in the reverse order of their creation. If A is opened, then B, and A ends
// first, the override is cleared while B still lives, and B's end then puts A back for good.
ScopedDeviceProfile::~ScopedDeviceProfile()
{
    auto& state = currentState();
    pf::MutexLocker lock(state.mutex);
    state.scoped = std::move(m_previous);
}

}
