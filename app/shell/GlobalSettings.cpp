/*
 * Defines the settings of GlobalSettings and the two setting types that need their own storage
 * rules. Dates go through the device settings store and credentials through the keychain, and
 * neither type caches a value, so each get reads its store again. latchMediaFolderChoice ties the
 * synced cloud switch to the media folders: it records the switch's value on the device and hands
 * the folder code a reader fixed to it.
 */
#include "app/shell/GlobalSettings.h"

#include "app/foundation/AppFacts.h"
#include "app/shell/DeviceDefaults.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "platform/core/Console.h"
#include "platform/net/Keychain.h"

namespace shell {

pf::Date defaultDate()
{
    // Without a known build date the current time stands in, so the default then differs from call
    // to call.
    return orv::buildDate().value_or(pf::Date::now());
}

DateSettingWithDefault::DateSettingWithDefault(std::string key, pf::Date defaultValue)
    : m_key(std::move(key))
    , m_defaultValue(defaultValue)
{
}

// There are three outcomes: no stored object gives none, a readable one gives its date, and one
// that cannot be read as a date gives the default. The default is therefore not what an unset key
// returns.
std::optional<pf::Date> DateSettingWithDefault::get() const
{
    auto object = settingsStore(SettingsStoreKind::device)->object(m_key);
    if (!object)
        return std::nullopt;
    return SettingValue<pf::Date>::read(*object).value_or(m_defaultValue);
}

void DateSettingWithDefault::set(std::optional<pf::Date> value) const
{
    // An empty value is passed on as an empty optional, not as a date.
    writeSetting(SettingsStoreKind::device, m_key, value ? std::optional<pf::PropertyList>(*value) : std::nullopt);
}

CredentialSetting::CredentialSetting(std::string key)
    : m_key(std::move(key))
{
}

std::optional<std::string> CredentialSetting::get() const
{
    return net::Keychain::standard()->password(m_key);
}

void CredentialSetting::set(std::optional<std::string> value) const
{
    // A failed write is only printed; the caller gets no result, and the message names the key but
    // not the value.
    if (auto stored = net::Keychain::standard()->setPassword(m_key, std::move(value)); stored.isError())
        pf::console("The credential \"" + m_key + "\" could not be kept: " + stored.error().message);
}

// Spares each line below the class name. The variable arguments carry the key and, for types that
// have one, the default value.
#define ORV_SETTING(Type, name, ...) ORV_DEFINE_SETTING(GlobalSettings, Type, name, __VA_ARGS__)

// The two tokens use CredentialSetting, so they are kept in the keychain and not in the settings
// store with the rest.
ORV_SETTING(CredentialSetting, accessToken, "accessToken")
ORV_SETTING(CredentialSetting, refreshToken, "refreshToken")
ORV_SETTING(UserDefaultOptional<std::string>, frameIOAccountID, "frameIOAccountID")
ORV_SETTING(UserDefaultOptional<std::string>, frameIOProjectID, "frameIOProjectID")
ORV_SETTING(UserDefault<bool>, useWhat3Words, "useWhat3Words", true)
ORV_SETTING(UserDefault<bool>, updateFOV, "updateFOV", true)
ORV_SETTING(UserDefault<std::string>, deviceDescription, "deviceDescription", currentDeviceDescription())
ORV_SETTING(UserDefault<bool>, overrideAutomaticFOV, "overrideAutomaticFOV", false)
ORV_SETTING(UserDefault<bool>, showTips, "showTips", true)
ORV_SETTING(UserDefaultOptional<std::string>, videoDevice, "videoDevice")
ORV_SETTING(UserDefault<int64_t>, numberColumns, "numberColumns", 4)
ORV_SETTING(UserDefault<bool>, mainInterfaceHelpSeen, "mainInterfaceHelpSeen", false)
ORV_SETTING(UserDefault<bool>, firstLaunch, "firstLaunch", true)
ORV_SETTING(UserDefault<bool>, orvaneStream, "orvaneStream", true)
ORV_SETTING(UserDefault<bool>, showFullScreenHelp, "showFullScreenHelp", true)
ORV_SETTING(UserDefault<double>, finderSensorWidth, "finderSensorWidth",
    shell::finderSensorWidth(TesselVersion::tesselMkII, currentDeviceCoverage()))
ORV_SETTING(DateSettingWithDefault, lastUpdate, "lastUpdate", defaultDate())
ORV_SETTING(UserDefault<std::string>, lastAppVersion, "lastAppVersion", std::string("4.1"))
ORV_SETTING(UserDefault<int64_t>, tesselVersion, "tesselVersion", 1)
ORV_SETTING(DateSettingWithDefault, lastGalleryUpdate, "lastGalleryUpdate", defaultDate())
ORV_SETTING(UserDefaultOptional<bool>, mediaInCloud, "mediaInCloud")
ORV_SETTING(UserDefault<std::string>, cloudFolder, "cloudFolder", std::string())
ORV_SETTING(UserDefault<std::string>, publicRecordSource, "publicRecordSource", std::string())

#undef ORV_SETTING

bool GlobalSettings::latchMediaFolderChoice()
{
    bool inCloud = GlobalSettingsiCloud::useiCloud().get();
    // Read before the line below overwrites it; afterwards the old and new choice would always be
    // equal.
    auto previous = mediaInCloud().get();
    mediaInCloud().set(inCloud);
    // The lambda captures the value, not the setting: a later change of the switch does not reach
    // this reader until the choice is latched again.
    setUseiCloudReader([inCloud] { return inCloud; });
    // True only when an earlier choice exists and differs: stored true with the switch now off
    // gives true, while a first run with nothing stored gives false.
    return previous && *previous != inCloud;
}

}
