#pragma once
// Small facts about the program and its device: back cameras, build date, bundle information, a time stamp, the
// three-word-address key, and the one-button message alert.

#include "platform/core/Bundle.h"
#include "platform/core/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

/// Whether the device has an ultra-wide (or a telephoto) back camera; asked of the device on every read.
bool superWideAngleAvailable();
bool telephotoAvailable();

/// When the program was built; empty when that cannot be read.
std::optional<pf::Date> buildDate();
/// buildDate() as "yyyy-MM-dd HH:mm:ss ZZZ" in UTC, or "Unknown".
std::string prettyBuildDate();
/// The same text for a given build date.
std::string prettyBuildDate(std::optional<pf::Date>);
/// Now as seconds since 1970 in the shortest text that reads back as the same double, always with a fractional part
/// ("1700000000.0"): the unique stamp of custom cameras, looks, set-up exports and PDF names.
std::string timeStampString();

/// The key of the three-word-address service: the environment variable ORVANE_WHAT3WORDS_KEY; empty when unset.
/// Never printed.
std::string what3WordsKey();

// The bundle's information values. Each one is the value under its key when that is a text, else the warning sign
// "\u26A0\uFE0F".
std::string appName(const pf::Bundle&);
std::string displayName(const pf::Bundle&);
std::string language(const pf::Bundle&);
std::string identifier(const pf::Bundle&);
std::string appBuild(const pf::Bundle&);
std::string appVersionLong(const pf::Bundle&);
/// With every backslash-backslash-"n" turned into a line feed.
std::string copyright(const pf::Bundle&);
/// The program's short version text; empty when the information lacks it.
std::string currentAppVersion();

/// A message alert as the ui layer presents it.
struct MessageAlert {
    std::string title;
    std::string message;
    std::string buttonTitle;

    bool operator==(const MessageAlert&) const = default;
};

/// Installed by the ui layer once a key window exists: presents the alert over the top-most presented screen.
using MessageAlertPresenter = std::function<void(const MessageAlert&)>;
void setMessageAlertPresenter(MessageAlertPresenter);
/// Presents the alert as it stands; shows nothing while no presenter is installed. Main thread only.
void showMessageAlert(MessageAlert);
/// Shows "Incoming Message" with the message and one "OK" button that only closes it; shows nothing while no
/// presenter is installed. Main thread only.
void globalAlert(std::string message);

/// For a control whose outside address is an empty setting: shows "Not Configured" with "<feature> is not
/// configured here. Set <setting> to configure it." and prints the same on the console. Main thread only.
void tellNotConfigured(std::string_view feature, std::string_view setting);
/// The message `tellNotConfigured` shows.
std::string notConfiguredMessage(std::string_view feature, std::string_view setting);

/// Prints one line a font family, in ascending order of name: "Family: " + the name + " Font names: " + its faces.
/// A debugging aid.
void printAllFonts();

}
