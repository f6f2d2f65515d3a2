/*
 * Finds an outside service's key in the credential setting first and in the process environment
 * second. Reading and writing go through the same setting name, so a key kept by setServiceKey is
 * the one serviceKey finds.
 */
#include "app/shell/ServiceKeys.h"

#include "app/shell/GlobalSettings.h"

#include <cstdlib>

namespace shell {

const char* serviceKeySettingName(OutsideService service)
{
    switch (service) {
    case OutsideService::maps:
        return "mapsServiceKey";
    case OutsideService::signIn:
        return "signInAppKey";
    case OutsideService::feedback:
        return "feedbackToken";
    case OutsideService::threeWordAddress:
        return "what3WordsKey";
    case OutsideService::reviewService:
        break;
    }
    // The last case shares this return with any value outside the enumeration, so the function
    // always gives a name.
    return "reviewServiceClientID";
}

const char* serviceKeyEnvironmentVariable(OutsideService service)
{
    switch (service) {
    case OutsideService::maps:
        return "ORVANE_MAPS_KEY";
    case OutsideService::signIn:
        return "ORVANE_SIGN_IN_APP_KEY";
    case OutsideService::feedback:
        return "ORVANE_FEEDBACK_TOKEN";
    case OutsideService::threeWordAddress:
        return "ORVANE_WHAT3WORDS_KEY";
    case OutsideService::reviewService:
        break;
    }
    return "ORVANE_REVIEW_SERVICE_CLIENT_ID";
}

std::string serviceKey(OutsideService service)
{
    // A stored empty text counts as no key, so the environment still gets its turn.
    if (auto kept = CredentialSetting(serviceKeySettingName(service)).get(); kept && !kept->empty())
        return *kept;
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* fromEnvironment = std::getenv(serviceKeyEnvironmentVariable(service));
    return fromEnvironment ? fromEnvironment : "";
}

void setServiceKey(OutsideService service, const std::string& key)
{
    // Removing the stored key uncovers the environment variable, so serviceKey may still return a
    // key after this is called with empty text.
    CredentialSetting(serviceKeySettingName(service)).set(key.empty() ? std::nullopt : std::optional(key));
}

}
