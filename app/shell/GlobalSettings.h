#pragma once
// GlobalSettings: the settings that stay on this device, each under a fixed key of the user defaults with its
// default in code.

#include "app/shell/SettingWrappers.h"
#include "app/shell/TesselVersion.h"

#include <optional>
#include <string>

namespace shell {

/// The build date when it is known, else now.
pf::Date defaultDate();

/// A date setting whose declared default is defaultDate(): no date while nothing is stored, the default only when
/// the key holds something that is no date. Thread-safe.
class DateSettingWithDefault {
public:
    DateSettingWithDefault(std::string key, pf::Date defaultValue);
    const std::string& key() const { return m_key; }
    std::optional<pf::Date> get() const;
    void set(std::optional<pf::Date>) const;

private:
    std::string m_key;
    pf::Date m_defaultValue;
};

/// A secret kept in the keychain under its name, never in the user defaults. Thread-safe.
class CredentialSetting {
public:
    explicit CredentialSetting(std::string key);
    const std::string& key() const { return m_key; }
    std::optional<std::string> get() const;
    /// No value deletes the entry. A keychain that cannot be written is reported without the secret.
    void set(std::optional<std::string>) const;

private:
    std::string m_key;
};

/// The device's own settings. Each accessor returns the one wrapper of its setting, made on first use (computed
/// defaults are taken then and kept for the run); every read asks the store and every write goes through at once.
/// The migration markers and the media-folder choice of this device live here too, so that another device's
/// values never decide what this device does with its own files. Thread-safe.
class GlobalSettings {
public:
    GlobalSettings() = delete;

    // The review service.
    static const CredentialSetting& accessToken();
    static const CredentialSetting& refreshToken();
    static const UserDefaultOptional<std::string>& frameIOAccountID();
    static const UserDefaultOptional<std::string>& frameIOProjectID();

    static const UserDefault<bool>& useWhat3Words();
    static const UserDefault<bool>& updateFOV();
    /// The device model for which the device-camera angles were saved.
    static const UserDefault<std::string>& deviceDescription();
    static const UserDefault<bool>& overrideAutomaticFOV();
    static const UserDefault<bool>& showTips();
    /// The machine's camera chosen as the back camera, by its name; none for the first one found.
    static const UserDefaultOptional<std::string>& videoDevice();
    static const UserDefault<int64_t>& numberColumns();
    static const UserDefault<bool>& mainInterfaceHelpSeen();
    static const UserDefault<bool>& firstLaunch();
    static const UserDefault<bool>& orvaneStream();
    static const UserDefault<bool>& showFullScreenHelp();
    static const UserDefault<double>& finderSensorWidth();
    static const DateSettingWithDefault& lastUpdate();
    static const UserDefault<std::string>& lastAppVersion();
    /// The raw value of the hardware edition; default 1 (tesselMkII).
    static const UserDefault<int64_t>& tesselVersion();
    static const DateSettingWithDefault& lastGalleryUpdate();

    /// Whether this device keeps its media in the cloud, as the synced choice stood when this device last launched
    /// ("mediaInCloud"); empty before the first launch.
    static const UserDefaultOptional<bool>& mediaInCloud();
    /// The folder a sync engine keeps in step between the crew's machines, used as this machine's cloud ("cloudFolder";
    /// empty: none). `ORVANE_CLOUD_FOLDER` stands in for it when set.
    static const UserDefault<std::string>& cloudFolder();
    /// Where reference updates read the public camera, lens and extender records ("publicRecordSource": an https
    /// or file address of a JSON document; empty: none). `ORVANE_PUBLIC_RECORD_SOURCE` stands in for it when set.
    static const UserDefault<std::string>& publicRecordSource();
    /// Fixes this run's media-folder choice from the synced "useiCloud", keeps it in "mediaInCloud" and makes it
    /// the media folders' rule for the rest of the run. True when it differs from the choice of this device's
    /// previous launch, so that the gallery moves the files it has. Main thread, once per launch.
    static bool latchMediaFolderChoice();
};

}
