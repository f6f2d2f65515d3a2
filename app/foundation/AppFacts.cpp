/*
 * Answers questions about the running program from the bundle, the device, the clock and the
 * environment, and passes message alerts on to whoever can present them. The facts are read anew
 * on each call; nothing is cached. The one piece of shared state is the alert presenter, kept
 * behind a mutex: it has to be installed before an alert can appear, and globalAlert and
 * tellNotConfigured both reach it through showMessageAlert.
 */
#include "app/foundation/AppFacts.h"

#include "app/foundation/DecimalTextInternal.h"
#include "app/foundation/DeviceFacts.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Environment.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/Font.h"

#include <cstdlib>

namespace orv {

namespace {

constexpr const char* warningSign = "\u26A0\uFE0F";

std::string infoText(const pf::Bundle& bundle, std::string_view key)
{
    return bundle.infoString(key).value_or(warningSign);
}

struct AlertState {
    pf::Mutex mutex;
    MessageAlertPresenter presenter ORV_GUARDED_BY(mutex);
};

AlertState& alertState()
{
    // A function-local static is built on first use, and the language makes that safe when several
    // threads arrive at once.
    static AlertState s_state;
    return s_state;
}

}

bool superWideAngleAvailable()
{
    return currentHardware().hasBackCamera(pf::BackCamera::ultraWide);
}

bool telephotoAvailable()
{
    return currentHardware().hasBackCamera(pf::BackCamera::telephoto);
}

std::optional<pf::Date> buildDate()
{
    return pf::Bundle::main()->executableCreationDate();
}

std::string prettyBuildDate()
{
    return prettyBuildDate(buildDate());
}

std::string prettyBuildDate(std::optional<pf::Date> date)
{
    if (!date)
        return "Unknown";
    // The fixed POSIX locale and UTC keep the text the same whatever region, calendar or time zone
    // the device is set to.
    auto formatter = pf::DateFormatter::create("yyyy-MM-dd HH:mm:ss ZZZ", "en_US_POSIX", pf::TimeZone::utc());
    if (formatter.isError())
        return "Unknown";
    return formatter.value()->string(*date);
}

std::string timeStampString()
{
    return detail::plainNumberText(pf::currentTimeSince1970());
}

std::string what3WordsKey()
{
    const char* key = std::getenv("ORVANE_WHAT3WORDS_KEY");
    // getenv returns null for an unset variable, and building a std::string from null is
    // undefined, hence the test.
    return key ? std::string(key) : std::string();
}

std::string appName(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleName");
}

std::string displayName(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleDisplayName");
}

std::string language(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleDevelopmentRegion");
}

std::string identifier(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleIdentifier");
}

std::string appBuild(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleVersion");
}

std::string appVersionLong(const pf::Bundle& bundle)
{
    return infoText(bundle, "CFBundleShortVersionString");
}

std::string copyright(const pf::Bundle& bundle)
{
    std::string text = infoText(bundle, "NSHumanReadableCopyright");
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The literal is three characters long: two backslashes and an "n". Near the end of the
        // text compare sees fewer characters and does not match, so a lone trailing backslash is
        // copied as it is. After a match, the 2 added here and the loop's own step pass over all
        // three.
        if (text.compare(i, 3, "\\\\n") == 0) {
            result += '\n';
            i += 2;
            continue;
        }
        result += text[i];
    }
    return result;
}

std::string currentAppVersion()
{
    // Unlike appVersionLong, which reads the same key, a missing value gives an empty text here
    // and not the warning sign.
    return pf::Bundle::main()->infoString("CFBundleShortVersionString").value_or("");
}

void setMessageAlertPresenter(MessageAlertPresenter presenter)
{
    auto& state = alertState();
    pf::MutexLocker lock(state.mutex);
    // Replaces any earlier presenter. An empty function uninstalls it, as showMessageAlert tests
    // for one before calling.
    state.presenter = std::move(presenter);
}

void showMessageAlert(MessageAlert alert)
{
    ORV_ASSERT_MAIN_THREAD();
    MessageAlertPresenter presenter;
    {
        auto& state = alertState();
        pf::MutexLocker lock(state.mutex);
        // The presenter is copied under the lock and called after the lock is released, so a
        // presenter that itself installs another or shows a further alert does not deadlock on the
        // mutex.
        presenter = state.presenter;
    }
    if (presenter)
        presenter(alert);
}

void globalAlert(std::string message)
{
    showMessageAlert(MessageAlert { "Incoming Message", std::move(message), "OK" });
}

std::string notConfiguredMessage(std::string_view feature, std::string_view setting)
{
    return std::string(feature) + " is not configured here. Set " + std::string(setting) + " to configure it.";
}

void tellNotConfigured(std::string_view feature, std::string_view setting)
{
    ORV_ASSERT_MAIN_THREAD();
    auto message = notConfiguredMessage(feature, setting);
    // Printed first, because the next statement moves the message away.
    pf::console(message);
    showMessageAlert(MessageAlert { "Not Configured", std::move(message), "OK" });
}

void printAllFonts()
{
    for (const auto& family : gfx::installedFontFamilies()) {
        std::string names = "[";
        // Builds a quoted list such as ["A", "B"]: the comma goes before every face but the first,
        // and a family without faces prints [].
        for (size_t i = 0; i < family.faceNames.size(); ++i)
            names += (i ? ", \"" : "\"") + family.faceNames[i] + "\"";
        pf::console("Family: " + family.name + " Font names: " + names + "]");
    }
}

}
