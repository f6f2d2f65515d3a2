/*
 * Composes a support mail and hands it to a caller-supplied opener. The constructor fixes the
 * address and subject, while `body` gathers its facts at each call; `send` escapes subject and
 * body, joins them into one address and passes it on.
 */
#include "app/help/SupportEmailSwiftUI.h"

#include "app/foundation/AppFacts.h"
#include "app/help/MakerSite.h"
#include "app/shell/GlobalFlags.h"
#include "app/ui/BaseScreenServices.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/PercentCoding.h"

#include <sys/utsname.h>

namespace orv {

namespace {

std::string operatingSystemVersion()
{
    struct utsname system { };
    return ::uname(&system) == 0 ? std::string(system.release) : std::string("unknown");
}

}

SupportEmailSwiftUI::SupportEmailSwiftUI()
    : m_toAddress(BaseScreenServices::shared().supportAddress)
    , m_subject(shell::orvanePro() ? "Orvane Pro Question" : "Orvane Tessel Question")
{
}

std::string SupportEmailSwiftUI::body() const
{
    auto bundle = pf::Bundle::main();
    // A missing bundle and a missing key both end in the given fallback, so the mail keeps its
    // full set of lines.
    auto info = [&](const char* key, const char* missing) {
        auto value = bundle ? bundle->infoString(key) : std::nullopt;
        return value ? *value : std::string(missing);
    };
    auto device = pf::currentDeviceProfile();
    std::string family = device.idiom == pf::DeviceIdiom::pad ? "iPad" : "iPhone";
    return "  Application Name: " + info("CFBundleName", "Unknown") + "\n  iOS Version: " + operatingSystemVersion()
        + "\n  Device Model: " + family + "\n  App Version: " + info("CFBundleShortVersionString", "no app version")
        + "\n  App Build: " + info("CFBundleVersion", "no app build version")
        + "\n  \n  Please describe your issue below\n  ------------------------------------\n";
}

std::string SupportEmailSwiftUI::percentEncoded(const std::string& text)
{
    // The second argument lists punctuation left unescaped. A space is not in it, so "Orvane Pro
    // Question" becomes "Orvane%20Pro%20Question".
    return pf::percentEncoded(text, "!$'()*+,;:/@");
}

void SupportEmailSwiftUI::send(const OpenURL& openURL) const
{
    // Checked before the opener, so a missing address is reported even when no opener was given.
    if (m_toAddress.empty()) {
        tellNotConfigured("Support mail", supportMailSetting);
        return;
    }
    if (!openURL)
        return;
    std::string address
        = "mailto:" + m_toAddress + "?subject=" + percentEncoded(m_subject) + "&body=" + percentEncoded(body());
    // The completion may run after this object is gone, so it keeps its own copy.
    auto self = *this;
    openURL(address, [self](bool accepted) {
        if (!accepted)
            pf::console("Device doesn't support email.\n " + self.body());
    });
}

}
