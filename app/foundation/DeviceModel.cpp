/*
 * Maps a hardware identifier to a row of a static model table and answers questions about the
 * model from that row. A Device holds the row's index, or -1 for the simulator and for a model
 * without a row, and the index is used only once the kind is known to be listed. The angles, focus
 * and coverages depend on the Device alone. The age test and the number-based questions also read
 * the running device through DeviceFacts, so they are meant for the value current() returns.
 */
#include "app/foundation/DeviceModel.h"

#include "app/foundation/DeviceFacts.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace orv {

namespace {

enum class Family {
    phone,
    pad,
    pod,
};

// The initializer_list only refers to its strings, which is enough here because the rows are
// aggregate-initialised in a static array and their lists live as long as it does.
struct Model {
    const char* name;
    Family family;
    // Identifiers that share a row count as the same model. At least one is needed, since listOf()
    // reads the first without a check.
    std::initializer_list<const char*> identifiers;
    double wideAngle; // -1: not in the table.
    double telephotoAngle; // -1: not in the table.
    // Read by isOlderDevice() for phone and pad rows; it is not consulted for a pod row.
    bool older;
};

// Oldest first within each family, as the platform lists its models.
const Model s_models[] = {
    { "iPod touch (5th generation)", Family::pod, { "iPod5,1" }, -1, -1, false },
    { "iPod touch (6th generation)", Family::pod, { "iPod7,1" }, -1, -1, false },
    { "iPod touch (7th generation)", Family::pod, { "iPod9,1" }, -1, -1, false },

    { "iPhone 4", Family::phone, { "iPhone3,1", "iPhone3,2", "iPhone3,3" }, -1, -1, true },
    { "iPhone 4s", Family::phone, { "iPhone4,1" }, -1, -1, true },
    { "iPhone 5", Family::phone, { "iPhone5,1", "iPhone5,2" }, 56.7, -1, true },
    { "iPhone 5c", Family::phone, { "iPhone5,3", "iPhone5,4" }, 55.153, -1, true },
    { "iPhone 5s", Family::phone, { "iPhone6,1", "iPhone6,2" }, 58.4, -1, true },
    { "iPhone 6", Family::phone, { "iPhone7,2" }, 58.4, -1, true },
    { "iPhone 6 Plus", Family::phone, { "iPhone7,1" }, 58.4, -1, true },
    { "iPhone 6s", Family::phone, { "iPhone8,1" }, 60, -1, true },
    { "iPhone 6s Plus", Family::phone, { "iPhone8,2" }, 60.53, -1, true },
    { "iPhone 7", Family::phone, { "iPhone9,1", "iPhone9,3" }, 60.2, -1, true },
    { "iPhone 7 Plus", Family::phone, { "iPhone9,2", "iPhone9,4" }, 62.3, 34.1, false },
    { "iPhone SE", Family::phone, { "iPhone8,4" }, 56.74, -1, false },
    { "iPhone 8", Family::phone, { "iPhone10,1", "iPhone10,4" }, 62.2, -1, false },
    { "iPhone 8 Plus", Family::phone, { "iPhone10,2", "iPhone10,5" }, 62.2, 34.1, false },
    { "iPhone X", Family::phone, { "iPhone10,3", "iPhone10,6" }, 61.64, 35.85, false },
    { "iPhone XS", Family::phone, { "iPhone11,2" }, 65.5, 35.5, false },
    { "iPhone XS Max", Family::phone, { "iPhone11,4", "iPhone11,6" }, -1, 35.5, false },
    { "iPhone XR", Family::phone, { "iPhone11,8" }, -1, 35.5, false },
    { "iPhone 11", Family::phone, { "iPhone12,1" }, -1, -1, false },
    { "iPhone 11 Pro", Family::phone, { "iPhone12,3" }, -1, -1, false },
    { "iPhone 11 Pro Max", Family::phone, { "iPhone12,5" }, -1, -1, false },
    { "iPhone SE (2nd generation)", Family::phone, { "iPhone12,8" }, -1, -1, false },
    { "iPhone 12 mini", Family::phone, { "iPhone13,1" }, -1, -1, false },
    { "iPhone 12", Family::phone, { "iPhone13,2" }, -1, -1, false },
    { "iPhone 12 Pro", Family::phone, { "iPhone13,3" }, -1, -1, false },
    { "iPhone 12 Pro Max", Family::phone, { "iPhone13,4" }, -1, -1, false },
    { "iPhone 13 mini", Family::phone, { "iPhone14,4" }, -1, -1, false },
    { "iPhone 13", Family::phone, { "iPhone14,5" }, -1, -1, false },
    { "iPhone 13 Pro", Family::phone, { "iPhone14,2" }, -1, -1, false },
    { "iPhone 13 Pro Max", Family::phone, { "iPhone14,3" }, -1, -1, false },
    { "iPhone SE (3rd generation)", Family::phone, { "iPhone14,6" }, -1, -1, false },
    { "iPhone 14", Family::phone, { "iPhone14,7" }, -1, -1, false },
    { "iPhone 14 Plus", Family::phone, { "iPhone14,8" }, -1, -1, false },
    { "iPhone 14 Pro", Family::phone, { "iPhone15,2" }, -1, -1, false },
    { "iPhone 14 Pro Max", Family::phone, { "iPhone15,3" }, -1, -1, false },
    { "iPhone 15", Family::phone, { "iPhone15,4" }, -1, -1, false },
    { "iPhone 15 Plus", Family::phone, { "iPhone15,5" }, -1, -1, false },
    { "iPhone 15 Pro", Family::phone, { "iPhone16,1" }, -1, -1, false },
    { "iPhone 15 Pro Max", Family::phone, { "iPhone16,2" }, -1, -1, false },

    { "iPad 2", Family::pad, { "iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4" }, -1, -1, true },
    { "iPad (3rd generation)", Family::pad, { "iPad3,1", "iPad3,2", "iPad3,3" }, -1, -1, true },
    { "iPad (4th generation)", Family::pad, { "iPad3,4", "iPad3,5", "iPad3,6" }, -1, -1, true },
    { "iPad Air", Family::pad, { "iPad4,1", "iPad4,2", "iPad4,3" }, 54.4, -1, true },
    { "iPad Air 2", Family::pad, { "iPad5,3", "iPad5,4" }, 54.4, -1, true },
    { "iPad (5th generation)", Family::pad, { "iPad6,11", "iPad6,12" }, 54.4, -1, true },
    { "iPad (6th generation)", Family::pad, { "iPad7,5", "iPad7,6" }, 54.4, -1, true },
    { "iPad Air (3rd generation)", Family::pad, { "iPad11,3", "iPad11,4" }, -1, -1, true },
    { "iPad (7th generation)", Family::pad, { "iPad7,11", "iPad7,12" }, -1, -1, true },
    { "iPad (8th generation)", Family::pad, { "iPad11,6", "iPad11,7" }, -1, -1, true },
    { "iPad (9th generation)", Family::pad, { "iPad12,1", "iPad12,2" }, -1, -1, true },
    { "iPad (10th generation)", Family::pad, { "iPad13,18", "iPad13,19" }, -1, -1, true },
    { "iPad Air (4th generation)", Family::pad, { "iPad13,1", "iPad13,2" }, -1, -1, true },
    { "iPad Air (5th generation)", Family::pad, { "iPad13,16", "iPad13,17" }, -1, -1, true },
    { "iPad mini", Family::pad, { "iPad2,5", "iPad2,6", "iPad2,7" }, -1, -1, true },
    { "iPad mini 2", Family::pad, { "iPad4,4", "iPad4,5", "iPad4,6" }, 54.4, -1, true },
    { "iPad mini 3", Family::pad, { "iPad4,7", "iPad4,8", "iPad4,9" }, 56.304, -1, true },
    { "iPad mini 4", Family::pad, { "iPad5,1", "iPad5,2" }, 54.4, -1, true },
    { "iPad mini (5th generation)", Family::pad, { "iPad11,1", "iPad11,2" }, -1, -1, false },
    { "iPad mini (6th generation)", Family::pad, { "iPad14,1", "iPad14,2" }, -1, -1, false },
    { "iPad Pro (9.7-inch)", Family::pad, { "iPad6,3", "iPad6,4" }, 59.736, -1, false },
    { "iPad Pro (12.9-inch) (1st generation)", Family::pad, { "iPad6,7", "iPad6,8" }, 54.4, -1, false },
    { "iPad Pro (12.9-inch) (2nd generation)", Family::pad, { "iPad7,1", "iPad7,2" }, 61.4, -1, false },
    { "iPad Pro (10.5-inch)", Family::pad, { "iPad7,3", "iPad7,4" }, 61.4, -1, false },
    { "iPad Pro (11-inch) (1st generation)", Family::pad, { "iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4" }, -1, -1,
        false },
    { "iPad Pro (11-inch) (2nd generation)", Family::pad, { "iPad8,9", "iPad8,10" }, -1, -1, false },
    { "iPad Pro (11-inch) (3rd generation)", Family::pad, { "iPad13,4", "iPad13,5", "iPad13,6", "iPad13,7" }, -1, -1,
        false },
    { "iPad Pro (11-inch) (4th generation)", Family::pad, { "iPad14,3", "iPad14,4" }, -1, -1, false },
    { "iPad Pro (12.9-inch) (3rd generation)", Family::pad, { "iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8" }, -1, -1,
        false },
    { "iPad Pro (12.9-inch) (4th generation)", Family::pad, { "iPad8,11", "iPad8,12" }, -1, -1, false },
    { "iPad Pro (12.9-inch) (5th generation)", Family::pad, { "iPad13,8", "iPad13,9", "iPad13,10", "iPad13,11" }, -1,
        -1, false },
    { "iPad Pro (12.9-inch) (6th generation)", Family::pad, { "iPad14,5", "iPad14,6" }, -1, -1, false },
};

constexpr int s_modelCount = static_cast<int>(std::size(s_models));

// A linear search over whole identifiers, giving the row index or -1. "iPhone10,4" finds the
// iPhone 8 row, while "iPhone10" alone finds nothing. Were an identifier listed twice, the earlier
// row would win.
int entryOf(std::string_view identifier)
{
    for (int entry = 0; entry < s_modelCount; ++entry) {
        for (const char* known : s_models[entry].identifiers) {
            if (identifier == known)
                return entry;
        }
    }
    return -1;
}

// Equality compares rows, so the row's other identifier, iPad13,2, matches too.
bool isIpadAir4(const Device& device)
{
    return device == Device::fromIdentifier("iPad13,1");
}

std::vector<Device> listOf(Family family)
{
    std::vector<Device> devices;
    for (const auto& model : s_models) {
        // Each model appears once, by its first identifier, however many its row has; the table's
        // order carries over.
        if (model.family == family)
            devices.push_back(Device::fromIdentifier(*model.identifiers.begin()));
    }
    return devices;
}

// An identifier's number after its family prefix ("iPhone12,1" gives 12.1).
std::optional<double> numberAfter(std::string_view identifier, std::string_view prefix)
{
    // A text without the prefix is left whole, so "iPad8,1" read with the prefix "iPhone" fails
    // the number parse below.
    if (identifier.substr(0, prefix.size()) == prefix)
        identifier.remove_prefix(prefix.size());
    std::string text(identifier);
    // from_chars takes a point as the decimal mark whatever the locale.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12.1" is accepted, while an empty rest or a second
    // separator, as in "1.2.3", is not.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}

Device Device::current()
{
    // Asked first, so a simulator becomes the simulator value and its profile's identifier is not
    // looked up.
    if (orv::isSimulator())
        return simulator();
    return fromIdentifier(currentHardware().modelIdentifier);
}

Device Device::fromIdentifier(std::string_view identifier)
{
    int entry = entryOf(identifier);
    // The identifier is copied, so the caller's text need not outlive the Device. A listed model
    // keeps the identifier it was asked for, not the first of its row.
    return Device(entry >= 0 ? Kind::listed : Kind::unlisted, std::string(identifier), entry);
}

Device Device::simulator()
{
    return Device(Kind::simulator, std::string(), -1);
}

const std::vector<Device>& Device::allIPhones()
{
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // reference. The initialisation of a local static is thread-safe.
    static const std::vector<Device> s_phones = listOf(Family::phone);
    return s_phones;
}

const std::vector<Device>& Device::allIPads()
{
    static const std::vector<Device> s_pads = listOf(Family::pad);
    return s_pads;
}

std::string Device::description() const
{
    switch (m_kind) {
    case Kind::listed:
        return s_models[m_entry].name;
    case Kind::simulator:
        return "Simulator";
    case Kind::unlisted:
        break;
    }
    return m_identifier;
}

// A listed model can also give -1, because many rows hold no angle, so callers have to test the
// result rather than isListed().
double Device::fieldFoView() const
{
    return isListed() ? s_models[m_entry].wideAngle : -1;
}

double Device::telephotoFov() const
{
    return isListed() ? s_models[m_entry].telephotoAngle : -1;
}

float Device::defaultFocus() const
{
    return isIpadAir4(*this) ? 0.14f : 0.21f;
}

double Device::defaultCoverage() const
{
    return isIpadAir4(*this) ? 46.53 : 47.5;
}

double Device::defaultCoverageMKII() const
{
    if (isIpadAir4(*this))
        return 46.53;
    // Matches iPad6,4 as well, which shares the row. This model has its own value in this edition
    // only; defaultCoverage() gives it 47.5.
    if (*this == fromIdentifier("iPad6,3"))
        return 44.26;
    return 47.5;
}

// The running device picks the family and this value's own row supplies the flag; when the two
// families disagree the answer is false.
bool Device::isOlderDevice() const
{
    if (isSimulator())
        return false;
    if (orv::isIpad()) {
        if (isListed() && s_models[m_entry].family == Family::pad)
            return s_models[m_entry].older;
        pf::console("cannot find this ipad");
    }
    // A tablet cannot get in here after the message above, since isIphone() is the negation of
    // isIpad(). An iPod passes isIphone(), but its row is in the pod family, so it is not older.
    if (orv::isIphone() && isListed() && s_models[m_entry].family == Family::phone)
        return s_models[m_entry].older;
    return false;
}

// Reads the running device's identifier, not the one stored in this value, so the result does not
// depend on which Device is asked.
std::optional<double> Device::rawNumber() const
{
    std::string_view prefix = orv::isIphone() ? "iPhone" : orv::isIpad() ? "iPad" : "iPod";
    return numberAfter(currentHardware().modelIdentifier, prefix);
}

bool Device::useRecordedFOVs() const
{
    auto number = rawNumber();
    // The comparison is strict: iPhone11,8 gives 11.8 and stays out, iPhone12,1 gives 12.1 and is
    // in.
    return number && orv::isIphone() && *number > 11.8;
}

bool Device::isNewerIphoneOrIpad() const
{
    // Needed before the number tests: the listed iPad13,1 gives 13.1, which would pass the 7.4
    // limit below.
    if (isListed())
        return false;
    auto number = rawNumber();
    if (!number)
        return false;
    if (orv::isIpad())
        return *number > 7.4;
    if (orv::isIpod())
        return *number > 7.1;
    if (orv::isIphone())
        return *number > 11.8;
    return false;
}

bool Device::operator==(const Device& other) const
{
    if (m_kind != other.m_kind)
        return false;
    // Rows are compared rather than identifiers, so iPhone10,3 and iPhone10,6 are equal though
    // identifier() tells them apart.
    if (m_kind == Kind::listed)
        return m_entry == other.m_entry;
    // Two simulator values both hold an empty identifier and so are equal; unlisted models must
    // match in full.
    return m_identifier == other.m_identifier;
}

}
